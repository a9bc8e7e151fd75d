// The pre-scan file reader ("*.PSC"): whatever it takes, the program writes back as a
// file it takes again, to the same text (less the entries with a drive of 0).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCore.h"
#include "app/CoreScopes.h"
#include "files/SetupFiles.h"
#include "records/RunRecords.h"
#include "storage/LineReader.h"
#include "storage/PreScanFile.h"
#include "storage/TextFile.h"

using namespace tv82;

namespace {

std::string Written(const Core& core)
{
    return JoinLinesCrLf(PreScanFileLines(core.setup, core.ansettings, core.preScan));
}

// The entries a file of the table holds: those with a drive of 0 are not written.
int LevelledEntries(const PreScanTable& table)
{
    int count = 0;
    for (int i = 1; i <= table.preScanCount; ++i) count += table[i].driveValue != 0 ? 1 : 0;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FreshCore first(0);
    try {
        LineReader in = LineReader::FromBytes("fuzz.PSC", fuzz::AsText(data, size), textfile::PreScanFile);
        LoadPreScan(first->core, in);
    } catch (const FileReadFailure&) {
        return 0;
    }
    const std::string text = Written(first->core);
    fuzz::FreshCore second(1);
    try {
        LineReader in = LineReader::FromBytes("written.PSC", text, textfile::PreScanFile);
        LoadPreScan(second->core, in);
    } catch (const FileReadFailure& failure) {
        fuzz::Finding("a pre-scan file the program wrote does not read back: " + failure.error.text());
    }
    if (second->core.preScan.preScanCount != LevelledEntries(first->core.preScan) ||
        Written(second->core) != text)
        fuzz::Finding("a pre-scan file does not read back the same");
    return 0;
}
