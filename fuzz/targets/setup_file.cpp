// The setup file reader ("*.STP"): whatever it takes, the program writes back as a file it
// takes again, to the same text; whatever it took, the checks before a run go over
// without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCore.h"
#include "app/CoreScopes.h"
#include "files/SetupFiles.h"
#include "storage/LineReader.h"
#include "storage/SetupBlock.h"
#include "storage/TextFile.h"

using namespace tv82;

namespace {

std::vector<std::string> Written(const Core& core)
{
    std::vector<std::string> lines;
    WriteSetupBlock(lines, core.setup, core.ansettings);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FreshCore first(0);
    try {
        LineReader in = LineReader::FromBytes("fuzz.STP", fuzz::AsText(data, size), textfile::SetupFile);
        ReadSetupBlock(first->core, in);
    } catch (const FileReadFailure&) {
        return 0;
    }
    const std::string text = JoinLinesCrLf(Written(first->core));
    fuzz::FreshCore second(1);
    try {
        LineReader in = LineReader::FromBytes("written.STP", text, textfile::SetupFile);
        ReadSetupBlock(second->core, in);
    } catch (const FileReadFailure& failure) {
        fuzz::Finding("a setup file the program wrote does not read back: " + failure.error.text());
    }
    if (JoinLinesCrLf(Written(second->core)) != text) fuzz::Finding("a setup file does not read back the same");

    // What a file may hold out of range is loaded as it stands: the panel's checks before a
    // run go over it without fault.
    second->core.runs.SetupValidForRun();
    return 0;
}
