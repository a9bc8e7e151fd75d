// The progress of the pre-scan and the test as the headless runner shows it: each
// pre-scan entry and each recorded test point as it is completed (one line each), or
// on a terminal a bar of points done out of the expected number, with the elapsed and
// the remaining time. It reads the run's records; the runner updates it at every pump.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/RunnerConsole.h"
#include "records/RunRecords.h"
#include "run/RunPace.h"

namespace tv82 {
class Core;
}

namespace tv82::cli {

class RunProgress {
public:
    RunProgress(const Core& core, RunnerConsole& console);

    void BeginPreScan();
    void BeginTest();
    // Reports what was completed since the last update (in a test that is ending, its
    // last point too) and redraws the bar.
    void Update();
    // The run has ended: reports what it completed last and closes the bar.
    void Finish();

private:
    enum class Phase { None, PreScan, Test };

    void begin(Phase phase);
    void reportPreScanEntries();
    void reportTestPoints(int throughPoint);
    int expectedPoints() const;
    void drawBar();

    const Core& core_;
    RunnerConsole& console_;
    Phase phase_ = Phase::None;
    int reported_ = 0;
    int64_t startNs_ = 0;
    RunPace pace_;
};

// "point 3  10.500 MHz  5.00 V  EUT ok", or "... EUT fault A C" with the channels found in
// fault during the point's dwell.
std::string TestPointLine(int point, const ResultRecord& record);
// "pre-scan 3  10.500 MHz  drive 1234"
std::string PreScanEntryLine(int entry, float frequencyMHz, uint16_t driveValue);
// "test      [#####---------------]   1/4  00:05 elapsed  00:15 left"; the remaining time
// (RunPace) is left open ("--:--") while there is none.
std::string ProgressBarText(const std::string& phase, int done, int expected, int32_t elapsedSeconds,
                            std::optional<int32_t> remainingSeconds);

}  // namespace tv82::cli
