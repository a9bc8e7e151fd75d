// CPU per point of our own work in a Standard sweep of 0.15 to 80 MHz in 1 % steps
// (632 steps and the end frequency: 633 points) at 10 V with 1 s dwell: the pre-scan
// and then the conventional test, on the fake clock against the in-process simulated
// instrument. The time inside the adapter calls (the simulator) and inside the fake
// pump's waits (where the program would sleep) is taken out, as is what timing them
// costs, so what is left is the program's own work. The run never waits, so its wall
// time is its CPU time; the sections are timed with the cheap monotonic clock.
// Target: below 80 µs per point (pre-scan entry and test point of one frequency).
#include <cstdio>

#include "BenchClock.h"
#include "BenchCore.h"
#include "BenchFigure.h"
#include "app/Core.h"
#include "ports/Surface.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedOperator.h"
#include "support/SimulatedAdapter.h"

namespace {

using namespace tv82;

// Adds the time spent inside every call of an adapter.
class TimedAdapter final : public Adapter {
    template <typename Call>
    auto timed(Call call) -> decltype(call())
    {
        ++calls;
        const int64_t start = bench::WallNs();
        auto result = call();
        ns += bench::WallNs() - start;
        return result;
    }

public:
    explicit TimedAdapter(Adapter& inner) : inner_(inner) {}
    int64_t ns = 0;
    long calls = 0;

    int32_t OpenDeviceInstance(const char* deviceClass, uint8_t instance) override
    {
        return timed([&] { return inner_.OpenDeviceInstance(deviceClass, instance); });
    }
    int32_t CloseDeviceInstance(uint32_t handle) override
    {
        return timed([&] { return inner_.CloseDeviceInstance(handle); });
    }
    bool GetSerialId(uint32_t handle, char* serialId9) override
    {
        return timed([&] { return inner_.GetSerialId(handle, serialId9); });
    }
    bool ConfigIoPorts(uint32_t handle, uint32_t portMask) override
    {
        return timed([&] { return inner_.ConfigIoPorts(handle, portMask); });
    }
    bool ReadIoPorts(uint32_t handle, uint32_t* portValue) override
    {
        return timed([&] { return inner_.ReadIoPorts(handle, portValue); });
    }
    int32_t WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans) override
    {
        return timed([&] { return inner_.WriteI2c(handle, trans); });
    }
    int32_t ReadI2c(uint32_t handle, UsbI2cIoTransaction* trans) override
    {
        return timed([&] { return inner_.ReadI2c(handle, trans); });
    }

private:
    Adapter& inner_;
};

// Adds the time of the fake pump's waits (where the program would sleep).
class TimedPump final : public Pump {
public:
    explicit TimedPump(Pump& inner) : inner_(inner) {}
    int64_t ns = 0;
    long calls = 0;

    void processEvents() override { inner_.processEvents(); }
    void waitUntil(int64_t deadlineNs, bool pumpMessages) override
    {
        ++calls;
        const int64_t start = bench::WallNs();
        inner_.waitUntil(deadlineNs, pumpMessages);
        ns += bench::WallNs() - start;
    }

private:
    Pump& inner_;
};

// What timing one section costs: two readings of the monotonic clock.
double TimingCostNs()
{
    constexpr int Pairs = 1'000'000;
    const int64_t start = bench::WallNs();
    int64_t sink = 0;
    for (int i = 0; i < Pairs; ++i) sink += bench::WallNs() - bench::WallNs();
    return static_cast<double>(bench::WallNs() - start + (sink & 1)) / Pairs;
}

struct Sweep {
    bool ranThrough = false;
    int points = 0;
    long adapterCalls = 0;
    long waits = 0;
    int64_t totalNs = 0;
    int64_t simulatorNs = 0;
    int64_t waitNs = 0;
};

Sweep RunSweep()
{
    test::FakeClock clock;
    test::FakePump fakePump(clock);
    TimedPump pump(fakePump);
    test::ScriptedOperator op;
    Surface surface;
    test::SimulatedAdapter simulator(clock);
    TimedAdapter adapter(simulator);
    Core core(adapter, clock, pump, op, surface);

    // As after the start sequence: the instrument open, its calibration read.
    bench::ConnectAsAfterStart(core);
    core.commands.RequestCalibrationData();
    core.setupPanel.UpdateTestTypeControls();
    bench::TypeStandardSweep(core, "0.15", "80", "1", "10", "1");

    adapter.ns = 0;
    adapter.calls = 0;
    pump.ns = 0;
    pump.calls = 0;
    const int64_t cpuStart = bench::ThreadCpuNs();
    core.runs.button2click();
    const int entries = core.preScan.preScanCount;
    core.runs.Button15Click();
    Sweep sweep;
    sweep.totalNs = bench::ThreadCpuNs() - cpuStart;
    sweep.points = core.currentPoint;
    sweep.adapterCalls = adapter.calls;
    sweep.waits = pump.calls;
    sweep.simulatorNs = adapter.ns;
    sweep.waitNs = pump.ns;
    sweep.ranThrough =
        op.texts("confirmOk") == std::vector<std::string>{"The Pre-Scan has Ended", "The Run has Ended. "} &&
        entries >= 632 && sweep.points == entries;
    return sweep;
}

}  // namespace

// The least disturbed of a few sweeps counts: other processes only ever add time.
int main()
{
    constexpr int Rounds = 5;
    const double timingCostNs = TimingCostNs();
    Sweep best;
    double bestOwnNs = 0;
    for (int round = 0; round < Rounds; ++round) {
        const Sweep sweep = RunSweep();
        if (!sweep.ranThrough) {
            std::fprintf(stderr, "the sweep did not run through\n");
            return 1;
        }
        const double timingNs = timingCostNs * static_cast<double>(sweep.adapterCalls + sweep.waits);
        const double ownNs = static_cast<double>(sweep.totalNs - sweep.simulatorNs - sweep.waitNs) - timingNs;
        if (round == 0 || ownNs < bestOwnNs) {
            best = sweep;
            bestOwnNs = ownNs;
        }
    }
    const double timingNs = timingCostNs * static_cast<double>(best.adapterCalls + best.waits);
    std::printf("pre-scan and test of %d points each, fastest of %d sweeps\n", best.points, Rounds);
    std::printf("%ld adapter calls, %ld waits\n", best.adapterCalls, best.waits);
    std::printf("CPU total            %8.1f ms\n", best.totalNs / 1e6);
    std::printf("  simulator          %8.1f ms\n", best.simulatorNs / 1e6);
    std::printf("  fake pump's waits  %8.1f ms\n", best.waitNs / 1e6);
    std::printf("  timing them        %8.1f ms\n", timingNs / 1e6);
    std::printf("  our own work       %8.1f ms (%.1f ms with the timing left in)\n", bestOwnNs / 1e6,
                (bestOwnNs + timingNs) / 1e6);
    bench::PrintFigure("pre-scan + test: CPU per point", bestOwnNs / 1e3 / best.points, "us", 80);
    return 0;
}
