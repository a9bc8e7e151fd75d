// The profile reader. Keys:
//   device.N = KIND [serial=TEXT] [fails=serial,config,ports]   N = 0..20; KIND is
//       instrument, alder, birch, cedar, damson, elder, fennel, none, or a port value
//   version = MAJOR.MINOR                 calibrated = yes|no
//   calibration.frequencies = F1, F2, F3, F4, F5   (MHz, ascending)
//   amplifier.drive_per_volt, amplifier.rolloff_mhz, amplifier.max_drive,
//   detector.per_volt, cdn.feedback_per_volt, cdn.compression_volts, levelling_ms, settle_ms,
//   pa_fault_after_s
//   status_reports = yes|no               drive_with_measurement = yes|no
//   eut.rest = A, B, C, D (volts)         eut.channels = ABCD | none
//   eut.fail = CHANNEL FROM_MHZ TO_MHZ VOLTS | none   (the first replaces the default band)
//   eut.transient = CHANNEL FROM_MHZ TO_MHZ VOLTS AFTER_MS FOR_MS | none   (each adds one)
//   eut.fail_above_volts, eut.noise_volts, eut.seed
//   fault.short_writes, fault.failed_reads, fault.garbage_reads, fault.split_reads = N, N, ...
//   fault.seed
//   frame_log = PATH                      (every write the instrument takes, appended)
#include "usbi2cio/ProfileParser.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <utility>

