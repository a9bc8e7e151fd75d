// "tv82 recover": writes what the runs of the last session recorded and did not save, from
// the recovery journals in the user data folder, as the files they make: a test's results
// as a results file, a pre-scan's values as a pre-scan file. Each journal written is
// removed; one that cannot be read is left as it is, or set aside with --discard. Needs
// no display and no instrument, and waits for no question.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/ArchiveCommand.h"
#include "ports/Clock.h"
#include "records/SystemSettings.h"
#include "storage/StorageLocations.h"

namespace tv82::cli {

namespace recoverstatus {
inline constexpr int Written = 0;           // or set aside (--discard)
inline constexpr int NothingToRecover = 1;  // no journal, or none with a point or entry in it
inline constexpr int BadInput = 2;          // bad arguments; a journal or file that cannot be read or written
inline constexpr int ProgramRunning = 3;    // a window or a runner is running: its journal is not done
}  // namespace recoverstatus

struct RecoverOptions {
    std::string resultsFile;  // --output FILE.RF
    std::string preScanFile;  // --prescan-output FILE.PSC
    std::string settingsFile; // --settings FILE.INI
    bool discard = false;     // --discard: a journal that cannot be read is set aside
};

// Recovers with the settings of `locations` (the working folders). Files given no name
// go to the results folder as "Recovered <date> <time>.RF" (or ".PSC"), dated `now`.
// What was recovered joins the results archive `openArchive` opens, marked recovered (a
// warning line on `err` when it has to wait); without one it is not archived.
int Recover(const RecoverOptions& options, const StorageLocations& locations, const LocalDateTime& now,
            const std::string& instanceLockPath, std::ostream& out, std::ostream& err,
            const ArchiveOpener& openArchive = {});

// What a runner does before its run replaces the journals: those an earlier session left
// with records in them are written as "Recovered <date> <time>" files in the results
// folder (a line each on `out`) and removed; one that cannot be read or written is left
// as it is (a line on `err`).
void SetAsideLeftJournals(const SystemSettings& settings, const StorageLocations& locations,
                          const LocalDateTime& now, std::ostream& out, std::ostream& err,
                          const ArchiveOpener& openArchive = {});

// The working folders, read as the program reads them at its start (its warnings as
// lines on `err`).
SystemSettings ReadWorkingFolders(const StorageLocations& locations, std::ostream& err);

std::string RecoverUsage();

// The arguments after "recover"; returns the process's exit status.
int RecoverCommand(const std::vector<std::string>& arguments, const ArchiveOpener& openArchive = {});

}  // namespace tv82::cli
