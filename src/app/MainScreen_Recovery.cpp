// What the program offers when a run's records were not saved: at its start, the
// recovery journals the last session left, loaded as files are opened, then offered for
// saving and to whoever archives them ("No" discards a journal; a journal that cannot
// be read is set aside, or left as it is); before a new run replaces them, saving them
// first.
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Core.h"
#include "app/MainScreen.h"
#include "storage/JournalFile.h"
#include "storage/LineReader.h"
#include "storage/RecoveryJournal.h"
#include "storage/ResultsFile.h"

namespace tv82 {

// A journal that cannot be read gives nothing back, and the next run would replace it:
// set aside, it is kept for whoever wants to look into it.
void MainScreen::OfferToSetAside(const std::filesystem::path& journal, const std::string& problem)
{
    const std::filesystem::path to = DamagedJournalPath(journal, core_.clock.localNow());
    const std::string what =
        "The recovery journal \"" + journal.string() + "\" cannot be read: " + problem + ".";
    if (!core_.operatorBox.confirm(what + " Set it aside as \"" + to.filename().string() +
                                   "\"? (No leaves it as it is; the next run replaces it.)"))
        return;
    if (std::optional<std::string> refused = SetAsideDamagedJournal(journal, to))
        core_.operatorBox.warning("The recovery journal \"" + journal.string() +
                                  "\" could not be set aside as \"" + to.string() + "\": " + *refused +
                                  ". It is left as it is.");
}

void MainScreen::OfferRecovery()
{
    RecoveryJournal& journal = core_.journal;
    if (!journal.enabled()) return;
    // The pre-scan first: loading results afterwards keeps the pre-scan values.
    for (JournalKind kind : {JournalKind::PreScan, JournalKind::Results}) {
        if (Closing()) return;
        const std::filesystem::path path = journal.PathOf(kind);
        const JournalRead read = ReadJournalFile(path);
        if (!read.found) continue;
        if (!read.run) {
            OfferToSetAside(path, read.problem);
            continue;
        }
        const RecoveredRun& run = *read.run;
        // A run that recorded nothing left nothing to recover.
        if (RecoveredCount(run) == 0) {
            journal.Discard(kind);
            continue;
        }
        std::string summary = RecoveredSummary(run);
        summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
        if (!core_.operatorBox.confirm(summary + " were not saved. Recover them? (No discards them.)")) {
            journal.Discard(kind);
            continue;
        }
        const std::vector<std::string> lines = RecoveredFileLines(run);
        LineReader in(path.string(), lines);
        if (kind == JournalKind::PreScan)
            fileMenu_.OpenRecoveredPreScan(in);
        else
            fileMenu_.OpenRecoveredResults(in);
        if (journalRecovered) journalRecovered(kind, path, lines);
    }
}

bool MainScreen::MayReplaceResults()
{
    // Only the sweep's results are saved as a results file; a Single Frequency run's
    // records are not, and are not asked about.
    const ResultTable* unsaved = core_.journal.UnsavedResults();
    if (unsaved != &core_.SweepResults || RecordedRows(*unsaved, ResultCapacity) == 0) return true;
    switch (core_.operatorBox.yesNoCancel(screen::UnsavedResultsQuestion)) {
        case Answer::Yes:
            return fileMenu_.SaveResultsAs();
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

}  // namespace tv82
