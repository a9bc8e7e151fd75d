// The recovery journal's file: what a run has recorded so far, one line at a time, so
// that a crash, a kill or a power cut loses at most the line being written.
//
// Every line ends with "*" and the CRC-32 of the text before it (8 upper-case hex
// digits), then a line feed:
//   TV82 RECOVERY JOURNAL,1,<results|prescan>,<n>   the kind and the number of H lines
//   T,<text>        when the run started, as the clock shows it
//   H,<text>        n lines: the lines of the file the journal becomes, before its rows
//   U,<line>,<text> header line <line> (from 1) as it stands now (the run changes the
//                   setup: its current frequency, the level it is at)
//   R,<point>,<frequency>,<level>,<EUT>,<max A>,<min A>,...,<max D>,<min D>
//                   a test point's record (a later line of the same point replaces it)
//   S,<entry>,<frequency>,<drive>
//                   a pre-scan entry
//   E,<end reason>  the run has ended
// Reals are the shortest text that reads back to the same single-precision value.
// Reading stops at the first line that does not check out: an unfinished last line (a
// power cut in a write) is the normal end of a journal cut short, a bad line before
// the end is damage; either way the lines before it are recovered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/RunRecords.h"
#include "storage/TextFile.h"

namespace tv82 {

enum class JournalKind { Results, PreScan };

namespace journalfile {
inline constexpr const char* Magic = "TV82 RECOVERY JOURNAL";
inline constexpr int Version = 1;
// Its header, and for every point or entry a few lines: far more than a run writes.
inline constexpr TextFileKind Kind{"recovery journal", 16 * 1024 * 1024};
}  // namespace journalfile

// One line as the journal holds it, its check and line feed included.
std::string JournalLine(std::string_view text);

// The lines that begin a journal: kind, start time and the recovered file's header lines.
std::string JournalHeader(JournalKind kind, std::string_view started, const std::vector<std::string>& header);
std::string JournalPointLine(int point, const ResultRecord& record);
std::string JournalEntryLine(int index, const PreScanEntry& entry);
std::string JournalEndLine(uint32_t reason);
std::string JournalChangeLine(std::size_t line, std::string_view text);

// What a journal gives back.
struct RecoveredRun {
    JournalKind kind = JournalKind::Results;
    std::string started;
    std::vector<std::string> header;
    // Results: the records 1..2000 as last journaled; pre-scan: the entries.
    std::unique_ptr<ResultTable> results = std::make_unique<ResultTable>();
    std::unique_ptr<PreScanTable> preScan = std::make_unique<PreScanTable>();
    int highest = 0;                    // the highest point or entry journaled
    std::optional<uint32_t> endReason;  // set when the run's end was journaled
    bool cutShort = false;              // the last line was unfinished (and is left out)
    std::size_t damagedLines = 0;       // whole lines left out after a bad one
};

struct JournalRead {
    bool found = true;    // false: there is no journal
    std::optional<RecoveredRun> run;
    std::string problem;  // why nothing can be recovered; empty when run is set
};

JournalRead ReadJournal(std::string_view bytes);
JournalRead ReadJournalFile(const std::filesystem::path& file);

// How many points or entries the recovered file holds.
int RecoveredCount(const RecoveredRun& run);

// What the journal holds, in words: "the results of a test started 5 March 2014 09:07
// (3 points; the program stopped before the test ended)".
std::string RecoveredSummary(const RecoveredRun& run);

// The file the run's records make: a results file (header, then a row per recorded
// point) or a pre-scan file (the setup block, then a line per measured entry).
std::vector<std::string> RecoveredFileLines(const RecoveredRun& run);

}  // namespace tv82
