/*
 * Turns a test setup and its channel settings into a fixed sequence of text lines and back. The
 * lines carry no field names, so a value is known only by its position, and the writer and the
 * reader must go through the fields in the same order. Reading takes one line per field through
 * BlockReader, which accepts the value, notes it as out of range, or refuses the file by throwing.
 * The values gather in local copies that replace the caller's records only after the last line, so
 * a refused file changes neither.
 */
#include "storage/SetupBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "records/SetupLimits.h"
#include "storage/FileNumbers.h"
#include "text/FixedPointText.h"
#include "text/NumberText.h"

namespace tv82 {

namespace {

// Held in 64 bits like the limits they are passed as; as default limits they let every int32_t
// through.
constexpr int64_t Int32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();

// The values the byte fields of the block may hold.
constexpr int64_t LowestTestMode = testmode::Standard;
constexpr int64_t HighestTestMode = testmode::Custom;
constexpr int64_t HighestTestType = testtype::Enhanced;
// There is no matching lowest mode because 0 is also accepted here: it stands for a file that does
// not say which mode its pre-scan was taken in.
constexpr int64_t HighestPreScanMode = testmode::Custom;

// Decimals of the block's fixed-point lines.
constexpr int FrequencyDecimals = 3;
// The writer uses these counts for the text and the reader for its rounding allowance, so both
// change together: 2 decimals allow 0.005 beyond a bound.
constexpr int LevelDecimals = 2;
constexpr int StepDecimals = 2;
constexpr int CustomLevelDecimals = 1;

// Turns each line of the block into its field, failing with the line's number.
class BlockReader {
public:
    explicit BlockReader(LineReader& in) : in_(in) {}

    float real()
    {
        std::string line = numberLine();
        std::optional<double> value = LeadingReal(line);
        // fail throws and does not return, so value is known to be set on the next line. The other
        // reads here rely on this too.
        if (!value) in_.fail(QuotedLine(line) + " does not start with a number");
        return single(*value, line);
    }

    // A real its field accepts, written with `decimals` decimals; `what` names the field.
    float real(const FieldRange& range, const std::string& what, int decimals)
    {
        return inRange(real(), range, what, decimals);
    }

    // The value of the line just read, checked against its field's range. A value
    // written with few decimals may have been rounded onto a bound the field excludes
    // (19.96 V written as 20.0): within half a unit of its last decimal of the range,
    // it is taken as the nearest value of the range with its bounds. A value further
    // out is taken as it stands and noted: the validation keeps it from any run.
    float inRange(float value, const FieldRange& range, const std::string& what, int decimals)
    {
        if (range.contains(value)) return value;
        // One decimal gives 0.5 * 0.1 = 0.05. With an upper bound of 19.96, a stored 20.0 is below
        // 20.01 and is taken as 19.96, while 20.1 is noted and kept. With 0 decimals there is no
        // allowance.
        const double rounding = decimals > 0 ? 0.5 * std::pow(10.0, -decimals) : 0.0;
        if (value >= range.low - rounding && value <= range.high + rounding)
            return static_cast<float>(std::clamp<double>(value, range.low, range.high));
        in_.note(OutOfRangeText(what, value, range));
        return value;
    }

    // Limits given as minimum and maximum refuse the file when broken; the overload that takes a
    // FieldRange only notes the value.
    int32_t integer(int64_t minimum = Int32Min, int64_t maximum = Int32Max)
    {
        std::string line = numberLine();
        std::optional<int32_t> value = LeadingInteger(line);
        if (!value) in_.fail(QuotedLine(line) + " does not start with a whole number");
        return within(*value, minimum, maximum);
    }

    // A line that older files do not have: anything but a whole number gives fallback.
    int32_t integerOr(int32_t fallback, int64_t minimum = Int32Min, int64_t maximum = Int32Max)
    {
        // Only a line that is not a whole number gives the fallback; a whole number outside the
        // limits still refuses the file. The end of the file is not checked for, unlike in
        // numberLine.
        std::optional<int32_t> value = WholeInteger(in_.next());
        return value ? within(*value, minimum, maximum) : fallback;
    }

    // The real counterpart of integerOr: a number too large for a float is still refused and not
    // replaced by the fallback.
    float realOr(float fallback)
    {
        std::string line = in_.next();
        std::optional<double> value = WholeReal(line);
        return value ? single(*value, line) : fallback;
    }

    // A whole number checked against its field's range, noted like a real when outside.
    int32_t integer(const FieldRange& range, const std::string& what)
    {
        return checkRange(integer(), range, what);
    }

