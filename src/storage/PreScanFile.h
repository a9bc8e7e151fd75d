// The pre-scan file: the setup block, then one line per pre-scan entry in use — the
// frequency in the 23-character scientific form, a comma and the drive value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/EutChannels.h"
#include "records/RunRecords.h"
#include "records/TestSetup.h"

namespace tv82 {

// The setup block and a line for each entry 1..2000 that was measured, in table order:
// entries at 0 MHz and entries with a drive of 0 (the instrument never levelled there)
// are left out, so a table with gaps loads back compacted.
std::vector<std::string> PreScanFileLines(const TestSetup& setup, const EutChannels& ansettings,
                                          const PreScanTable& table);

std::string PreScanEntryText(const PreScanEntry& entry);

// An entry line read back with the comma-field reader. Throws std::range_error, saying
// why, for a line too long to split, a frequency or drive field that is not a number,
// and a drive value that does not round into 0..65535. A drive of 0 is where a pre-scan
// ended without levelling: it is read, and the conventional TEST refuses it.
PreScanEntry ParsePreScanLine(std::string_view line);

// Frequencies an entry may hold, MHz.
struct PreScanSpan {
    float lowMHz;
    float highMHz;
    bool sweep;  // the span is the sweep's, not only the instrument's
};
// Those the instrument is tested at: minfrequency to 500.
PreScanSpan InstrumentSpan(float minfrequency);
// Of those, the sweep of the mode the pre-scan ran in (prescanmode: Standard start to
// finish, Custom the table's lowest to highest).
PreScanSpan PreScanSpanOf(const TestSetup& setup, float minfrequency);

// Why an entry's frequency cannot belong to a pre-scan of the span; nullopt when it can.
// The setup block holds its sweep to three decimals, so the sweep's ends are taken to
// half a unit of the third decimal.
std::optional<std::string> OutsidePreScanSpan(float frequencyMHz, const PreScanSpan& span);

}  // namespace tv82
