// A bench for whole runs: a Core on the fake clock, driving the in-process simulated
// instrument, with the setup typed in and the radio groups clicked as an operator would.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Core.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedOperator.h"
#include "support/SimulatedAdapter.h"

namespace tv82::test {

class RunBench {
public:
    explicit RunBench(const usbi2cio::SimProfile& profile = usbi2cio::DefaultProfile());

    // What the start sequence leaves behind: the instrument open and present, its
    // calibration loaded, continuous monitoring off, the run buttons for the test type.
    void Connect();

    // A Standard or Custom setup typed into the setup panel and validated.
    void Standard(const std::string& startMHz, const std::string& finishMHz, const std::string& stepPercent,
                  const std::string& levelVolts, const std::string& dwellSeconds);
    void Custom(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& stepPercent,
                const std::string& dwellSeconds);
    // The radio groups as the operator clicks them.
    void EutStatus(int index);
    void EutPrompt(int index);
    void Modulation(int index);

    // Runs `event` once, on the first pump at which `condition` holds.
    void When(std::function<bool()> condition, std::function<void()> event);
    // ... at which the run is in `state`.
    void OnFirst(RunState state, std::function<void()> event);
    // A pre-scan of 10 to 11 MHz in 5 % steps at 10 V (entries 10, 10.5, 11).
    void ShortPreScan();

    // Frames written since the last call of Sent() (all of them the first time).
    std::vector<std::string> Sent();
    int Count(const std::vector<std::string>& frames, const std::string& frame) const;
    std::vector<std::string> ErrorTexts() const { return op.texts("confirmOk"); }

    FakeClock clock;
    FakePump pump{clock};
    ScriptedOperator op;
    Surface surface;
    SimulatedAdapter adapter;
    Core core;
    int beeps = 0;
    int redraws = 0;

private:
    size_t seen_ = 0;
};

// The end-of-run frames: output off (the EUT prompt with it), zero output twice.
inline const std::vector<std::string> SafeEndFrames{"01,03,4B,00,04", "01,09,49,81,00,00,00,00,00,00,04",
                                                    "01,09,49,81,00,00,00,00,00,00,04"};

}  // namespace tv82::test
