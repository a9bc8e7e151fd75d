// The setup block: the 104 lines holding a whole test setup and the four EUT channel
// settings, carried by setup files, results files and pre-scan files alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/EutChannels.h"
#include "records/SetupLimits.h"
#include "records/TestSetup.h"
#include "storage/LineReader.h"

namespace tv82 {

inline constexpr int SetupBlockLineCount = 104;
// The text of the fifth line of each channel's group, which readers skip.
inline constexpr const char* ChannelSpareLine = "Spare";

// Appends the block's 104 lines.
void WriteSetupBlock(std::vector<std::string>& lines, const TestSetup& setup, const EutChannels& ansettings);

// Reads the block's 104 lines at the reader's position into the fields the block
// holds. A value outside the range its field accepts when typed (the limits give the
// lowest frequency and the highest level) is taken as it stands and noted on the
// reader with its line; the setup's validation keeps it from any run. The single
// frequency and the first auto-increase level may also be 0, as a fresh settings file
// leaves them. The block is taken whole or not at all: on a line that does not hold
// what it should (no number, a mode, test type or EUT choice the panel does not offer,
// a CDN file outside the user data folder), FileReadFailure names it and setup and
// ansettings are left as they were.
// Older files without lines 20 to 22 give customstepsize := stepsize, customdwelltime
// := stddwelltime and prescanmode := 0.
void ReadSetupBlockValues(LineReader& in, const SetupLimits& limits, TestSetup& setup,
                          EutChannels& ansettings);

// Text as one line of a file: line breaks become blanks, so no value can add lines.
std::string OneLine(std::string_view text);

// A CDN file name as a setup block may name it: a plain name in the user data folder,
// never a path that leads elsewhere.
bool IsPlainFileName(std::string_view name);

}  // namespace tv82
