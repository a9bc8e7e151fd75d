// The pre-scan file: the setup block, then one line per pre-scan entry in use — the
// frequency in the 23-character scientific form, a comma and the drive value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run/EutChannels.h"
#include "run/RunRecords.h"
#include "setup/TestSetup.h"

namespace tv82 {

// The setup block and a line for each entry 1..2000 above 0 MHz, in table order
// (entries at 0 MHz are left out, so a table with gaps loads back compacted).
std::vector<std::string> PreScanFileLines(const TestSetup& setup, const EutChannels& ansettings,
                                          const PreScanTable& table);

std::string PreScanEntryText(const PreScanEntry& entry);

// An entry line read back with the comma-field reader: fields that do not convert
// count as 0. Throws std::range_error, saying why, for a line too long to split or a
// drive value that does not round into 0..65535.
PreScanEntry ParsePreScanLine(std::string_view line);

}  // namespace tv82
