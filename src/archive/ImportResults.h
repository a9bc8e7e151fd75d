// A results file made before the archive (or by another program version) taken in as an
// imported run: its header, setup block, notes and rows, the file itself with its hash,
// and the time its date line gives. What it cannot say (instrument, operator, end) is
// left empty.
#pragma once

#include <string>

#include "archive/ArchivedRun.h"
#include "archive/RunCapture.h"
#include "records/SetupLimits.h"

namespace tv82::archive {

// Throws FileReadFailure (storage/LineReader.h) for a file that cannot be read or is no
// results file.
ArchivedRun ImportResultsFile(const std::string& path, const SetupLimits& limits, const StationIdentity& station);

// A pre-scan file taken in the same way: its setup block and entries, and the file.
ArchivedRun ImportPreScanFile(const std::string& path, const SetupLimits& limits, const StationIdentity& station);

// The same from a file's bytes, `path` being the name it goes by.
ArchivedRun ImportResultsBytes(const std::string& path, std::string bytes, const SetupLimits& limits,
                               const StationIdentity& station);
ArchivedRun ImportPreScanBytes(const std::string& path, std::string bytes, const SetupLimits& limits,
                               const StationIdentity& station);

// A run recovered from its recovery journal (the results or the pre-scan), from the bytes
// of the file it is recovered as: marked recovered, timed `now` when the file gives no time.
ArchivedRun RecoveredJournalRun(bool results, const std::string& path, std::string bytes, const SetupLimits& limits,
                                const StationIdentity& station, const LocalDateTime& now);

// "6 March 2014 08:30" as "2014-03-06 08:30:00"; the text as it is when it is not one.
std::string ArchiveTimeOfClockText(const std::string& clockText);

}  // namespace tv82::archive