namespace usbi2cio {

namespace {

using Error = std::string;  // empty: the value was taken

// The state handed from line to line while a profile is read. The profile starts as the default
// one, and each accepted line overwrites or adds to part of it, so a key that is not mentioned
// keeps its default.
struct ParseState {
    SimProfile profile = DefaultProfile();
    // Set by the first eut.fail line that is accepted. Until then failBands still holds the
    // default band, which that first line must remove; later lines add to the list instead.
    bool failBandsListed = false;
};

// Strips blanks from both ends. The result is a view into the caller's text, so that text must
// outlive it. Taking '\r' as blank lets files with CRLF line ends parse the same as those with LF.
std::string_view Trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Splits at runs of spaces, tabs and commas, so "1, 2,,3" gives the three words "1", "2" and "3".
// An empty word is never returned, which means a missing value between two commas shows up only as
// a lower count; callers with fixed fields check that count. The words are views into the
// argument.
std::vector<std::string_view> Words(std::string_view s)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        const auto separator = [](char c) { return c == ' ' || c == '\t' || c == ','; };
        while (i < s.size() && separator(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !separator(s[i])) ++i;
        // The word is empty when only separators were left at the end of the text.
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

std::string Quoted(std::string_view s)
{
    return "\"" + std::string(s) + "\"";
}

// Reads a decimal number with std::from_chars, which ignores the locale and accepts neither
// leading blanks nor a plus sign. Both limits are inclusive. The output is written only on
// success, so a refused value leaves the caller's variable as it was.
Error ParseReal(std::string_view text, double min, double max, double& out)
{
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text, or "12abc" would pass as 12. from_chars also
    // accepts "inf" and "nan", and isfinite turns those away; a NaN would otherwise slip through
    // the range test below, since both of its comparisons are false.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return Quoted(text) + " is not a number";
    }
    if (value < min || value > max) {
        std::ostringstream message;
        message << Quoted(text) << " is outside " << min << " .. " << max;
        return message.str();
    }
    out = value;
    return {};
}

// Reads an unsigned number, decimal or with a 0x prefix: "0x2B" and "43" both give 43. A minus
// sign is refused, because from_chars takes none for unsigned types. The output is written only on
// success.
Error ParseWhole(std::string_view text, uint64_t max, uint64_t& out)
{
    int base = 10;
    // A bare "0x" is too short for this branch and fails below as a decimal number, where parsing
    // stops at the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // A number too large for 64 bits sets ec and is reported here; one that fits but exceeds the
    // caller's limit is reported below.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return Quoted(text) + " is not a whole number";
    }
    if (value > max) return Quoted(text) + " is more than " + std::to_string(max);
    out = value;
    return {};
}

// Spellings are matched exactly and in lower case, so "Yes" is refused. The flag keeps its value
// on an error, which lets YesNo pass the profile's own field straight in.
Error ParseYesNo(std::string_view text, bool& out)
{
    if (text == "yes" || text == "on" || text == "true" || text == "1") {
        out = true;
    } else if (text == "no" || text == "off" || text == "false" || text == "0") {
        out = false;
    } else {
        return Quoted(text) + " is not yes or no";
    }
    return {};
}

// Turns one capital letter into an index: 'A' gives 0 and 'D' gives 3.
Error ParseChannel(std::string_view text, int& out)
{
    if (text.size() != 1 || text[0] < 'A' || text[0] > 'D') return Quoted(text) + " is not a channel A..D";
    out = text[0] - 'A';
    return {};
}

// A handler reads one value into the state.
using Handler = std::function<Error(std::string_view value, ParseState& state)>;

// Builds a handler for one real-valued setting. The field argument picks the member out of
// whichever profile is being filled, so the shared handler table holds no reference to a
// particular profile. The returned lambda copies the limits and the selector, as it outlives this
// call.
Handler Real(double min, double max, std::function<double&(SimProfile&)> field)
{
    return [=](std::string_view value, ParseState& state) {
        double parsed = 0.0;
        Error error = ParseReal(value, min, max, parsed);
        if (error.empty()) field(state.profile) = parsed;
        return error;
    };
}

Handler YesNo(std::function<bool&(SimProfile&)> field)
{
    return [=](std::string_view value, ParseState& state) { return ParseYesNo(value, field(state.profile)); };
}

// The limit is the largest uint32_t, which makes the narrowing cast below lossless.
Handler Seed(std::function<uint32_t&(SimProfile&)> field)
{
    return [=](std::string_view value, ParseState& state) {
        uint64_t parsed = 0;
        Error error = ParseWhole(value, std::numeric_limits<uint32_t>::max(), parsed);
        if (error.empty()) field(state.profile) = static_cast<uint32_t>(parsed);
        return error;
    };
}

// Builds a handler for a list of transfer numbers. Each accepted line replaces the whole set for
// its key rather than adding to it, and a number given twice counts once.
Handler TransferNumbers(std::function<std::set<uint64_t>&(SimProfile&)> field)
{
    return [=](std::string_view value, ParseState& state) -> Error {
        // Collected apart from the profile, so that one bad number leaves the earlier set in
        // place.
        std::set<uint64_t> numbers;
        for (std::string_view word : Words(value)) {
            uint64_t n = 0;
            Error error = ParseWhole(word, std::numeric_limits<uint32_t>::max(), n);
            if (!error.empty()) return error;
            if (n == 0) return "transfers are counted from 1";
            numbers.insert(n);
        }
        field(state.profile) = std::move(numbers);
        return {};
    };
}

// Splits at the first dot, so "2.4" gives 2 and 4, while "2.4.1" fails because "4.1" is not a
// whole number. Both halves are parsed before either is stored, which keeps a bad line from
// changing half the version.
Error ParseVersion(std::string_view value, ParseState& state)
{
    const size_t dot = value.find('.');
    uint64_t major = 0;
    uint64_t minor = 0;
    if (dot == std::string_view::npos || !ParseWhole(value.substr(0, dot), 255, major).empty() ||
        !ParseWhole(value.substr(dot + 1), 255, minor).empty()) {
        return Quoted(value) + " is not MAJOR.MINOR (0..255 each)";
    }
    state.profile.instrument.versionMajor = static_cast<uint8_t>(major);
    state.profile.instrument.versionMinor = static_cast<uint8_t>(minor);
    return {};
}

// Takes exactly CalibrationColumns frequencies from 0 to BandZeroTopMHz and stores them together
// once all have passed.
Error ParseCalibrationFrequencies(std::string_view value, ParseState& state)
{
    const std::vector<std::string_view> words = Words(value);
    if (words.size() != CalibrationColumns) return "five frequencies are needed";
    std::array<double, CalibrationColumns> columns{};
    for (size_t k = 0; k < CalibrationColumns; ++k) {
        Error error = ParseReal(words[k], 0.0, BandZeroTopMHz, columns[k]);
        if (!error.empty()) return error;
        // Equal neighbours are refused too: the order is strictly ascending.
        if (k > 0 && columns[k] <= columns[k - 1]) return "frequencies must ascend";
    }
    state.profile.instrument.calibrationMHz = columns;
    return {};
}

// Needs one voltage per channel in the order A to D. They are stored only when all four are valid.
Error ParseRest(std::string_view value, ParseState& state)
{
    const std::vector<std::string_view> words = Words(value);
    if (words.size() != EutChannels) return "four voltages (A, B, C, D) are needed";
    std::array<double, EutChannels> rest{};
    for (int c = 0; c < EutChannels; ++c) {
        Error error = ParseReal(words[c], 0.0, ChannelVoltsFullScale, rest[c]);
        if (!error.empty()) return error;
    }
    state.profile.eut.restVolts = rest;
    return {};
}

// Lists the connected channels as letters with nothing between them: "AC" connects A and C and
// leaves B and D off. A space or comma is refused as a bad channel. The line replaces the earlier
// choice as a whole, and a repeated letter has no further effect.
Error ParseChannels(std::string_view value, ParseState& state)
{
    std::array<bool, EutChannels> connected{};
    if (value != "none") {
        for (char letter : value) {
            int channel = 0;
            Error error = ParseChannel(std::string_view(&letter, 1), channel);
            if (!error.empty()) return error;
            connected[channel] = true;
        }
    }
    state.profile.eut.connected = connected;
    return {};
}

// Adds one failure band, or empties the list with "none". A "none" also counts as a listing, so
// bands on later lines are added to the empty list.
Error ParseFailBand(std::string_view value, ParseState& state)
{
    std::vector<EutFailBand>& bands = state.profile.eut.failBands;
    if (value == "none") {
        bands.clear();
        state.failBandsListed = true;
        return {};
    }
    const std::vector<std::string_view> words = Words(value);
    if (words.size() != 4) return "expected CHANNEL FROM_MHZ TO_MHZ VOLTS";
    EutFailBand band;
    // The elements of a braced list are evaluated from left to right, so all four fields are
    // parsed first and the leftmost error is the one reported.
    for (Error error : {ParseChannel(words[0], band.channel), ParseReal(words[1], 0.0, 1000.0, band.fromMHz),
                        ParseReal(words[2], 0.0, 1000.0, band.toMHz),
                        ParseReal(words[3], 0.0, ChannelVoltsFullScale, band.volts)}) {
        if (!error.empty()) return error;
    }
    // A band of a single frequency, with equal ends, is allowed.
    if (band.toMHz < band.fromMHz) return "the band ends below its start";
    // This comes after the checks, so a malformed line does not cost the profile its default band.
    if (!state.failBandsListed) bands.clear();
    state.failBandsListed = true;
    bands.push_back(band);
    return {};
}

// Works like ParseFailBand but needs no flag, since accepted lines simply add to what is there.
// "none" drops the transients listed so far; lines after it can add new ones. Both times are in
// milliseconds, up to one hour (3600000).
Error ParseTransient(std::string_view value, ParseState& state)
{
    std::vector<EutTransient>& transients = state.profile.eut.transients;
    if (value == "none") {
        transients.clear();
        return {};
    }
    const std::vector<std::string_view> words = Words(value);
    if (words.size() != 6) return "expected CHANNEL FROM_MHZ TO_MHZ VOLTS AFTER_MS FOR_MS";
    EutTransient upset;
    for (Error error :
         {ParseChannel(words[0], upset.channel), ParseReal(words[1], 0.0, 1000.0, upset.fromMHz),
          ParseReal(words[2], 0.0, 1000.0, upset.toMHz),
          ParseReal(words[3], 0.0, ChannelVoltsFullScale, upset.volts),
          ParseReal(words[4], 0.0, 3600000.0, upset.afterMs),
          ParseReal(words[5], 0.0, 3600000.0, upset.forMs)}) {
        if (!error.empty()) return error;
    }
    if (upset.toMHz < upset.fromMHz) return "the band ends below its start";
    transients.push_back(upset);
    return {};
}

// The table from key to handler, built on the first call and shared by later ones. The std::less<>
// comparator lets ParseLine look up a string_view without making a std::string. Keys are
// case-sensitive. device.N is not here, because its key carries an instance number.
const std::map<std::string, Handler, std::less<>>& Handlers()
{
    using P = SimProfile;
    static const std::map<std::string, Handler, std::less<>> handlers{
        {"version", ParseVersion},
        {"calibrated", YesNo([](P& p) -> bool& { return p.instrument.calibrated; })},
        {"calibration.frequencies", ParseCalibrationFrequencies},
        {"amplifier.drive_per_volt",
         Real(1e-3, 1e4, [](P& p) -> double& { return p.instrument.drivePerVolt; })},
        {"amplifier.rolloff_mhz", Real(1e-3, 1e6, [](P& p) -> double& { return p.instrument.rolloffMHz; })},
        {"amplifier.max_drive",
         [](std::string_view value, ParseState& state) {
             // Parsed by hand rather than through Real, because the field is a 16-bit whole number
             // and zero is refused.
             uint64_t drive = 0;
             Error error = ParseWhole(value, 65535, drive);
             if (error.empty() && drive == 0) error = "the amplifier needs some drive";
             if (error.empty()) state.profile.instrument.maxDrive = static_cast<uint16_t>(drive);
             return error;
         }},
        {"detector.per_volt", Real(1e-3, 1e5, [](P& p) -> double& { return p.instrument.detectorPerVolt; })},
        {"cdn.feedback_per_volt",
         Real(1e-3, 10.0, [](P& p) -> double& { return p.instrument.feedbackPerVolt; })},
        {"cdn.compression_volts",
         Real(0.0, 1e6, [](P& p) -> double& { return p.instrument.cdnCompressionVolts; })},
        {"levelling_ms", Real(0.0, 600000.0, [](P& p) -> double& { return p.instrument.levellingMs; })},
        {"settle_ms", Real(0.0, 600000.0, [](P& p) -> double& { return p.instrument.settleMs; })},
        {"pa_fault_after_s", Real(0.0, 1e6, [](P& p) -> double& { return p.instrument.paFaultAfterS; })},
        {"status_reports", YesNo([](P& p) -> bool& { return p.instrument.statusReports; })},
        {"drive_with_measurement", YesNo([](P& p) -> bool& { return p.instrument.driveWithMeasurement; })},
        {"eut.rest", ParseRest},
        {"eut.channels", ParseChannels},
        {"eut.fail", ParseFailBand},
        {"eut.transient", ParseTransient},
        {"eut.fail_above_volts", Real(0.0, 1000.0, [](P& p) -> double& { return p.eut.failAboveVolts; })},
        {"eut.noise_volts",
         Real(0.0, ChannelVoltsFullScale, [](P& p) -> double& { return p.eut.noiseVolts; })},
        {"eut.seed", Seed([](P& p) -> uint32_t& { return p.eut.seed; })},
        {"fault.short_writes",
         TransferNumbers([](P& p) -> std::set<uint64_t>& { return p.faults.shortWrites; })},
        {"fault.failed_reads",
         TransferNumbers([](P& p) -> std::set<uint64_t>& { return p.faults.failedReads; })},
        {"fault.garbage_reads",
         TransferNumbers([](P& p) -> std::set<uint64_t>& { return p.faults.garbageReads; })},
        {"fault.split_reads",
         TransferNumbers([](P& p) -> std::set<uint64_t>& { return p.faults.splitReads; })},
        {"fault.seed", Seed([](P& p) -> uint32_t& { return p.faults.seed; })},
        {"frame_log",
         [](std::string_view value, ParseState& state) {
             // The value is not split into words, so the path may contain spaces.
             state.profile.frameLog = std::string(value);
             return Error();
         }},
    };
    return handlers;
}

// Port values for the named kinds; the low two bits are set where the identity allows,
// as real ports often read.
const std::map<std::string, uint32_t, std::less<>>& DeviceKinds()
{
    // The added low bits do not change the identity: birch is 4 | 1 = 5, and 5 & 0xFC is 4 again.
    static const std::map<std::string, uint32_t, std::less<>> kinds{
        {"alder", IdentityAlder | 0x03},     {"birch", IdentityBirch | 0x01}, {"cedar", IdentityCedar},
        {"damson", IdentityDamson},          {"elder", IdentityElder | 0x02}, {"fennel", IdentityFennel},
        {"instrument", InstrumentPortValue},
    };
    return kinds;
}

// Describes the device at one instance, either by a named kind or by a raw port value, followed by
// optional serial= and fails= words. The DeviceSpec is built apart and stored at the end, so an
// error anywhere in the line leaves the instance as it was.
Error ParseDevice(std::string_view instanceText, std::string_view value, ParseState& state)
{
    uint64_t instance = 0;
    if (!ParseWhole(instanceText, InstanceCount - 1, instance).empty()) {
        return "device instances are 0.." + std::to_string(InstanceCount - 1);
    }
    const std::vector<std::string_view> words = Words(value);
    if (words.empty()) return "a device kind or port value is needed";
    if (words[0] == "none") {
        if (words.size() > 1) return "nothing may follow none";
        // This is how a profile removes the default instrument at instance 0. Erasing an instance
        // that has no device does nothing.
        state.profile.devices.erase(static_cast<int>(instance));
        return {};
    }
    DeviceSpec device;
    if (auto kind = DeviceKinds().find(words[0]); kind != DeviceKinds().end()) {
        device.portValue = kind->second;
    } else {
        uint64_t port = 0;
        if (!ParseWhole(words[0], std::numeric_limits<uint32_t>::max(), port).empty()) {
            return Quoted(words[0]) + " is neither a device kind nor a port value";
        }
        device.portValue = static_cast<uint32_t>(port);
    }
    // A DeviceSpec starts with the instrument's serial ID, so other devices get one made from
    // their instance and identity. The leading 1000000 keeps the zeros and substr drops its 1:
    // birch at instance 3 gives 1003004, then "SIM003004", which fills the nine characters
    // exactly.
    if (!device.isInstrument()) {
        const uint64_t number = 1000000 + instance * 1000 + (device.portValue & IdentityMask);
        device.serialId = "SIM" + std::to_string(number).substr(1);
    }
    // "serial=" and "fails=" may stand in either order; the serial may not hold separators.
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word.starts_with("serial=")) {
            const std::string_view serial = word.substr(7);
            if (serial.empty() || serial.size() > SerialIdBytes) return "a serial ID has 1 to 9 characters";
            device.serialId = std::string(serial);
        } else if (word.starts_with("fails=")) {
            // The list after "fails=" was split at its commas; the rest follows as words.
            std::vector<std::string_view> failures;
            if (word.size() > 6) failures.push_back(word.substr(6));
            // Words that follow belong to the list until one contains '=', which starts the next
            // option. Advancing i here keeps the outer loop from seeing them again. For
            // "fails=serial,config serial=X1" this takes "config" and stops at "serial=X1".
            while (i + 1 < words.size() && words[i + 1].find('=') == std::string_view::npos) {
                failures.push_back(words[++i]);
            }
            if (failures.empty()) return "fails= needs serial, config or ports";
            for (std::string_view failure : failures) {
                if (failure == "serial") {
                    device.serialFails = true;
                } else if (failure == "config") {
                    device.configFails = true;
                } else if (failure == "ports") {
                    device.portsFail = true;
                } else {
                    return Quoted(failure) + " is not serial, config or ports";
                }
            }
        } else {
            return "unexpected " + Quoted(word) + " (serial=TEXT or fails=LIST may follow the kind)";
        }
    }
    // Replaces any earlier device at this instance completely; options from a previous line are
    // not carried over.
    state.profile.devices[static_cast<int>(instance)] = device;
    return {};
}

