// The state every run shares: the run state machine's value, the end reason, the
// run flags, and the two result tables with the point being filled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tv82 {

enum class RunState : uint32_t {
    Idle = 0,
    Starting = 1,
    NextPoint = 2,
    Settling = 3,
    ReadDrive = 4,
    Measure = 5,
    StartDwell = 6,
    Dwelling = 7,
    Ending = 9,
};

namespace endreason {
inline constexpr uint32_t Ended = 0;
inline constexpr uint32_t StoppedByUser = 1;
inline constexpr uint32_t AmplifierFault = 2;
inline constexpr uint32_t EutFailure = 4;
inline constexpr uint32_t SetpointNotReached = 6;
inline constexpr uint32_t ResultLimit = 7;
inline constexpr uint32_t InvalidConditions = 8;
inline constexpr uint32_t PreScanComplete = 10;
// Ends the program adds for what the runs cannot go on from: an internal error, the
// instrument link taken down by repeated link errors, an instrument that has stopped
// answering (or levelling), and a frequency the instrument must not be sent.
inline constexpr uint32_t ControlError = 19;
inline constexpr uint32_t LinkLost = 20;
inline constexpr uint32_t InstrumentNotResponding = 21;
inline constexpr uint32_t FrequencyOutOfRange = 22;
}  // namespace endreason

struct RunFlags {
    RunState runState = RunState::Idle;
    uint32_t endReason = endreason::Ended;
    bool runActive = false;
    bool stopRequested = false;
    bool dwellHold = false;
    bool eutFaultNow = false;
    bool levelling = false;
    bool promptPulseActive = false;
    // A start handler is running: its run's controls are locked (run/RunLock.h) until it
    // returns, and a start meanwhile is ignored, so no run ever starts inside another.
    bool runInProgress = false;
    uint16_t setPoint = 0;  // the value last sent in a closed-loop set-point frame
};

inline constexpr int ChannelCount = 4;

struct ResultRecord {
    float frequencyMHz = 0;
    float liveLevelVolts = 0;
    float recordedLevelVolts = 0;
    uint16_t auxReading = 0;
    uint16_t eutFault = 0;  // 1 once a check during the point's dwell found the EUT in fault
    std::array<float, ChannelCount> channelMax{};
    std::array<float, ChannelCount> channelMin{};
    // The channels (A..D) found in fault during the dwell. Results files do not keep them.
    std::array<bool, ChannelCount> faultedChannels{};
    // The level the enhanced test set the point to (V); 0 for other points. Results
    // files do not keep it.
    float setLevelVolts = 0;
};

inline constexpr int ResultCapacity = 2000;  // records 1..2000; record 0 is never filled

struct ResultTable {
    std::array<ResultRecord, ResultCapacity + 1> records{};
    ResultRecord& operator[](int index) { return records[static_cast<size_t>(index)]; }
    const ResultRecord& operator[](int index) const { return records[static_cast<size_t>(index)]; }
};

inline constexpr int PreScanCapacity = 2000;  // entries 1..2000; slot 0 is never used

struct PreScanEntry {
    float frequencyMHz = 0;
    uint16_t driveValue = 0;
    // The stress level (V) the instrument levelled to for this drive. Files do not keep
    // it: an entry read back takes the level its setup gives at its frequency.
    float levelVolts = 0;
};

struct PreScanTable {
    std::array<PreScanEntry, PreScanCapacity + 1> entries{};
    uint16_t preScanCount = 0;
    bool preScanActive = false;
    // The CDN the drive values were found through, as TestSetup names it.
    std::string cdnname;
    std::string cdnfile;
    PreScanEntry& operator[](int index) { return entries[static_cast<size_t>(index)]; }
    const PreScanEntry& operator[](int index) const { return entries[static_cast<size_t>(index)]; }
};

// The first entry 1..preScanCount with a drive of 0, where the instrument did not level:
// the conventional test does not run over such a table.
inline std::optional<int> UnlevelledEntry(const PreScanTable& table)
{
    for (int i = 1; i <= table.preScanCount && i <= PreScanCapacity; ++i)
        if (table[i].driveValue == 0) return i;
    return std::nullopt;
}

// The per-dwell running extremes of the four EUT channels behind channelMax/channelMin.
struct ChannelTrackers {
    std::array<float, ChannelCount> runningMax{0, 0, 0, 0};
    std::array<float, ChannelCount> runningMin{11.0f, 11.0f, 11.0f, 11.0f};
};

}  // namespace tv82
