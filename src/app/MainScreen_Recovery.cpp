// What the program offers at its start when a run's records were not saved: the
// recovery journals the last session left, loaded as files are opened, then offered for
// saving. "No" discards a journal; a journal that cannot be read is left as it is.
#include <cctype>
#include <string>

#include "app/Core.h"
#include "app/MainScreen.h"
#include "storage/JournalFile.h"
#include "storage/LineReader.h"

namespace tv82 {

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
            core_.operatorBox.warning("The recovery journal \"" + path.string() + "\" cannot be read: " +
                                      read.problem + ". It is left as it is.");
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
        LineReader in(path.string(), RecoveredFileLines(run));
        if (kind == JournalKind::PreScan)
            fileMenu_.OpenRecoveredPreScan(in);
        else
            fileMenu_.OpenRecoveredResults(in);
    }
}

}  // namespace tv82