    // Kept apart from the reading so that a value obtained through integerOr, such as the custom
    // dwell time, can be checked as well.
    int32_t checkRange(int32_t value, const FieldRange& range, const std::string& what)
    {
        if (!range.contains(value)) in_.note(OutOfRangeText(what, value, range));
        return value;
    }

    // A choice the panel selects by its number: one it does not offer refuses the file.
    int32_t choice(const FieldRange& range, const std::string& what)
    {
        int32_t value = integer();
        if (!range.contains(value)) in_.fail(OutOfRangeText(what, value, range));
        return value;
    }

    std::string text() { return in_.next(); }

private:
    std::string numberLine()
    {
        std::string line = in_.next();
        // Tested after the read, so that a file cut short is reported as missing a line and not as
        // holding a line without a number.
        if (in_.pastEnd()) in_.fail("missing, the file ends before it; a number was expected");
        return line;
    }

    // A line may hold a valid double that no float can take: 1e39 is past the largest float, about
    // 3.4e38, and refuses the file.
    float single(double value, const std::string& line)
    {
        std::optional<float> result = ToSingle(value);
        if (!result) in_.fail(QuotedLine(line) + " is too large a number");
        return *result;
    }

    // Both limits are themselves allowed.
    int32_t within(int32_t value, int64_t minimum, int64_t maximum)
    {
        if (value < minimum || value > maximum)
            in_.fail(IntegerText(value) + " is outside " + IntegerText(minimum) + " to " +
                     IntegerText(maximum));
        return value;
    }

