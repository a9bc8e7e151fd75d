// The engineering window's single commands, measurement requests and calibration
// requests.
#include <iterator>
#include <string>

#include "app/Core.h"
#include "calibration/CalibrationConversions.h"
#include "link/FrequencyCommand.h"
#include "link/Protocol.h"
#include "service/EngineeringTests.h"
#include "text/NumberText.h"
#include "text/SetupText.h"

namespace tv82 {

using namespace testform;

namespace {
// Handed to WaitClockChanges before a read or a poll, so that the instrument has time to answer.
constexpr uint8_t ReplyWaitClockChanges = 5;
constexpr int CalibrationReads = 3;
constexpr int64_t NsPerSecond = 1'000'000'000;
constexpr const char* EutPromptOnFrame = "01,03,4B,81,04";
constexpr const char* EutPromptOffFrame = "01,03,4B,80,04";
// The largest value that survives the cast to uint16_t in SetRawAmplitudeClick.
constexpr int32_t LargestSetpoint = 65535;
}  // namespace

// One wait and one read follow the frame; a reply that needs several reads goes through
// requestCalibration instead.
void EngineeringTests::sendAndRead(const char* frame)
{
    core_.link.SendCommand(frame);
    core_.link.WaitClockChanges(ReplyWaitClockChanges, true);
    core_.link.ReadReplies();
}

void EngineeringTests::RequestDataClick()
{
    sendAndRead(protocol::DriveReadbackRequest);
}

void EngineeringTests::RequestAnalogueValuesClick()
{
    sendAndRead(protocol::MeasurementGetData);
}

void EngineeringTests::RequestStatusClick()
{
    core_.replies.PollStatus();
}

void EngineeringTests::EutPromptOnClick()
{
    core_.link.SendCommand(EutPromptOnFrame);
}

void EngineeringTests::EutPromptOffClick()
{
    core_.link.SendCommand(EutPromptOffFrame);
}

void EngineeringTests::PaOnClick()
{
    core_.commands.SetOutputControl(true);
}

void EngineeringTests::PaOffClick()
{
    core_.commands.SetOutputControl(false);
}

void EngineeringTests::SetModulationClick()
{
    const int index = core_.surface.itemIndex(Modulation);
    // An index outside the table, such as a negative one, would read beyond ModulationChoices, so
    // no frame is sent for it.
    if (index < 0 || index >= static_cast<int>(std::size(ModulationChoices))) return;
    // The table's code becomes the payload: index 4, "1kHz", sends "01,03,4A,82,04".
    core_.link.SendCommand(std::string("01,03,4A,") + ModulationChoices[index].code + ",04");
}

void EngineeringTests::ActionClick()
{
    const int index = core_.surface.itemIndex(Acquisition);
    if (index < 0 || index >= static_cast<int>(std::size(AcquisitionChoices))) return;
    // The index itself is the payload, with a 0 in front to make a digit pair: index 2 sends
    // "01,03,25,02,04". This holds for indexes up to 9.
    core_.link.SendCommand("01,03,25,0" + std::to_string(index) + ",04");
}

std::optional<float> EngineeringTests::fieldNumber(const char* field)
{
    const std::string text = core_.surface.text(field);
    std::optional<float> value = ReadFieldNumber(text);
    // The warning is given here, so the callers just return on nullopt.
    if (!value) core_.operatorBox.warning(InvalidStringWarning(text));
    return value;
}

void EngineeringTests::SetFrequencyClick()
{
    if (auto frequencyMHz = fieldNumber(Frequency)) core_.commands.SetFrequency(*frequencyMHz);
}

// Only a whole number is a set point; one the level-control frame cannot carry is refused
// rather than cut to 16 bits.
void EngineeringTests::SetRawAmplitudeClick()
{
    const std::optional<int32_t> setpoint = ParseInteger(core_.surface.text(RawField));
    if (!setpoint) return;
    // Checked before the cast below, which would turn 65536 into 0 and -1 into 65535.
    if (*setpoint < 0 || *setpoint > LargestSetpoint) {
        core_.operatorBox.warning("The set point must be a whole number from 0 to " +
                                  std::to_string(LargestSetpoint) + ".");
        return;
    }
    core_.commands.SetLevelControl(0, 0, static_cast<uint16_t>(*setpoint));
}

void EngineeringTests::SetDbmAmplitudeClick()
{
    setAmplitude(levelunit::Decibels, DbmField);
}

void EngineeringTests::SetVoltsAmplitudeClick()
{
    setAmplitude(levelunit::Volts, VoltsField);
}

// Sets frequency and level, waits for the levelling and then asks for the measured values. Both
// fields are read before the first command goes out, so a bad number in either sends nothing.
void EngineeringTests::setAmplitude(uint8_t unit, const char* field)
{
    // This test must stand before the BusyScope: a second scope would clear the flag on leaving
    // while the first run still needs it.
    if (busy_) return;
    const BusyScope busy(busy_);
    const std::optional<float> level = fieldNumber(field);
    if (!level) return;
    const std::optional<float> frequencyMHz = fieldNumber(Frequency);
    if (!frequencyMHz) return;
    core_.commands.SetFrequency(*frequencyMHz);
    // A frequency the instrument refused gets no level either.
    if (!CheckFrequency(*frequencyMHz, core_.setup.testmode, core_.limits.minfrequency).accepted) return;
    // The set point depends on the frequency as well as the level, so it is worked out for the
    // frequency just set.
    core_.commands.SetLevelControl(0, 0, core_.conversions.LevelToSetpoint(unit, *level, *frequencyMHz));
    // Measured values are requested only once levelling has finished with the window still open.
    if (!waitForLevelling()) return;
    sendAndRead(protocol::MeasurementGetData);
}

// Polls until the instrument reports levelling finished; a wait past the limit switches
// the output off and says so. False when the levelling did not finish.
bool EngineeringTests::waitForLevelling()
{
    // A monotonic clock keeps the limit right when the system time is changed. The product,
    // 10,000,000,000 ns, needs the 64-bit type of NsPerSecond.
    const int64_t endNs = core_.clock.monotonicNanoseconds() + LevellingLimitSeconds * NsPerSecond;
    do {
        // The wait comes before the poll, so the level command has some time to take effect; at
        // least one poll is made whatever the clock says.
        core_.link.WaitClockChanges(ReplyWaitClockChanges, true);
        core_.replies.PollStatus();
        // The window can close during the wait. Tested before the levelling flag, so that
        // setAmplitude sends no further request after the close.
        if (!open_) return false;
        if (!core_.run.levelling) return true;
    } while (core_.clock.monotonicNanoseconds() < endNs);
    // Switched off before the warning, so that the output does not stay on while the message is
    // up.
    switchOutputOff();
    core_.operatorBox.warning("The instrument did not finish levelling within " +
                              std::to_string(LevellingLimitSeconds) +
                              " s. The RF output has been switched off.");
    return false;
}

// Sends one request and then reads in CalibrationReads rounds, each after its own wait. All the
// rounds run, whether or not the reply has been seen by then.
void EngineeringTests::requestCalibration(const char* frame)
{
    // Cleared before the request goes out, so that a flag set afterwards does not stem from an
    // earlier one.
    core_.status.calibrationReplySeen = false;
    core_.link.SendCommand(frame);
    for (int i = 0; i < CalibrationReads; ++i) {
        core_.link.WaitClockChanges(ReplyWaitClockChanges, true);
        core_.link.ReadReplies();
    }
}

void EngineeringTests::GetInputCalClick()
{
    requestCalibration(protocol::InputCalibrationRequest);
}

void EngineeringTests::GetOutputCalClick()
{
    requestCalibration(protocol::OutputCalibrationRequest);
}

}  // namespace tv82
