// The files of an archived run, for export: those the run wrote, byte for byte as
// archived, and where it wrote none (a run in the window, saved later or never), the
// results file, pre-scan file and CSV made from the archived records as the program
// makes them.
#pragma once

#include <vector>

#include "archive/ArchivedRun.h"
#include "records/EutChannels.h"
#include "records/RunRecords.h"
#include "records/SetupLimits.h"
#include "records/TestSetup.h"

namespace tv82::archive {

// The run's records as the program holds them, read back from the archive.
struct RunRecordsOf {
    TestSetup setup;
    EutChannels ansettings;
    ResultTable results;
    int points = 0;
    PreScanTable preScan;
};
// Throws std::runtime_error, saying why, for a run whose setup or rows cannot be read.
RunRecordsOf RecordsOf(const ArchivedRun& run, const SetupLimits& limits);

// Every file the run can be exported as; a made file's name is the role's own
// ("run-12.RF").
std::vector<ArchivedFile> ExportFiles(const ArchivedRun& run, const SetupLimits& limits);

// The name an exported file takes in the folder it is exported to: the last part of the
// name it was written under, or "run-12.<role>" where that names no file ("..", "/").
std::string ExportName(const ArchivedFile& file, int64_t runId);

}  // namespace tv82::archive
