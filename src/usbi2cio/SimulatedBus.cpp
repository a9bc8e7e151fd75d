// Device presence and failures, I2C transfers to the instrument models, and link faults.
#include "usbi2cio/SimulatedBus.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace usbi2cio {

namespace {

constexpr size_t SplitTailBytes = 3;  // reply bytes left at the end of a split block
// Upper limit for the stray bytes put before the replies; fillBlock draws between 1 and this many.
constexpr uint64_t MaxGarbageBytes = 6;

// Scrambles a 64-bit value with shifts and multiplications that wrap around. It keeps no state, so
// the same seed and read number give the same stray bytes in each run.
uint64_t Mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Stray bytes never hold a start byte, so a receiver can find the next frame again.
uint8_t StrayByte(uint32_t seed, uint64_t read, uint64_t index)
{
    // A block has at most 64 bytes, so read * 64 + index differs for each byte of each read.
    const uint8_t byte = static_cast<uint8_t>(Mix(Mix(seed) ^ Mix(read * 64 + index)));
    return byte == FrameStart ? 0xFE : byte;
}

}  // namespace

// Sets up the devices the profile names. Each gets its own copy of the link faults, since
// transfers are counted per device. Only instruments get a model; for the others the pointer stays
// null and I2C transfers return 0. A log file that cannot be opened leaves a message in
// frameLogProblem_ and does not stop the construction.
SimulatedBus::SimulatedBus(const SimProfile& profile, MonotonicClock clock)
{
    if (!profile.frameLog.empty()) {
        // O_APPEND keeps earlier content and puts each write at the end of the file; O_CLOEXEC
        // keeps the descriptor out of programs started later.
        frameLog_ = ::open(profile.frameLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0644);
        if (frameLog_ < 0)
            frameLogProblem_ = "cannot write the frame log " + profile.frameLog + ": " + std::strerror(errno);
    }
    for (const auto& [instance, spec] : profile.devices) {
        if (instance < 0 || instance >= InstanceCount) continue;
        SimulatedDevice& device = devices_[instance];
        device.spec = spec;
        device.faults = profile.faults;
        if (spec.isInstrument()) {
            device.instrument = std::make_unique<InstrumentModel>(profile.instrument, profile.eut, clock);
        }
    }
}

SimulatedBus::~SimulatedBus()
{
    if (frameLog_ >= 0) ::close(frameLog_);
}

// One write() per frame, so that a process killed just after still leaves it whole.
void SimulatedBus::logFrame(const uint8_t* bytes, size_t count)
{
    if (frameLog_ < 0) return;
    std::string line;
    for (size_t i = 0; i < count; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        line += (i == 0 ? "" : ",") + std::string(hex);
    }
    line += '\n';
    // The result is ignored on purpose of the transfer: a full disk costs log lines but does not
    // change what the caller of writeI2c sees.
    [[maybe_unused]] const ssize_t written = ::write(frameLog_, line.data(), line.size());
}

// Returns FirstSimulatedHandle plus the instance, which openDevice later subtracts again, or -1
// for another class or an absent device.
int32_t SimulatedBus::openDeviceInstance(const char* deviceClass, uint8_t instance)
{
    if (deviceClass == nullptr || std::strcmp(deviceClass, DeviceClass) != 0) return -1;
    SimulatedDevice* found = device(instance);
    if (found == nullptr) return -1;
    // Opening an instance that is still open gives its handle again.
    found->open = true;
    return FirstSimulatedHandle + instance;
}

// Returns 1 when an open device was closed and 0 otherwise, so closing the same handle twice gives
// 0 the second time.
int32_t SimulatedBus::closeDeviceInstance(uint32_t handle)
{
    SimulatedDevice* found = openDevice(handle);
    if (found == nullptr) return 0;
    found->open = false;
    return 1;
}

// The caller's buffer must hold SerialIdBytes. A shorter ID is padded with zeros, but one of nine
// characters or more fills the buffer and leaves no terminator.
bool SimulatedBus::getSerialId(uint32_t handle, char* serialId)
{
    SimulatedDevice* found = openDevice(handle);
    if (found == nullptr || serialId == nullptr || found->spec.serialFails) return false;
    std::memset(serialId, 0, SerialIdBytes);
    std::memcpy(serialId, found->spec.serialId.data(), std::min(found->spec.serialId.size(), SerialIdBytes));
    return true;
}

bool SimulatedBus::configIoPorts(uint32_t handle, uint32_t portMask)
{
    SimulatedDevice* found = openDevice(handle);
    if (found == nullptr || found->spec.configFails) return false;
    found->portMask = portMask;
    found->configured = true;
    return true;
}

bool SimulatedBus::readIoPorts(uint32_t handle, uint32_t* portValue)
{
    SimulatedDevice* found = openDevice(handle);
    if (found == nullptr || portValue == nullptr || found->spec.portsFail) return false;
    *portValue = found->spec.portValue;
    return true;
}

