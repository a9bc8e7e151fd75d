// The results file reader ("*.RF"): whatever it takes, the program writes back as a file
// it takes again, to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCore.h"
#include "app/CoreScopes.h"
#include "files/SetupFiles.h"
#include "storage/LineReader.h"
#include "storage/ResultsFile.h"
#include "storage/TextFile.h"

using namespace tv82;

namespace {

// Both cores are written through this function, so the two texts differ only where the loaded
// records do.
std::string Written(const Core& core)
{
    ResultsFileHeader header{core.session.clockText, core.resultsFile.title, core.resultsFile.procedurename, core.resultsFile.resultnotes};
    return JoinLinesCrLf(
        ResultsFileLines(header, core.setup, core.ansettings, core.SweepResults, core.currentPoint));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FreshCore first(0);
    try {
        LineReader in = LineReader::FromBytes("fuzz.RF", fuzz::AsText(data, size), textfile::ResultsFile);
        LoadResults(first->core, in);
    } catch (const FileReadFailure&) {
        // Input the reader refuses is no finding; the same exception on the second read is, since
        // that text came from the program.
        return 0;
    }
    const std::string text = Written(first->core);
    // first is still alive here, so second takes the other place.
    fuzz::FreshCore second(1);
    try {
        LineReader in = LineReader::FromBytes("written.RF", text, textfile::ResultsFile);
        LoadResults(second->core, in);
    } catch (const FileReadFailure& failure) {
        fuzz::Finding("a results file the program wrote does not read back: " + failure.error.text());
    }
    // Texts are compared, not records, so a field the file does not carry can differ unseen.
    if (Written(second->core) != text) fuzz::Finding("a results file does not read back the same");
    return 0;
}
