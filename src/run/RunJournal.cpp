/*
 * Builds the opening lines of a run's recovery journal with the same writers that make the results
 * and pre-scan files.
 */
#include "run/RunJournal.h"

#include "app/Core.h"
#include "storage/PreScanFile.h"
#include "storage/ResultsFile.h"
#include "text/ClockText.h"

namespace tv82 {

std::string RunStartText(const Core& core)
{
    return FormatClockText(core.clock.localNow());
}

std::vector<std::string> RunJournalHeader(const Core& core, const std::string& started)
{
    const ResultsFileHeader header{started, core.resultsFile.title, core.resultsFile.procedurename, core.resultsFile.resultnotes};
    // The zero asks for no result rows, so the lines stop where the run's records will follow.
    return ResultsFileLines(header, core.setup, core.ansettings, core.SweepResults, 0);
}

std::vector<std::string> PreScanJournalHeader(const Core& core)
{
    // A pre-scan, however it ends, leaves its values marked as the current mode's.
    TestSetup setup = core.setup;
    // Set on the local copy, so building the header leaves the core's setup unchanged.
    setup.prescanmode = setup.testmode;
    return PreScanFileLines(setup, core.ansettings, PreScanTable{});
}

}  // namespace tv82
