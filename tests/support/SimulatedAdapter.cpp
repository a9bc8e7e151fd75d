// The in-process simulated adapter for core tests.
#include "support/SimulatedAdapter.h"

#include <algorithm>
#include <stdexcept>

#include "usbi2cio/ProfileParser.h"
#include "usbi2cio/Protocol.h"

namespace tv82::test {

namespace {

// Gathers all parse errors into one exception, one per line, so a test with a bad profile shows
// every mistake at once. The text constructor calls it while delegating, so the throw comes before
// the bus is built.
usbi2cio::SimProfile ParsedOrThrow(const std::string& text)
{
    std::vector<std::string> errors;
    usbi2cio::SimProfile profile = usbi2cio::ParseProfile(text, errors);
    if (!errors.empty()) {
        std::string message = "bad simulation profile:";
        for (const std::string& error : errors) message += "\n  " + error;
        throw std::invalid_argument(message);
    }
    return profile;
}

// Gives the bytes as two-digit upper-case hex joined by commas: 0x0A, 0x1F becomes "0A,1F". The
// count is capped at BlockBytes, even if byteCount is larger.
std::string CommandText(const UsbI2cIoTransaction& trans)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    const size_t count = std::min<size_t>(trans.byteCount, usbi2cio::BlockBytes);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += digits[trans.data[i] >> 4];
        text += digits[trans.data[i] & 0xF];
    }
    return text;
}

}  // namespace

// The bus gets its time from the given clock through a captured reference, so the clock must
// outlive the adapter, and moving a fake clock moves the simulation's time too.
SimulatedAdapter::SimulatedAdapter(const Clock& clock, const usbi2cio::SimProfile& profile)
    : bus_(profile, [&clock] { return clock.monotonicNanoseconds(); })
{
}

SimulatedAdapter::SimulatedAdapter(const Clock& clock, const std::string& profileText)
    : SimulatedAdapter(clock, ParsedOrThrow(profileText))
{
}

int32_t SimulatedAdapter::OpenDeviceInstance(const char* deviceClass, uint8_t instance)
{
    return bus_.openDeviceInstance(deviceClass, instance);
}

int32_t SimulatedAdapter::CloseDeviceInstance(uint32_t handle)
{
    return bus_.closeDeviceInstance(handle);
}

bool SimulatedAdapter::GetSerialId(uint32_t handle, char* serialId9)
{
    return bus_.getSerialId(handle, serialId9);
}

bool SimulatedAdapter::ConfigIoPorts(uint32_t handle, uint32_t portMask)
{
    return bus_.configIoPorts(handle, portMask);
}

bool SimulatedAdapter::ReadIoPorts(uint32_t handle, uint32_t* portValue)
{
    return bus_.readIoPorts(handle, portValue);
}

int32_t SimulatedAdapter::WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    if (trans == nullptr) return bus_.writeI2c(handle, trans);
    writes_.push_back(CommandText(*trans));
    // The prefix must be in CommandText's form, since it is compared with the start of the
    // recorded text. A failed write stays in the record but never reaches the bus, and reports one
    // byte too few: 4 for a write of 5.
    if (failCount_ > 0 && writes_.back().rfind(failPrefix_, 0) == 0) {
        --failCount_;
        return trans->byteCount - 1;
    }
    return bus_.writeI2c(handle, trans);
}

int32_t SimulatedAdapter::ReadI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    ++reads_;
    // While silent, a read still reports its full byteCount but delivers only zeros, and the bus
    // is not asked. This applies only while instance 0 has an instrument; otherwise the bus
    // answers as usual.
    if (silent_ && trans != nullptr && bus_.instrument(0) != nullptr) {
        std::fill(std::begin(trans->data), std::end(trans->data), uint8_t{0});
        return trans->byteCount;
    }
    return bus_.readI2c(handle, trans);
}

// A new call replaces the earlier prefix and whatever was left of its count; a count of 0 ends the
// failures.
void SimulatedAdapter::failWrites(const std::string& prefix, int count)
{
    failPrefix_ = prefix;
    failCount_ = count;
}

// Throws when the instance has no instrument, so callers can use the reference without a check.
usbi2cio::InstrumentModel& SimulatedAdapter::model(int instance)
{
    usbi2cio::InstrumentModel* found = bus_.instrument(instance);
    if (found == nullptr)
        throw std::logic_error("no simulated instrument at instance " + std::to_string(instance));
    return *found;
}

// The bus takes the instance first, whereas here it comes last.
void SimulatedAdapter::injectFault(usbi2cio::LinkFault fault, int count, int instance)
{
    bus_.injectFault(instance, fault, count);
}

}  // namespace tv82::test
