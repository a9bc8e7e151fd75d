// A finished run taken in for the archive: from the records the run left (setup,
// pre-scan values, result rows with their verdicts, title, notes, end) and the files
// it wrote, read back and hashed as they lie on disk.
#pragma once

#include <string>
#include <vector>

#include "archive/ArchivedRun.h"
#include "ports/Clock.h"
#include "records/CdnLists.h"
#include "records/EutChannels.h"
#include "records/ResultsFileState.h"
#include "records/RunRecords.h"
#include "records/SystemSettings.h"
#include "records/TestSetup.h"

namespace tv82::archive {

// Where and by whom: the station (host name), the operator (login name) and the program.
struct StationIdentity {
    std::string station;
    std::string operatorName;
    std::string programVersion;
};
StationIdentity ThisStation(const std::string& programVersion);

struct CaptureRecords {
    const TestSetup& setup;
    const EutChannels& ansettings;
    const ResultTable& results;  // rows 1..points are the run's
    int points;
    const PreScanTable& preScan;  // kept for a conventional run
    const std::string& title;
    const std::string& procedurename;
    const ResultNotes& resultnotes;
    const SystemSettings& settings;  // the user data folder: calibration and CDN data files
    const CdnList& standardCdns;
    const CdnList& enhancedCdns;
};

struct CaptureEnd {
    std::string instrumentModel;
    std::string instrumentSerial;
    LocalDateTime started;
    LocalDateTime ended;
    uint32_t endReason = 0;
    std::string endReasonText;
};

struct WrittenFile {
    std::string role;  // filerole
    std::string path;
};

// The run; `problems` gets a line for each written file that could not be read back
// (the run is archived without it).
ArchivedRun CaptureRun(const CaptureRecords& records, const CaptureEnd& end, const StationIdentity& station,
                       const std::vector<WrittenFile>& written, std::vector<std::string>& problems);

// The file as the archive keeps it; nullopt with the reason in `problem` when it cannot be read.
std::optional<ArchivedFile> ArchiveFileOf(const std::string& role, const std::string& path, std::string& problem);

std::string ArchiveTime(const LocalDateTime& time);
std::string ModeText(const TestSetup& setup);
std::string LevelsText(const TestSetup& setup);

}  // namespace tv82::archive