    // Shared with the caller, who reads on after the block from the same position and finds the
    // notes there.
    LineReader& in_;
};

std::string Fixed(double value, int width, int decimals)
{
    return FixedPointText(value, width, decimals);
}

}  // namespace

// Each break character is replaced on its own, so a CR LF pair becomes two blanks and the length
// stays the same. A break left in a name would shift every later field by a line.
std::string OneLine(std::string_view text)
{
    std::string line(text);
    for (char& c : line) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return line;
}

// A string_view can hold a zero character in its middle, where a C-style path would end early, so
// such names are refused along with those containing a slash.
bool IsPlainFileName(std::string_view name)
{
    return name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Appends without clearing, so a caller can put its own header lines first. The 104 lines are 24
// single fields, 2 for each custom entry and 5 for each channel; four channels take 20, which
// leaves 60 for 30 entries.
void WriteSetupBlock(std::vector<std::string>& lines, const TestSetup& t, const EutChannels& ansettings)
{
    lines.push_back(Fixed(t.Currentfreq, 8, FrequencyDecimals));
    lines.push_back(Fixed(t.startlevel, 8, LevelDecimals));
    lines.push_back(Fixed(t.endlevel, 8, LevelDecimals));
    lines.push_back(Fixed(t.steplevel, 8, LevelDecimals));
    lines.push_back(IntegerText(t.singledwelltime));
    lines.push_back(Fixed(t.startfreq, 8, FrequencyDecimals));
    lines.push_back(Fixed(t.endfreq, 8, FrequencyDecimals));
    lines.push_back(Fixed(t.stepsize, 8, StepDecimals));
    lines.push_back(IntegerText(t.stddwelltime));
    lines.push_back(Fixed(t.setpoint, 8, LevelDecimals));
    lines.push_back(IntegerText(t.totaltime));
    lines.push_back(IntegerText(t.promptindex));
    lines.push_back(IntegerText(t.statusindex));
    lines.push_back(Fixed(t.singlelevel, 8, LevelDecimals));
    lines.push_back(IntegerText(t.pafaultmode));
    lines.push_back(IntegerText(t.testtype));
    lines.push_back(ScientificText(t.plustol));
    lines.push_back(ScientificText(t.minustol));
    lines.push_back(IntegerText(t.testmode));
    // Not cut to hundredths like stepsize above, so the reader gives this field no rounding
    // allowance.
    lines.push_back(ScientificText(t.customstepsize));
    lines.push_back(IntegerText(t.customdwelltime));
    lines.push_back(IntegerText(t.prescanmode));
    lines.push_back(OneLine(t.cdnname));
    lines.push_back(OneLine(t.cdnfile));
    for (int n = 1; n <= CustomEntries; ++n) {
        const CustomPoint& point = t.customtable[static_cast<size_t>(n)];
        lines.push_back(Fixed(point.frequency, 8, FrequencyDecimals));
        lines.push_back(Fixed(point.level, 8, CustomLevelDecimals));
    }
    for (const EutChannelSettings& channel : ansettings) {
        lines.push_back(OneLine(channel.name));
        lines.push_back(ScientificText(channel.highThreshold));
        lines.push_back(ScientificText(channel.lowThreshold));
        // Colours are held as the signed 32-bit value they are written as.
        lines.push_back(IntegerText(static_cast<int32_t>(channel.colour)));
        lines.push_back(ChannelSpareLine);
    }
}

// Each read call takes the next line, so the order of the statements is the order of the file;
// moving one would give its line to another field.
void ReadSetupBlockValues(LineReader& in, const SetupLimits& limits, TestSetup& setup,
                          EutChannels& ansettings)
{
    // Starting from the caller's values keeps the fields the block does not carry, such as
    // modulation, unchanged when the copy is handed back.
    TestSetup t = setup;
    EutChannels channels = ansettings;
    BlockReader read(in);
    const FieldRange autoLevel = fieldrange::StoredAutoLevel(limits);

    t.Currentfreq = read.real();
    if (t.Currentfreq != 0)
        t.Currentfreq = read.inRange(t.Currentfreq, fieldrange::SingleFrequency(limits),
                                     "the single frequency", FrequencyDecimals);
    t.startlevel = read.real(autoLevel, "the start level", LevelDecimals);
    t.endlevel = read.real(autoLevel, "the end level", LevelDecimals);
    t.steplevel = read.real(autoLevel, "the level step", LevelDecimals);
    t.singledwelltime = read.integer(fieldrange::SingleDwell(), "the single dwell time");
    t.startfreq = read.real(fieldrange::SweepFrequency(limits), "the start frequency", FrequencyDecimals);
    t.endfreq = read.real(fieldrange::SweepFrequency(limits), "the finish frequency", FrequencyDecimals);
    t.stepsize = read.real(fieldrange::StepPercent(), "the step", StepDecimals);
    t.stddwelltime = read.integer(fieldrange::Dwell(), "the dwell time");
    t.setpoint = read.real(fieldrange::SweepLevel(limits), "the stress level", LevelDecimals);
    t.totaltime = read.integer();
    t.promptindex = read.choice(fieldrange::EutChoice(), "the EUT Prompt choice");
    t.statusindex = read.choice(fieldrange::EutChoice(), "the EUT Status choice");
    t.singlelevel = read.real(fieldrange::SingleLevel(limits), "the single level", LevelDecimals);
    t.pafaultmode = read.integer();
    // The limits are applied before the value is narrowed to a byte; without them 256 would become
    // 0 and pass for a valid type. The same holds for the two modes below.
    t.testtype = static_cast<uint8_t>(read.integerOr(testtype::Conventional, 0, HighestTestType));
    t.plustol = read.real();
    t.minustol = read.real();
    t.testmode = static_cast<uint8_t>(read.integer(LowestTestMode, HighestTestMode));
    // Falls back on the stepsize read earlier, so it has to come after it. If that step was itself
    // out of range and is used here, it is noted a second time as the custom step.
    t.customstepsize = read.inRange(read.realOr(t.stepsize), fieldrange::StepPercent(), "the custom step", 0);
    t.customdwelltime = read.integerOr(t.stddwelltime);
    read.checkRange(t.customdwelltime, fieldrange::Dwell(), "the custom dwell time");
    t.prescanmode = static_cast<uint8_t>(read.integerOr(0, 0, HighestPreScanMode));
    t.cdnname = read.text();
    t.cdnfile = read.text();
    // Checked only for an Enhanced test, the one case in which ReadSetupBlock goes on to load the
    // file named here.
    if (t.testtype == testtype::Enhanced && !IsPlainFileName(t.cdnfile))
        in.fail(QuotedLine(t.cdnfile) + " is not the name of a file in the user data folder");
    for (int n = 1; n <= CustomEntries; ++n) {
        CustomPoint& point = t.customtable[static_cast<size_t>(n)];
        const std::string entry = "custom entry " + std::to_string(n);
        point.frequency = read.real();
        // A frequency of 0 skips the range check, but the level of that entry is still read and
        // checked, as its line is there either way.
        if (point.frequency != 0)
            point.frequency = read.inRange(point.frequency, fieldrange::CustomFrequency(limits),
                                           "the frequency of " + entry, FrequencyDecimals);
        point.level =
            read.real(fieldrange::CustomLevel(limits), "the level of " + entry, CustomLevelDecimals);
    }
    for (EutChannelSettings& channel : channels) {
        channel.name = read.text();
        channel.highThreshold = read.real();
        channel.lowThreshold = read.real();
        // The colour was written as a signed number and goes back to the same 32 bits: -1 becomes
        // 4294967295.
        channel.colour = static_cast<uint32_t>(read.integer());
        // Uses up the spare line whatever it holds; otherwise the next channel would take it as
        // its name.
        read.text();
    }

    // No line is read after this point, so the setup and the channels change together or not at
    // all.
    setup = std::move(t);
    ansettings = std::move(channels);
}

}  // namespace tv82
