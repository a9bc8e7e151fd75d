// The headless runner's summary of a run, for scripts: what was run, when, how it
// ended, what the EUT did, which files were written and the exit status, as one
// JSON object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ports/Clock.h"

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

// The text of a run's end as the window would show it: the end message, or for the
// ends shown as a numbered error, that error's text; `statusPanelText` for the ends
// whose text the status panel alone holds (an internal error, the link lost).
std::string EndReasonText(uint32_t reason, const std::string& statusPanelText);

// "2014-12-01T09:07:00": the local time, without a zone.
std::string IsoLocalTime(const LocalDateTime& time);

// The summary as a JSON object, keys in a fixed order, ending with a line end.
std::string RunSummaryJson(const RunSummary& summary);

}  // namespace tv82::cli
