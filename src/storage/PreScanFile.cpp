/*
 * Converts pre-scan entries to file lines and back, and judges whether a frequency can belong to
 * the pre-scan. Writing puts the setup block first and then the measured entries; reading takes
 * one line at a time and throws std::range_error when a field does not fit. The span functions
 * start from what the instrument covers and narrow it to the setup's sweep, and OutsidePreScanSpan
 * words the refusal.
 */
#include "storage/PreScanFile.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "records/SetupLimits.h"
#include "storage/CsvField.h"
#include "storage/FileNumbers.h"
#include "storage/SetupBlock.h"
#include "text/NumberText.h"

namespace tv82 {

namespace {

constexpr int FrequencyField = 1;
constexpr int DriveField = 2;
// Half a unit of the third decimal, the precision the setup block holds frequencies in.
constexpr float SweepEndRoundingMHz = 0.0005f;

// n counts from 1, so a line with fewer than n fields is reported as lacking it rather than read
// past its end.
float Field(const std::vector<std::string>& fields, int n, const char* what)
{
    if (static_cast<size_t>(n) > fields.size())
        throw std::range_error(std::string("the line has no ") + what);
    std::optional<float> value = TryCsvNumber(fields[static_cast<size_t>(n) - 1]);
    if (!value) throw std::range_error(std::string("the ") + what + " is not a number");
    return *value;
}

bool Measured(const PreScanEntry& entry)
{
    return entry.frequencyMHz > 0 && entry.driveValue != 0;
}

}  // namespace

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
        if (Measured(table[i])) lines.push_back(PreScanEntryText(table[i]));
    }
    return lines;
}

PreScanEntry ParsePreScanLine(std::string_view line)
{
    std::vector<std::string> fields = SplitCsvLine(line);
    PreScanEntry entry;
    entry.frequencyMHz = Field(fields, FrequencyField, "frequency");
    // The range is checked before the cast to 16 bits, which would otherwise wrap: 65536 would
    // become 0.
    std::optional<int64_t> drive = RoundedWithin(Field(fields, DriveField, "drive value"), 0, UINT16_MAX);
    if (!drive) throw std::range_error("the drive value is outside 0 to 65535");
    entry.driveValue = static_cast<uint16_t>(*drive);
    return entry;
}

PreScanSpan InstrumentSpan(float minfrequency)
{
    return {minfrequency, MaxFrequencyMHz, false};
}

PreScanSpan PreScanSpanOf(const TestSetup& setup, float minfrequency)
{
    PreScanSpan span = InstrumentSpan(minfrequency);
    float low = 0;
    float high = 0;
    if (setup.prescanmode == testmode::Standard) {
        low = setup.startfreq;
        high = setup.endfreq;
    } else if (setup.prescanmode == testmode::Custom) {
        for (int n = 1; n <= CustomEntries; ++n) {
            float f = setup.customtable[static_cast<size_t>(n)].frequency;
            // Rows without a positive frequency are passed over, a NaN among them. Rows of 150, 0,
            // 80 and 230 give a low of 80 and a high of 230.
            if (!(f > 0)) continue;
            low = low > 0 ? std::min(low, f) : f;
            high = std::max(high, f);
        }
    }
    // Without a usable sweep (no custom frequency, a start of 0, an end below the start) this test
    // fails and the instrument's span stands.
    if (low > 0 && high >= low) {
        span.lowMHz = std::max(span.lowMHz, low);
        span.highMHz = std::min(span.highMHz, high);
        span.sweep = true;
    }
    return span;
}

std::optional<std::string> OutsidePreScanSpan(float frequencyMHz, const PreScanSpan& span)
{
    const float rounding = span.sweep ? SweepEndRoundingMHz : 0.0f;
    // A sweep start of 80.1236 is held as 80.124, and an entry at 80.1236 still passes because the
    // lower end is taken as 80.1235. A NaN fails the comparisons and is reported as outside.
    if (frequencyMHz >= span.lowMHz - rounding && frequencyMHz <= span.highMHz + rounding)
        return std::nullopt;
    return "the frequency " + ValueText(frequencyMHz) + " MHz lies outside " +
           (span.sweep ? "the sweep of the file's setup, "
                       : "the frequencies the instrument is tested at, ") +
           ValueText(span.lowMHz) + " to " + ValueText(span.highMHz) + " MHz";
}

}  // namespace tv82
