// CPU per point of our own work in a Standard sweep of 0.15 to 80 MHz in 1 % steps
// (632 steps and the end frequency: 633 points) at 10 V with 1 s dwell: the pre-scan
// and then the conventional test, on the fake clock against the in-process simulated
// instrument. The run never waits, so its wall time is its CPU time.
//
// What is not ours is taken out without timing each call (timing ~100,000 short calls
// costs as much as the work measured, and its estimate swings from run to run): a first
// sweep records every adapter call with the fake clock's time and every wait; each
// measured round times a whole sweep, then replays the recorded calls into a fresh
// simulator, and the recorded waits into a fresh fake pump, timed as a whole. Our work
// is the sweep less the replays. Each figure is the median of the rounds.
// Target: below 20 µs per point (pre-scan entry and test point of one frequency).
// Usage: tv82_bench_prescan_test [profile]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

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

// One adapter call as the program made it: what it asked and when, on the fake clock.
struct AdapterCall {
    enum class Kind { Open, Close, SerialId, ConfigPorts, ReadPorts, Write, Read } kind;
    int64_t atNs = 0;
    uint32_t handle = 0;
    uint32_t value = 0;  // the instance or the port mask
    std::string deviceClass;
    UsbI2cIoTransaction trans{};
};

// Hands every call on and writes it down.
class RecordingAdapter final : public Adapter {
public:
    RecordingAdapter(Adapter& inner, const Clock& clock) : inner_(inner), clock_(clock) {}
    std::vector<AdapterCall> calls;
    std::vector<UsbI2cIoTransaction> replies;  // what each read brought

    int32_t OpenDeviceInstance(const char* deviceClass, uint8_t instance) override
    {
        record(AdapterCall::Kind::Open, 0, instance).deviceClass = deviceClass;
        return inner_.OpenDeviceInstance(deviceClass, instance);
    }
    int32_t CloseDeviceInstance(uint32_t handle) override
    {
        record(AdapterCall::Kind::Close, handle, 0);
        return inner_.CloseDeviceInstance(handle);
    }
    bool GetSerialId(uint32_t handle, char* serialId9) override
    {
        record(AdapterCall::Kind::SerialId, handle, 0);
        return inner_.GetSerialId(handle, serialId9);
    }
    bool ConfigIoPorts(uint32_t handle, uint32_t portMask) override
    {
        record(AdapterCall::Kind::ConfigPorts, handle, portMask);
        return inner_.ConfigIoPorts(handle, portMask);
    }
    bool ReadIoPorts(uint32_t handle, uint32_t* portValue) override
    {
        record(AdapterCall::Kind::ReadPorts, handle, 0);
        return inner_.ReadIoPorts(handle, portValue);
    }
    int32_t WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans) override
    {
        record(AdapterCall::Kind::Write, handle, 0).trans = *trans;
        return inner_.WriteI2c(handle, trans);
    }
    int32_t ReadI2c(uint32_t handle, UsbI2cIoTransaction* trans) override
    {
        record(AdapterCall::Kind::Read, handle, 0).trans = *trans;
        const int32_t received = inner_.ReadI2c(handle, trans);
        replies.push_back(*trans);
        return received;
    }

private:
    AdapterCall& record(AdapterCall::Kind kind, uint32_t handle, uint32_t value)
    {
        AdapterCall& call = calls.emplace_back();
        call.kind = kind;
        call.atNs = clock_.monotonicNanoseconds();
        call.handle = handle;
        call.value = value;
        return call;
    }

    Adapter& inner_;
    const Clock& clock_;
};

struct Wait {
    int64_t deadlineNs;
    bool pumpMessages;
};

// Hands every wait on and writes it down.
class RecordingPump final : public Pump {
public:
    explicit RecordingPump(Pump& inner) : inner_(inner) {}
    std::vector<Wait> waits;
    long pumps = 0;

