// The simulated instrument's command handling, amplifier movement and reports.
#include "usbi2cio/InstrumentModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "usbi2cio/InstrumentPhysics.h"

namespace usbi2cio {

namespace {

// Simulates the instrument without a thread or timer: drive, trip and status are computed for a
// given time from stored start and end times. Calls that take commands, change the fault or touch
// the reply queue first run advance, which latches a due trip and queues due reports, so these
// precede whatever the call adds. Command frames go through execute, and changes of frequency,
// level or output lead to retarget, which starts a linear drive ramp. The const queries use the
// same time functions without advancing.
constexpr size_t MaxQueuedReplies = 64;
constexpr double NsPerMs = 1e6;
constexpr double NsPerSecond = 1e9;
constexpr double AuxFullScale = 1023.0;
constexpr double ChannelMaxWord = 1023.0;
constexpr double MaxFrequencyMHz = 1000.0;

// High byte first: 0x01, 0x2C gives 300. The caller must have checked that index + 1 lies inside
// the payload.
uint16_t Word16(const Bytes& payload, size_t index)
{
    return static_cast<uint16_t>(payload[index] << 8 | payload[index + 1]);
}

// Clamping comes before the cast because converting an out-of-range double to uint16_t is
// undefined. With a maximum of 1023, 1100 becomes 1023 and a negative value 0.
uint16_t ScaledWord(double value, double perUnit, double maxWord)
{
    return static_cast<uint16_t>(std::clamp(std::round(value * perUnit), 0.0, maxWord));
}

}  // namespace

InstrumentModel::InstrumentModel(InstrumentSettings settings, EutSettings eut, MonotonicClock clock)
    : settings_(std::move(settings)), eut_(std::move(eut)), clock_(std::move(clock))
{
    // Keeps an apply command that arrives before any frequency word at the starting frequency.
    pendingWord_ = BandZeroWord(frequencyMHz_);
}

void InstrumentModel::receive(const uint8_t* bytes, size_t count)
{
    // The time is taken once, so ramps started by several frames of one write share their start.
    const int64_t t = now();
    advance(t);
    for (const CommandFrame& frame : ParseCommandFrames(bytes, count)) execute(frame, t);
}

size_t InstrumentModel::takeReplyBytes(uint8_t* out, size_t maxBytes)
{
    advance(now());
    size_t taken = 0;
    while (taken < maxBytes && !replies_.empty()) {
        const Bytes& front = replies_.front();
        // With replies of 10 and 70 bytes and room for 64, the first call takes 10 + 54 and leaves
        // frontTaken_ at 54; the next takes the remaining 16.
        const size_t n = std::min(maxBytes - taken, front.size() - frontTaken_);
        std::copy_n(front.begin() + static_cast<std::ptrdiff_t>(frontTaken_), n, out + taken);
        taken += n;
        frontTaken_ += n;
        if (frontTaken_ == front.size()) {
            replies_.pop_front();
            frontTaken_ = 0;
        }
    }
    return taken;
}

size_t InstrumentModel::readyReplyBytes()
{
    advance(now());
    size_t total = 0;
    for (const Bytes& reply : replies_) total += reply.size();
    // frontTaken_ is 0 for an empty queue and otherwise never beyond the front reply, so this
    // cannot wrap.
    return total - frontTaken_;
}

void InstrumentModel::injectReply(Bytes bytes)
{
    advance(now());  // reports that fell due before it come first
    queue(std::move(bytes));
}

void InstrumentModel::setPaFault(bool fault)
{
    const int64_t t = now();
    advance(t);
    if (fault) {
        paLatched_ = true;
        // Stops advance from reporting a timed trip on top of this one.
        tripReported_ = true;
        if (settings_.statusReports) queue(StatusReport(statusAt(t)));
    } else {
        paLatched_ = false;
        outputOnSinceNs_ = t;  // a timed trip counts afresh
        tripReported_ = false;
    }
}

uint16_t InstrumentModel::drive() const
{
    return static_cast<uint16_t>(std::clamp(std::lround(driveAt(now())), 0L, 65535L));
}

std::array<double, EutChannels> InstrumentModel::channelVolts() const
{
    const int64_t t = now();
    return EutChannelVolts(eut_, stressAt(t), frequencyMHz_, moveEndNs_, t);
}

void InstrumentModel::execute(const CommandFrame& frame, int64_t t)
{
    const Bytes& p = frame.payload;
    switch (frame.code) {
        case CmdVersion:
            queue(VersionReply(settings_.versionMajor, settings_.versionMinor));
            break;
        case CmdStatus:
            queue(StatusReply(statusAt(t)));
            break;
        case CmdMeasure:
            queue(MeasurementReply(measurementAt(t)));
            if (settings_.driveWithMeasurement && level_.closedLoop() && !level_.onInternalRf()) {
                queue(DriveReply(level_.controlByte, drive()));
            }
            break;
        case CmdDriveReadback:
            queue(DriveReply(level_.controlByte, drive()));
            break;
        case CmdLinkOpened:
            // A fresh link starts without the replies nobody read.
            replies_.clear();
            // Must be reset together with the queue, or the next reply would lose its first bytes.
            frontTaken_ = 0;
            break;
        case CmdRemoteEnable:
            break;
        case CmdFrequencyWord:
            // Word and band are only stored here; the apply command puts them into force, so they
            // may arrive in either order. A short payload leaves the old word.
            if (p.size() >= 4) {
                pendingWord_ = static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                               static_cast<uint32_t>(p[2]) << 8 | p[3];
            }
            break;
        case CmdFrequencyBand:
            if (!p.empty()) pendingBand_ = p[0];
            break;
        case CmdFrequencyApply: {
            const double f = FrequencyFromWord(pendingBand_, pendingWord_);
            // An unknown band gives a negative frequency and is dropped here, as is one above the
            // limit; the old frequency and ramp stay.
            if (f >= 0.0 && f <= MaxFrequencyMHz) {
                frequencyMHz_ = f;
                // In closed loop the drive needed for a set point depends on the frequency.
                retarget(t);
            }
            break;
        }
        case CmdLevelControl:
            // One control byte and three words make seven bytes; further bytes are ignored.
            if (p.size() >= 7) {
                level_ = {p[0], Word16(p, 1), Word16(p, 3), Word16(p, 5)};
                retarget(t);
            }
            break;
        case CmdModulation:
            if (!p.empty()) modulation_ = p[0];
            break;
        case CmdOutput:
            if (!p.empty()) {
                promptOn_ = (p[0] & OutputPrompt) != 0;
                setOutput((p[0] & OutputOn) != 0, t);
            }
            break;
        case CmdLinkClosing:
            // The program is going away: leave the amplifier safe.
            promptOn_ = false;
            modulation_ = ModulationNone;
            level_ = LevelControl{};
            setOutput(false, t);
            // setOutput returns early when the output is already off, so the cleared level needs
            // its own retarget.
            retarget(t);
            break;
        case CmdCalibration:
            if (settings_.calibrated && !p.empty()) {
                queue(CalibrationReply(p[0], settings_.calibrationMHz, CalibrationRows(settings_, p[0])));
            }
            break;
        default:
            break;
    }
}

void InstrumentModel::setOutput(bool on, int64_t t)
{
    // A repeated "on" must not restart the ramp or the trip timer.
    if (on == outputOn_) return;
    outputOn_ = on;
    if (on) {
        outputOnSinceNs_ = t;
    } else {
        // Switching off clears a latched trip, so off and on again starts without a fault.
        paLatched_ = false;
    }
    tripReported_ = false;
    retarget(t);
}

void InstrumentModel::retarget(int64_t t)
{
    // Must be read before the target and times below are overwritten. A ramp from 0 to 1000 over
    // 100 ms that is retargeted after 40 ms continues from 400.
    fromDrive_ = driveAt(t);
    toDrive_ = targetDrive(unreachable_);
    // With the output off the move has no length: the drive drops to 0 at once and no settle
    // report follows.
    const double durationMs = !outputOn_            ? 0.0
                              : level_.closedLoop() ? settings_.levellingMs
                                                    : settings_.settleMs;
    moveStartNs_ = t;
    moveEndNs_ = t + static_cast<int64_t>(durationMs * NsPerMs);
    settling_ = moveEndNs_ > t;
    settleReported_ = !settling_;
}

void InstrumentModel::advance(int64_t t)
{
    for (;;) {
        const int64_t trip = tripAtNs();
        const bool tripDue = !tripReported_ && !paLatched_ && trip >= 0 && trip <= t;
        const bool settleDue = !settleReported_ && moveEndNs_ <= t;
        if (!tripDue && !settleDue) return;
        // The earlier event goes first, and a tie goes to the trip. With a trip at 5.0 s, a settle
        // at 5.2 s and a call at 6 s, the trip is reported with the status of 5.0 s; the settle is
        // then marked done without a report, because the amplifier has faulted.
        if (tripDue && (!settleDue || trip <= moveEndNs_)) {
            paLatched_ = true;
            tripReported_ = true;
            if (settings_.statusReports) queue(StatusReport(statusAt(trip)));
        } else {
            settleReported_ = true;
            if (!paFaultAt(moveEndNs_)) {
                if (settings_.statusReports) queue(StatusReport(statusAt(moveEndNs_)));
                if (setPointUnreachable()) queue(SetPointUnreachableReply(statusAt(moveEndNs_)));
            }
        }
    }
}

void InstrumentModel::queue(Bytes reply)
{
    replies_.push_back(std::move(reply));
    while (replies_.size() > MaxQueuedReplies) {
        // A reply already partly read stays whole: drop the oldest one behind it.
        replies_.erase(replies_.begin() + (frontTaken_ > 0 ? 1 : 0));
    }
}

double InstrumentModel::driveAt(int64_t t) const
{
    // The second test also keeps the division below from a zero-length move.
    if (t >= moveEndNs_ || moveEndNs_ <= moveStartNs_) return toDrive_;
    const double progress =
        static_cast<double>(t - moveStartNs_) / static_cast<double>(moveEndNs_ - moveStartNs_);
    return fromDrive_ + (toDrive_ - fromDrive_) * progress;
}

double InstrumentModel::targetDrive(bool& unreachable) const
{
    unreachable = false;
    if (!outputOn_) return 0.0;
    // A held drive is not limited here; stressAt and measurementAt cap it at maxDrive.
    if (!level_.closedLoop()) return level_.drive;
    const double wantedVolts =
        level_.onInternalRf()
            ? level_.setPoint / DetectorPerVolt(settings_, frequencyMHz_)
            : StressForFeedback(settings_, level_.setPoint * FeedbackVoltsFullScale / FeedbackSteps,
                                frequencyMHz_);
    const double needed = wantedVolts * DrivePerVolt(settings_, frequencyMHz_);
    // StressForFeedback returns infinity for a feedback no stress can produce. That counts as
    // unreachable, and the drive stays at maxDrive.
    unreachable = needed > settings_.maxDrive;
    return std::min<double>(needed, settings_.maxDrive);
}

int64_t InstrumentModel::tripAtNs() const
{
    // -1 means no timed trip, which callers test with >= 0; a delay of zero or less turns it off.
    if (!outputOn_ || settings_.paFaultAfterS <= 0.0) return -1;
    return outputOnSinceNs_ + static_cast<int64_t>(settings_.paFaultAfterS * NsPerSecond);
}

bool InstrumentModel::paFaultAt(int64_t t) const
{
    const int64_t trip = tripAtNs();
    // The time test lets const queries see a due trip before advance has latched it.
    return paLatched_ || (trip >= 0 && t >= trip);
}

bool InstrumentModel::levellingAt(int64_t t) const
{
    return settling_ && t < moveEndNs_ && !paFaultAt(t);
}

uint8_t InstrumentModel::statusAt(int64_t t) const
{
    uint8_t status = 0;
    if (paFaultAt(t)) status |= StatusPaFault;
    if (levellingAt(t)) status |= StatusLevelling;
    return status;
}

double InstrumentModel::stressAt(int64_t t) const
{
    if (!outputOn_ || paFaultAt(t)) return 0.0;
    const double delivered = std::min<double>(driveAt(t), settings_.maxDrive);
    return delivered / DrivePerVolt(settings_, frequencyMHz_);
}

MeasurementWords InstrumentModel::measurementAt(int64_t t) const
{
    MeasurementWords words;
    const double stress = stressAt(t);
    // On internal RF the word carries the stress itself, otherwise the feedback voltage it
    // produces.
    const double reported = level_.onInternalRf() ? stress : FeedbackVolts(settings_, stress, frequencyMHz_);
    words.flags = MeasureStressValid | MeasureAuxValid;
    words.stressWord = ScaledWord(reported, FeedbackSteps / FeedbackVoltsFullScale, 65535.0);
    // Zero stress covers both output off and a trip, where driveAt alone could still give a drive.
    const double forward = stress > 0.0 ? std::min<double>(driveAt(t), settings_.maxDrive) : 0.0;
    words.auxWord = ScaledWord(forward, AuxFullScale / settings_.maxDrive, AuxFullScale);
    const std::array<double, EutChannels> volts = EutChannelVolts(eut_, stress, frequencyMHz_, moveEndNs_, t);
    for (int c = 0; c < EutChannels; ++c) {
        // Shifting the bit of channel A left by c gives the valid bit of channel c; the word is
        // filled in even when nothing is connected.
        if (eut_.connected[c]) words.flags |= static_cast<uint8_t>(MeasureChannelValidA << c);
        words.channelWords[c] = ScaledWord(volts[c], ChannelSteps / ChannelVoltsFullScale, ChannelMaxWord);
    }
    return words;
}

}  // namespace usbi2cio
