// A bench for whole runs: a Core on the fake clock, driving the in-process simulated
// instrument, with every frame written kept as its CommandString text.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Core.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedOperator.h"
#include "usbi2cio/SimulatedBus.h"

namespace tv82::test {

// The simulated bus as the core's Adapter port, remembering every frame written.
class RecordingSimulator final : public Adapter {
public:
    RecordingSimulator(const usbi2cio::SimProfile& profile, FakeClock& clock)
        : bus(profile, [&clock] { return clock.monotonicNanoseconds(); })
    {
    }
    int32_t OpenDeviceInstance(const char* deviceClass, uint8_t instance) override
    {
        return bus.openDeviceInstance(deviceClass, instance);
    }
    int32_t CloseDeviceInstance(uint32_t handle) override { return bus.closeDeviceInstance(handle); }
    bool GetSerialId(uint32_t handle, char* serialId9) override { return bus.getSerialId(handle, serialId9); }
    bool ConfigIoPorts(uint32_t handle, uint32_t portMask) override { return bus.configIoPorts(handle, portMask); }
    bool ReadIoPorts(uint32_t handle, uint32_t* portValue) override { return bus.readIoPorts(handle, portValue); }
    int32_t WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans) override
    {
        std::string text;
        for (uint16_t i = 0; i < trans->byteCount && i < sizeof trans->data; ++i) {
            char pair[4];
            std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : ",%02X", trans->data[i]);
            text += pair;
        }
        frames.push_back(text);
        return bus.writeI2c(handle, trans);
    }
    int32_t ReadI2c(uint32_t handle, UsbI2cIoTransaction* trans) override { return bus.readI2c(handle, trans); }

    usbi2cio::InstrumentModel& instrument() { return *bus.instrument(0); }

    usbi2cio::SimulatedBus bus;
    std::vector<std::string> frames;
};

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
    RecordingSimulator adapter;
    Core core;
    int beeps = 0;
    int redraws = 0;

private:
    size_t seen_ = 0;
};

// The end-of-run frames: prompt off, output off, zero output twice.
inline const std::vector<std::string> SafeEndFrames{
    "01,03,4B,80,04", "01,03,4B,00,04", "01,09,49,81,00,00,00,00,00,00,04", "01,09,49,81,00,00,00,00,00,00,04"};

}  // namespace tv82::test