    void processEvents() override
    {
        ++pumps;
        inner_.processEvents();
    }
    void waitUntil(int64_t deadlineNs, bool pumpMessages) override
    {
        waits.push_back({deadlineNs, pumpMessages});
        inner_.waitUntil(deadlineNs, pumpMessages);
    }

private:
    Pump& inner_;
};

struct SweepOutcome {
    bool ranThrough = false;
    int points = 0;
    int64_t cpuNs = 0;  // of the pre-scan and the test, the preparation apart
};

// The sweep as an operator runs it, on whatever adapter and pump it is given;
// `runsStart` is called as the pre-scan is about to start.
SweepOutcome RunSweep(test::FakeClock& clock, Adapter& adapter, Pump& pump,
                      const std::function<void()>& runsStart = {})
{
    test::ScriptedOperator op;
    Surface surface;
    Core core(adapter, clock, pump, op, surface);

    // As after the start sequence: the instrument open, its calibration read.
    bench::ConnectAsAfterStart(core);
    core.commands.RequestCalibrationData();
    core.setupPanel.UpdateTestTypeControls();
    bench::TypeStandardSweep(core, "0.15", "80", "1", "10", "1");

    if (runsStart) runsStart();
    const int64_t start = bench::ThreadCpuNs();
    core.runs.button2click();
    const int entries = core.preScan.preScanCount;
    core.runs.Button15Click();
    SweepOutcome outcome;
    outcome.cpuNs = bench::ThreadCpuNs() - start;
    outcome.points = core.currentPoint;
    outcome.ranThrough =
        op.texts("confirmOk") == std::vector<std::string>{"The Pre-Scan has Ended", "The Run has Ended. "} &&
        entries >= 632 && outcome.points == entries;
    return outcome;
}

// The recorded calls made again on a fresh simulator, each at its time; those from
// `timedFrom` on are timed (thread CPU), and the replies they bring kept in `replies`.
int64_t ReplayCalls(const std::vector<AdapterCall>& calls, size_t timedFrom,
                    std::vector<UsbI2cIoTransaction>* replies = nullptr)
{
    test::FakeClock clock;
    test::SimulatedAdapter simulator(clock);
    char serial[9];
    uint32_t ports = 0;
    int64_t start = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (i == timedFrom) start = bench::ThreadCpuNs();
        const AdapterCall& call = calls[i];
        clock.setNs(call.atNs);
        UsbI2cIoTransaction trans = call.trans;
        switch (call.kind) {
        case AdapterCall::Kind::Open: simulator.OpenDeviceInstance(call.deviceClass.c_str(), static_cast<uint8_t>(call.value)); break;
        case AdapterCall::Kind::Close: simulator.CloseDeviceInstance(call.handle); break;
        case AdapterCall::Kind::SerialId: simulator.GetSerialId(call.handle, serial); break;
        case AdapterCall::Kind::ConfigPorts: simulator.ConfigIoPorts(call.handle, call.value); break;
        case AdapterCall::Kind::ReadPorts: simulator.ReadIoPorts(call.handle, &ports); break;
        case AdapterCall::Kind::Write: simulator.WriteI2c(call.handle, &trans); break;
        case AdapterCall::Kind::Read:
            simulator.ReadI2c(call.handle, &trans);
            if (replies != nullptr && i >= timedFrom) replies->push_back(trans);
            break;
        }
    }
    return bench::ThreadCpuNs() - start;
}

