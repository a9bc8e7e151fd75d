// The headless runner's summary of a run, for scripts: what was run, when, how it
// ended, what the EUT did, which files were written and the exit status, as one
// JSON object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ports/Clock.h"
#include "run/EndReasons.h"

namespace tv82::cli {

struct EutFaultPoint {
    int point = 0;
    float frequencyMHz = 0;
};

struct RunSummary {
    std::string setupFile;
    std::string preScanFile;  // empty: the runner made its own pre-scan
    LocalDateTime startTime;
    LocalDateTime endTime;
    // How the last run (pre-scan or test) ended; nullopt when none was started.
    std::optional<uint32_t> endReason;
    std::string endReasonText;
    int preScanEntries = 0;
    int points = 0;  // test points recorded
    std::vector<EutFaultPoint> eutFaults;
    std::vector<std::string> filesWritten;
    int exitStatus = 0;
};


// "2014-12-01T09:07:00": the local time, without a zone.
std::string IsoLocalTime(const LocalDateTime& time);

// The summary as a JSON object, keys in a fixed order, ending with a line end.
std::string RunSummaryJson(const RunSummary& summary);

}  // namespace tv82::cli
