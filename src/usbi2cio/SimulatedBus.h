// The simulated adapter: the devices of a profile at their instances, each answering the
// adapter operations as the profile says (identity, serial ID, failing calls); the
// instrument devices carry an InstrumentModel on their I2C bus, and the link faults of
// the profile (or injected by a test) hit their transfers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "usbi2cio/AdapterBackend.h"
#include "usbi2cio/InstrumentModel.h"
#include "usbi2cio/MonotonicClock.h"
#include "usbi2cio/SimProfile.h"

namespace usbi2cio {

// Handles are this plus the instance, so that a handle is never mistaken for an instance.
inline constexpr int32_t FirstSimulatedHandle = 100;

struct SimulatedDevice {
    DeviceSpec spec;
    std::unique_ptr<InstrumentModel> instrument;  // instrument devices only
    LinkFaults faults;
    uint64_t writeCount = 0;  // I2C transfers so far
    uint64_t readCount = 0;
    bool open = false;
    bool configured = false;
    uint32_t portMask = 0;  // the last mask configured
};

enum class LinkFault { ShortWrite, FailedRead, GarbageRead, SplitRead };

class SimulatedBus final : public AdapterBackend {
public:
    SimulatedBus(const SimProfile& profile, MonotonicClock clock);
    ~SimulatedBus() override;
    SimulatedBus(const SimulatedBus&) = delete;
    SimulatedBus& operator=(const SimulatedBus&) = delete;

    // Why the profile's frame log could not be opened; empty when it was, or none was asked.
    const std::string& frameLogProblem() const { return frameLogProblem_; }

    int32_t openDeviceInstance(const char* deviceClass, uint8_t instance) override;
    int32_t closeDeviceInstance(uint32_t handle) override;
    bool getSerialId(uint32_t handle, char* serialId) override;
    bool configIoPorts(uint32_t handle, uint32_t portMask) override;
    bool readIoPorts(uint32_t handle, uint32_t* portValue) override;
    int32_t writeI2c(uint32_t handle, UsbI2cIoTransaction* trans) override;
    int32_t readI2c(uint32_t handle, UsbI2cIoTransaction* trans) override;

    // nullptr when no device sits at the instance.
    SimulatedDevice* device(int instance);
    // The instrument at the instance, or nullptr.
    InstrumentModel* instrument(int instance);
    // The given fault hits the device's next `count` transfers of its kind.
    void injectFault(int instance, LinkFault fault, int count = 1);

private:
    SimulatedDevice* openDevice(uint32_t handle);
    void fillBlock(SimulatedDevice& device, uint8_t* block, size_t blockBytes);

    void logFrame(const uint8_t* bytes, size_t count);

    std::map<int, SimulatedDevice> devices_;
    int frameLog_ = -1;
    std::string frameLogProblem_;
};

}  // namespace usbi2cio