int64_t ReplayWaits(const std::vector<Wait>& waits, long pumps)
{
    test::FakeClock clock;
    test::FakePump pump(clock);
    const int64_t start = bench::ThreadCpuNs();
    for (const Wait& wait : waits) pump.waitUntil(wait.deadlineNs, wait.pumpMessages);
    for (long i = 0; i < pumps; ++i) pump.processEvents();
    return bench::ThreadCpuNs() - start;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

// With the argument "profile", only sweeps, the thing to run under a profiler.
int main(int argc, char** argv)
{
    constexpr int Rounds = 7;
    if (argc > 1 && std::string(argv[1]) == "profile") {
        for (int round = 0; round < 10; ++round) {
            test::FakeClock clock;
            test::FakePump pump(clock);
            test::SimulatedAdapter simulator(clock);
            if (!RunSweep(clock, simulator, pump).ranThrough) return 1;
        }
        return 0;
    }

    // The record of the runs, and the replies the program read in them.
    std::vector<AdapterCall> calls;
    size_t runsFrom = 0;
    std::vector<Wait> waits;
    long pumps = 0;
    std::vector<UsbI2cIoTransaction> recordedReplies;
    int points = 0;
    {
        test::FakeClock clock;
        test::FakePump fakePump(clock);
        RecordingPump pump(fakePump);
        test::SimulatedAdapter simulator(clock);
        RecordingAdapter adapter(simulator, clock);
        adapter.calls.reserve(200'000);
        adapter.replies.reserve(100'000);
        pump.waits.reserve(200'000);
        const SweepOutcome outcome = RunSweep(clock, adapter, pump, [&] {
            runsFrom = adapter.calls.size();
            adapter.replies.clear();
            pump.waits.clear();
            pump.pumps = 0;
        });
        if (!outcome.ranThrough) {
            std::fprintf(stderr, "the sweep did not run through\n");
            return 1;
        }
        points = outcome.points;
        calls = std::move(adapter.calls);
        waits = std::move(pump.waits);
        pumps = pump.pumps;
        recordedReplies = std::move(adapter.replies);
    }
    // The replay does the simulator's work of the sweep only if it goes the same way.
    std::vector<UsbI2cIoTransaction> replayed;
    replayed.reserve(recordedReplies.size());
    ReplayCalls(calls, runsFrom, &replayed);
    if (replayed.size() != recordedReplies.size() ||
        std::memcmp(replayed.data(), recordedReplies.data(), replayed.size() * sizeof(UsbI2cIoTransaction)) != 0) {
        std::fprintf(stderr, "the simulator does not replay the sweep\n");
        return 1;
    }

    std::vector<double> sweepMs, simulatorMs, waitMs, ownUs;
    for (int round = 0; round < Rounds; ++round) {
        test::FakeClock clock;
        test::FakePump pump(clock);
        test::SimulatedAdapter simulator(clock);
        const SweepOutcome outcome = RunSweep(clock, simulator, pump);
        if (!outcome.ranThrough || outcome.points != points) {
            std::fprintf(stderr, "a measured sweep went another way\n");
            return 1;
        }
        const int64_t simulatorNs = ReplayCalls(calls, runsFrom);
        const int64_t waitNs = ReplayWaits(waits, pumps);
        sweepMs.push_back(outcome.cpuNs / 1e6);
        simulatorMs.push_back(simulatorNs / 1e6);
        waitMs.push_back(waitNs / 1e6);
        ownUs.push_back(static_cast<double>(outcome.cpuNs - simulatorNs - waitNs) / 1e3 / points);
    }
    std::printf("pre-scan and test of %d points each, median of %d sweeps\n", points, Rounds);
    std::printf("%zu adapter calls, %zu waits, %ld other pumps\n", calls.size() - runsFrom, waits.size(), pumps);
    std::printf("CPU of the sweep          %8.2f ms\n", Median(sweepMs));
    std::printf("  the simulator (replay)  %8.2f ms\n", Median(simulatorMs));
    std::printf("  the fake waits (replay) %8.2f ms\n", Median(waitMs));
    std::printf("our own work per point    %8.2f us (rounds %.2f to %.2f)\n", Median(ownUs),
                *std::min_element(ownUs.begin(), ownUs.end()), *std::max_element(ownUs.begin(), ownUs.end()));
    const std::string figure = "pre-scan + test: CPU per point";
    bench::PrintFigure(figure, Median(ownUs), "us", 20);
    bench::PrintBeside(figure, "apart: the simulator's work (replayed)", Median(simulatorMs) * 1e3 / points, "us");
    bench::PrintBeside(figure, "apart: the fake clock's waits (replayed)", Median(waitMs) * 1e3 / points, "us");
    return 0;
}
