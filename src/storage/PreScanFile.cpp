#include "storage/PreScanFile.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "storage/CsvField.h"
#include "storage/FileNumbers.h"
#include "storage/NumberText.h"
#include "storage/SetupBlock.h"

namespace tv82 {

std::string PreScanEntryText(const PreScanEntry& entry)
{
    return ScientificText(entry.frequencyMHz) + "," + IntegerText(entry.driveValue);
}

std::vector<std::string> PreScanFileLines(const TestSetup& setup, const EutChannels& ansettings,
                                          const PreScanTable& table)
{
    std::vector<std::string> lines;
    WriteSetupBlock(lines, setup, ansettings);
    for (int i = 1; i <= PreScanCapacity; ++i) {
        if (table[i].frequencyMHz > 0) lines.push_back(PreScanEntryText(table[i]));
    }
    return lines;
}

PreScanEntry ParsePreScanLine(std::string_view line)
{
    PreScanEntry entry;
    entry.frequencyMHz = CsvField(line, 1);
    std::optional<int64_t> drive = RoundedWithin(CsvField(line, 2), 0, UINT16_MAX);
    if (!drive) throw std::range_error("the drive value is outside 0 to 65535");
    entry.driveValue = static_cast<uint16_t>(*drive);
    return entry;
}

}  // namespace tv82
