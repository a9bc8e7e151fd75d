// The simulated instrument in-process, as the program's Adapter port, running on the
// test's clock: core tests hold whole exchanges with it in no real time, and reach into
// the model to inject faults or look at what the program made the instrument do.
#pragma once

#include <string>
#include <vector>

#include "ports/Adapter.h"
#include "ports/Clock.h"
#include "usbi2cio/InstrumentModel.h"
#include "usbi2cio/SimProfile.h"
#include "usbi2cio/SimulatedBus.h"

namespace tv82::test {

class SimulatedAdapter final : public Adapter {
public:
    // The default demonstration: the calibrated instrument alone at instance 0.
    explicit SimulatedAdapter(const Clock& clock,
                              const usbi2cio::SimProfile& profile = usbi2cio::DefaultProfile());
    // A profile in the text form of TV82_SIM_PROFILE files; a bad line throws
    // std::invalid_argument naming it, so a test never runs on a profile it did not mean.
    SimulatedAdapter(const Clock& clock, const std::string& profileText);

    int32_t OpenDeviceInstance(const char* deviceClass, uint8_t instance) override;
    int32_t CloseDeviceInstance(uint32_t handle) override;
    bool GetSerialId(uint32_t handle, char* serialId9) override;
    bool ConfigIoPorts(uint32_t handle, uint32_t portMask) override;
    bool ReadIoPorts(uint32_t handle, uint32_t* portValue) override;
    int32_t WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans) override;
    int32_t ReadI2c(uint32_t handle, UsbI2cIoTransaction* trans) override;

    // The devices, their open state and port masks, and link-fault injection.
    usbi2cio::SimulatedBus& bus() { return bus_; }
    // The instrument at the instance; throws std::logic_error when there is none.
    usbi2cio::InstrumentModel& model(int instance = 0);
    // The given link fault hits the next `count` transfers of its kind at the instance.
    void injectFault(usbi2cio::LinkFault fault, int count = 1, int instance = 0);

    // A silent instrument: reads go through but bring only zero bytes (nothing reaches
    // the instrument's reply queue either way).
    void setSilent(bool silent) { silent_ = silent; }
    // The next `count` writes of frames starting with `prefix` report one byte short
    // and are not carried out.
    void failWrites(const std::string& prefix, int count = 1);

    // Every I2C write the program made, whatever became of it, as command text
    // ("01,03,25,00,04": upper-case pairs joined by commas, byteCount bytes).
    const std::vector<std::string>& writes() const { return writes_; }
    void clearWrites() { writes_.clear(); }
    int readCount() const { return reads_; }

private:
    usbi2cio::SimulatedBus bus_;
    std::vector<std::string> writes_;
    int reads_ = 0;
    bool silent_ = false;
    std::string failPrefix_;
    int failCount_ = 0;
};

}  // namespace tv82::test