// Splits at the first '=' only, so the value may contain more of them, as "serial=" and "fails="
// do. Every refusal comes back as text without a line number, which ParseProfile adds.
Error ParseLine(std::string_view line, ParseState& state)
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return "expected \"key = value\"";
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    if (key.empty()) return "the key is missing";
    if (value.empty()) return "the value of " + Quoted(key) + " is missing";
    // Tested ahead of the table lookup, since the instance is part of the key: "device.3" passes
    // "3" on.
    if (key.starts_with("device.")) return ParseDevice(key.substr(7), value, state);
    const auto handler = Handlers().find(key);
    if (handler == Handlers().end()) return "unknown key " + Quoted(key);
    return handler->second(value, state);
}

}  // namespace

// Walks the text line by line and appends one message per bad line to errors, without clearing
// what the caller already has there. Lines apply in order, so for a key with a single value the
// last valid line wins.
SimProfile ParseProfile(std::string_view text, std::vector<std::string>& errors)
{
    ParseState state;
    size_t lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the reported number matches the
        // one in an editor.
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // The last line may lack a newline; the remaining text is then removed whole, which ends
        // the loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // The cut is made at the first '#' wherever it stands, so no value can contain one, not
        // even a path.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        Error error = ParseLine(line, state);
        if (!error.empty()) errors.push_back("line " + std::to_string(lineNumber) + ": " + error);
    }
    // The profile is a member of a local, which a plain return would copy; the move avoids that.
    return std::move(state.profile);
}

SimProfile LoadProfile(const std::string& path, std::vector<std::string>& errors)
{
    const std::string unreadable = "cannot read the simulation profile " + path + "; using the defaults";
    std::error_code notFile;
    std::ifstream file;
    // The check keeps directories and pipes from being opened. With the error_code overload, a
    // missing path gives false instead of an exception.
    if (std::filesystem::is_regular_file(path, notFile)) file.open(path, std::ios::binary);
    if (!file.is_open()) {
        errors.push_back(unreadable);
        return DefaultProfile();
    }
    std::string text;
    try {
        // Opening can succeed and reading still fail, and the stream buffer may report that by
        // throwing. The defaults are then used rather than a profile built from part of the text.
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        errors.push_back(unreadable);
        return DefaultProfile();
    }
    // Kept apart so that the path is put only before this file's messages, not before those
    // already in errors.
    std::vector<std::string> lineErrors;
    SimProfile profile = ParseProfile(text, lineErrors);
    for (const std::string& error : lineErrors) errors.push_back(path + ": " + error);
    return profile;
}

}  // namespace usbi2cio
