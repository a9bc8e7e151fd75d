// One run as the archive keeps it: who ran it where, on which instrument and input
// device, with which setup, what it measured and how it ended, and every file it wrote
// with its bytes. Texts are UTF-8 (the program's 8-bit texts are converted as a run is
// taken in); file bytes are kept exactly as written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv82::archive {

struct ArchivedFile {
    std::string role;  // see filerole
    std::string name;  // the path the run wrote it to
    std::string sha256;
    std::string bytes;  // empty where only the listing was read
    uint64_t size = 0;
};

namespace filerole {
inline constexpr const char* Results = "results";
inline constexpr const char* PreScan = "pre-scan";
inline constexpr const char* Csv = "csv";
inline constexpr const char* Report = "report";
inline constexpr const char* Graph = "graph";
}  // namespace filerole

// A results row as the results file holds it, with the channels (A..D) the dwell found
// in fault, which the file does not keep.
struct ArchivedRow {
    std::string text;
    std::string faultedChannels;
    bool operator==(const ArchivedRow&) const = default;
};

namespace runkind {
inline constexpr const char* Run = "run";              // archived as it ended
inline constexpr const char* Recovered = "recovered";  // from a recovery journal
inline constexpr const char* Imported = "imported";    // from a results file made before
}  // namespace runkind

struct ArchivedRun {
    // Given by the store as the run joins its station's chain.
    int64_t id = 0;
    int64_t sequence = 0;      // 1, 2, 3 ... on its station
    std::string previousHash;  // the content hash of the station's run before; empty for the first
    std::string contentHash;

    std::string kind = runkind::Run;
    std::string station;
    std::string operatorName;
    std::string programVersion;
    std::string instrumentModel;
    std::string instrumentSerial;
    std::string cdnName;
    std::string cdnSerial;
    std::string cdnFileSha256;
    std::string calibrationSha256;
    std::string started;  // local time, "YYYY-MM-DD HH:MM:SS"
    std::string ended;
    std::optional<uint32_t> endReason;  // unknown for an imported file
    std::string endReasonText;
    std::string title;
    std::string procedureName;
    std::vector<std::string> notes;
    std::string mode;    // "Conventional Standard", "Enhanced Single Frequency" ...
    std::string levels;  // "3.00 V", "1.00 - 10.00 V"
    std::vector<std::string> setupBlock;
    std::vector<std::string> preScan;  // the entry lines of a pre-scan file
    std::vector<ArchivedRow> rows;
    std::vector<ArchivedFile> files;

    int points() const { return static_cast<int>(rows.size()); }
    // Any recorded point at which the EUT was found in fault.
    bool eutFault() const;
    const ArchivedFile* file(const std::string& role) const;
};

// What a list of runs shows, and what the store keeps beside each run's content to
// search by; the content is the record, these are checked against it.
struct ArchiveListing {
    int64_t id = 0;
    std::string station;
    int64_t sequence = 0;
    std::string kind;
    std::string started;
    std::string ended;
    std::string title;
    std::string procedureName;
    std::string mode;
    std::string levels;
    int points = 0;
    bool eutFault = false;
    std::string endReasonText;
    std::string operatorName;
    bool operator==(const ArchiveListing&) const = default;
};

ArchiveListing ListingOf(const ArchivedRun& run);

// "EUT fault", "pass", or "no points".
std::string VerdictText(bool eutFault, int points);

}  // namespace tv82::archive