// Returns the number of bytes taken, or 0 when the write is refused. The counter goes up before
// the address and size checks, so refused writes also use up transfer numbers.
int32_t SimulatedBus::writeI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    SimulatedDevice* found = openDevice(handle);
    if (found == nullptr || trans == nullptr) return 0;
    ++found->writeCount;
    // Nothing answers an address other than the instrument's: the write is not acknowledged.
    if (!found->instrument || trans->slaveAddress != InstrumentSlaveAddress) return 0;
    if (trans->byteCount == 0 || trans->byteCount > BlockBytes) return 0;
    // erase both tests for the fault and consumes it. With shortWrites = {2}, the second write of
    // 5 bytes returns 4, and neither the model nor the log sees it.
    if (found->faults.shortWrites.erase(found->writeCount) > 0) return trans->byteCount - 1;
    found->instrument->receive(trans->data, trans->byteCount);
    logFrame(trans->data, trans->byteCount);
    return trans->byteCount;
}

// A successful read returns the full requested size even when no reply is ready; the block then
// holds idle zeros.
int32_t SimulatedBus::readI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    SimulatedDevice* found = openDevice(handle);
    if (found == nullptr || trans == nullptr) return 0;
    ++found->readCount;
    if (!found->instrument || trans->slaveAddress != InstrumentSlaveAddress) return 0;
    if (trans->byteCount == 0 || trans->byteCount > BlockBytes) return 0;
    // Returning before fillBlock leaves the replies in the model.
    if (found->faults.failedReads.erase(found->readCount) > 0) return 0;
    fillBlock(*found, trans->data, trans->byteCount);
    return trans->byteCount;
}

SimulatedDevice* SimulatedBus::device(int instance)
{
    const auto found = devices_.find(instance);
    return found == devices_.end() ? nullptr : &found->second;
}

InstrumentModel* SimulatedBus::instrument(int instance)
{
    SimulatedDevice* found = device(instance);
    return found == nullptr ? nullptr : found->instrument.get();
}

// Schedules the fault for the device's next count transfers in the direction it concerns. After 4
// reads, a count of 3 on a read fault marks reads 5, 6 and 7. Numbers already marked are not
// doubled.
void SimulatedBus::injectFault(int instance, LinkFault fault, int count)
{
    SimulatedDevice* found = device(instance);
    if (found == nullptr) return;
    const bool onWrites = fault == LinkFault::ShortWrite;
    const uint64_t next = (onWrites ? found->writeCount : found->readCount) + 1;
    std::set<uint64_t>& numbers = fault == LinkFault::ShortWrite    ? found->faults.shortWrites
                                  : fault == LinkFault::FailedRead  ? found->faults.failedReads
                                  : fault == LinkFault::GarbageRead ? found->faults.garbageReads
                                                                    : found->faults.splitReads;
    for (int i = 0; i < count; ++i) numbers.insert(next + static_cast<uint64_t>(i));
}

// Maps a handle back to its device, or to null when it is out of range, absent or closed.
SimulatedDevice* SimulatedBus::openDevice(uint32_t handle)
{
    // Without this test the unsigned subtraction below would wrap for small handles. Large ones
    // are clamped to InstanceCount, an instance the constructor never creates.
    if (handle < static_cast<uint32_t>(FirstSimulatedHandle)) return nullptr;
    SimulatedDevice* found =
        device(static_cast<int>(std::min<uint32_t>(handle - FirstSimulatedHandle, InstanceCount)));
    return found != nullptr && found->open ? found : nullptr;
}

// Fills one read block from the model's pending replies, with zeros as idle bytes. Garbage and
// split can fall on the same read: the stray bytes then stand at the front and the split tail at
// the end, and the remaining size keeps them from overlapping.
void SimulatedBus::fillBlock(SimulatedDevice& device, uint8_t* block, size_t blockBytes)
{
    std::memset(block, 0, blockBytes);
    const uint64_t read = device.readCount;
    size_t used = 0;
    if (device.faults.garbageReads.erase(read) > 0) {
        const uint64_t stray = 1 + Mix(device.faults.seed ^ read) % MaxGarbageBytes;
        for (; used < std::min<uint64_t>(stray, blockBytes); ++used)
            block[used] = StrayByte(device.faults.seed, read, used);
    }
    InstrumentModel& model = *device.instrument;
    if (device.faults.splitReads.erase(read) > 0) {
        // Idle bytes first, so that the next reply starts near the end and runs on.
        const size_t tail = std::min({SplitTailBytes, blockBytes - used, model.readyReplyBytes()});
        model.takeReplyBytes(block + blockBytes - tail, tail);
        return;
    }
    model.takeReplyBytes(block + used, blockBytes - used);
}

}  // namespace usbi2cio
