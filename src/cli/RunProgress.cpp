/*
 * Reports a run on the console as it goes: one line for each finished entry or point and, on a
 * terminal, a progress bar. BeginPreScan or BeginTest opens a phase, Update is called repeatedly
 * during it, and Finish prints what is left and closes the bar. Everything shown is read from
 * Core, which is not changed; `reported_` remembers how far the lines have got, so a call may find
 * several new points or none.
 */
#include "cli/RunProgress.h"

#include <algorithm>

#include "app/Core.h"
#include "setup/FrequencyPlan.h"
#include "text/FixedPointText.h"
#include "text/SetupText.h"

namespace tv82::cli {

namespace {
constexpr int BarWidth = 20;
constexpr int64_t NanosecondsPerSecond = 1'000'000'000;
}  // namespace

std::string TestPointLine(int point, const ResultRecord& record)
{
    std::string verdict = "EUT ok";
    if (record.eutFault != 0) {
        // Channels are lettered by index, 0 being A: faults on indexes 0 and 2 give "EUT fault A
        // C".
        verdict = "EUT fault";
        for (size_t i = 0; i < ChannelCount; ++i)
            if (record.faultedChannels[i]) verdict += std::string(" ") + static_cast<char>('A' + i);
    }
    return "point " + std::to_string(point) + "  " + FixedPointText(record.frequencyMHz, 0, 3) + " MHz  " +
           FixedPointText(record.recordedLevelVolts, 0, 2) + " V  " + verdict;
}

std::string PreScanEntryLine(int entry, float frequencyMHz, uint16_t driveValue)
{
    return "pre-scan " + std::to_string(entry) + "  " + FixedPointText(frequencyMHz, 0, 3) + " MHz  drive " +
           std::to_string(driveValue);
}

std::string ProgressBarText(const std::string& phase, int done, int expected, int32_t elapsedSeconds,
                            std::optional<int32_t> remainingSeconds)
{
    // More done than expected raises the total, so 7 of 5 shows as a full bar and "7/7". With 5 of
    // 30, 5 * 20 / 30 gives 3 marks and 17 dashes. A total of zero skips the division.
    const int total = std::max(expected, done);
    const int filled = total > 0 ? done * BarWidth / total : 0;
    std::string text = phase;
    // Pads short phase names to nine characters so that the bars of "test" and "pre-scan" start in
    // the same column; a longer name is not cut.
    text.resize(std::max<size_t>(text.size(), 9), ' ');
    text += "[" + std::string(static_cast<size_t>(filled), '#') +
            std::string(static_cast<size_t>(BarWidth - filled), '-') + "]";
    std::string count = std::to_string(done) + "/" + std::to_string(total);
    text += std::string(count.size() < 9 ? 9 - count.size() : 1, ' ') + count;
    text += "  " + FormatDuration(elapsedSeconds) + " elapsed  ";
    text += (remainingSeconds ? FormatDuration(*remainingSeconds) : std::string("--:--")) + " left";
    return text;
}

RunProgress::RunProgress(const Core& core, RunnerConsole& console) : core_(core), console_(console) {}

// The elapsed time and the pace start from the same clock reading, and the count goes back to zero
// for the new phase.
void RunProgress::begin(Phase phase)
{
    phase_ = phase;
    reported_ = 0;
    startNs_ = core_.clock.monotonicNanoseconds();
    pace_.Start(startNs_);
}

void RunProgress::BeginPreScan()
{
    begin(Phase::PreScan);
}

void RunProgress::BeginTest()
{
    begin(Phase::Test);
}

void RunProgress::Update()
{
    if (phase_ == Phase::None) return;
    if (phase_ == Phase::PreScan)
        reportPreScanEntries();
    else if (core_.run.runState == RunState::Ending)
        reportTestPoints(core_.currentPoint);  // the run is ending: its last point is done too
    else
        reportTestPoints(core_.currentPoint - 1);  // the point being filled is not done yet
    drawBar();
}

// The current point counts as done here whatever the run state. Clearing the phase makes a further
// Update or Finish do nothing.
void RunProgress::Finish()
{
    if (phase_ == Phase::None) return;
    if (phase_ == Phase::PreScan)
        reportPreScanEntries();
    else
        reportTestPoints(core_.currentPoint);
    drawBar();
    console_.endBar();
    phase_ = Phase::None;
}

void RunProgress::reportPreScanEntries()
{
    const PreScanTable& table = core_.preScan;
    for (; reported_ < table.preScanCount; ++reported_) {
        // Table entries are numbered from 1, while `reported_` counts from 0.
        const PreScanEntry& entry = table[reported_ + 1];
        console_.point(PreScanEntryLine(reported_ + 1, entry.frequencyMHz, entry.driveValue));
    }
}

void RunProgress::reportTestPoints(int throughPoint)
{
    // Keeps the index within the table; a limit of zero or less prints nothing.
    throughPoint = std::min(throughPoint, static_cast<int>(ResultCapacity));
    for (; reported_ < throughPoint; ++reported_) {
        const ResultTable& results =
            core_.setup.testmode == testmode::Single ? core_.SingleResults : core_.SweepResults;
        const ResultRecord& record = results[reported_ + 1];
        // A point abandoned before it was recorded has nothing to show.
        if (!(record.frequencyMHz > 0)) continue;
        console_.point(TestPointLine(reported_ + 1, record));
    }
}

int RunProgress::expectedPoints() const
{
    const TestSetup& setup = core_.setup;
    // Here the test is expected to have as many points as the pre-scan table has entries.
    if (phase_ == Phase::Test && setup.testtype != testtype::Enhanced) return core_.preScan.preScanCount;
    // Custom sweeps know their first and last frequency once the run has validated the table.
    return PlannedPoints(setup, phase_ == Phase::PreScan ? PreScanCapacity : ResultCapacity);
}

void RunProgress::drawBar()
{
    if (!console_.terminal()) return;
    const int64_t now = core_.clock.monotonicNanoseconds();
    const auto elapsed = static_cast<int32_t>((now - startNs_) / NanosecondsPerSecond);
    const int expected = expectedPoints();
    // The pace is given the latest count before it is asked for the time left, and the total
    // passed is the one the bar shows.
    pace_.Update(reported_, now);
    console_.bar(ProgressBarText(phase_ == Phase::PreScan ? "pre-scan" : "test", reported_, expected, elapsed,
                                 pace_.RemainingSeconds(std::max(expected, reported_), now)));
}

}  // namespace tv82::cli
