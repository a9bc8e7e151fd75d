// The simulated instrument: it carries out the command frames written to it, levels its
// amplifier on a set point (or holds a fixed drive) over a realistic time, measures the
// stress and the EUT channels, trips on amplifier faults, and queues its replies and
// unsolicited reports for the 64-byte reads. Its state is a function of the commands it
// received and of the time; asking what it is doing never changes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "usbi2cio/EutModel.h"
#include "usbi2cio/Frames.h"
#include "usbi2cio/InstrumentSettings.h"
#include "usbi2cio/MonotonicClock.h"

namespace usbi2cio {

// The last level-control frame: control byte and its three words.
struct LevelControl {
    uint8_t controlByte = LevelOnInternalRf | 0x01;
    uint16_t drive = 0;
    uint16_t second = 0;
    uint16_t setPoint = 0;

    // A set point (with or without a drive) levels closed loop; otherwise the drive is held.
    bool closedLoop() const { return setPoint != 0; }
    bool onInternalRf() const { return (controlByte & LevelOnInternalRf) != 0; }
};

class InstrumentModel {
public:
    InstrumentModel(InstrumentSettings settings, EutSettings eut, MonotonicClock clock);

    // One I2C write: the frames in it are carried out in order; anything else is ignored.
    void receive(const uint8_t* bytes, size_t count);
    // Up to maxBytes of the queued replies, oldest first; a reply that does not fit
    // continues in the next call. Reports that fell due meanwhile are queued first.
    size_t takeReplyBytes(uint8_t* out, size_t maxBytes);
    // The bytes the next reads would get, reports that fell due included.
    size_t readyReplyBytes();

    // Queues bytes as if the instrument had sent them: a frame of a test's own making.
    void injectReply(Bytes bytes);
    // A fault on the bench: trips the amplifier now, or clears a trip.
    void setPaFault(bool fault);
    void setEut(EutSettings eut) { eut_ = std::move(eut); }

    // What the instrument is doing now.
    double frequencyMHz() const { return frequencyMHz_; }
    const LevelControl& levelControl() const { return level_; }
    bool outputOn() const { return outputOn_; }
    bool promptOn() const { return promptOn_; }
    uint8_t modulationCode() const { return modulation_; }
    bool paFault() const { return paFaultAt(now()); }
    bool levelling() const { return levellingAt(now()); }
    // The set point in force needs more drive than the amplifier has.
    bool setPointUnreachable() const { return level_.closedLoop() && unreachable_; }
    uint8_t statusByte() const { return statusAt(now()); }
    uint16_t drive() const;
    double stressVolts() const { return stressAt(now()); }
    std::array<double, EutChannels> channelVolts() const;
    MeasurementWords measurement() const { return measurementAt(now()); }
    const InstrumentSettings& settings() const { return settings_; }
    const EutSettings& eut() const { return eut_; }

private:
    int64_t now() const { return clock_(); }
    void execute(const CommandFrame& frame, int64_t t);
    void setOutput(bool on, int64_t t);
    // Starts the amplifier towards the drive the current commands ask for.
    void retarget(int64_t t);
    // Queues the reports whose time has come, in time order.
    void advance(int64_t t);
    void queue(Bytes reply);

    double driveAt(int64_t t) const;
    double targetDrive(bool& unreachable) const;
    int64_t tripAtNs() const;
    bool paFaultAt(int64_t t) const;
    bool levellingAt(int64_t t) const;
    uint8_t statusAt(int64_t t) const;
    double stressAt(int64_t t) const;
    MeasurementWords measurementAt(int64_t t) const;

    InstrumentSettings settings_;
    EutSettings eut_;
    MonotonicClock clock_;

    uint8_t pendingBand_ = 0;
    uint32_t pendingWord_ = 0;
    double frequencyMHz_ = 1.0;
    LevelControl level_;
    bool outputOn_ = false;
    bool promptOn_ = false;
    uint8_t modulation_ = ModulationNone;

    // The amplifier's way from one drive to the next.
    double fromDrive_ = 0.0;
    double toDrive_ = 0.0;
    int64_t moveStartNs_ = 0;
    int64_t moveEndNs_ = 0;
    bool settling_ = false;  // the status shows levelling until moveEndNs_
    bool settleReported_ = true;
    bool unreachable_ = false;

    int64_t outputOnSinceNs_ = 0;
    bool paLatched_ = false;
    bool tripReported_ = false;

    std::deque<Bytes> replies_;
    size_t frontTaken_ = 0;
};

}  // namespace usbi2cio
