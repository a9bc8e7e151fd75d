// Reading the settings file into the program's records.
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "records/SetupLimits.h"
#include "storage/ProfileFile.h"
#include "storage/SettingsFile.h"
#include "storage/SettingsKeys.h"
#include "storage/TextFile.h"
#include "text/NumberText.h"
#include "text/Windows1252.h"

namespace tv82 {

namespace {

namespace key = settingskey;
namespace fallback = settingsdefault;

// These are the default bounds of integer(): a call that gives none accepts every value an int32_t
// can hold.
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t Int32Min = std::numeric_limits<int32_t>::min();

// Reads one key at a time, turning text into the key's type. Text that does not parse
// gives the default silently; a value outside what the field can hold is refused.
class KeyReader {
public:
    // Keeps references to the file and the operator, so both must outlive the reader. The path
    // serves only to name the file in warnings.
    KeyReader(const ProfileFile& file, std::string filePath, Operator& operatorBox)
        : file_(file), filePath_(std::move(filePath)), operator_(operatorBox)
    {
    }

    // Both bounds are included. With 0 to 255, the text "300" brings a warning and the default,
    // "255" is taken, and a missing key or text that is no number gives the default without a
    // word.
    int32_t integer(const std::string& name, int32_t defaultValue, int64_t minimum = Int32Min,
                    int64_t maximum = Int32Max)
    {
        std::optional<std::string> text = file_.read(key::Section, name);
        if (!text) return defaultValue;
        std::optional<int32_t> value = ParseInteger(*text);
        if (!value) return defaultValue;
        if (*value < minimum || *value > maximum) {
            refuse(name, *text);
            return defaultValue;
        }
        return *value;
    }

    // A value the setup panel would accept: anything else is refused like a value its
    // field cannot hold.
    int32_t integer(const std::string& name, int32_t defaultValue, const FieldRange& range)
    {
        std::optional<std::string> text = file_.read(key::Section, name);
        if (!text) return defaultValue;
        std::optional<int32_t> value = ParseInteger(*text);
        if (!value) return defaultValue;
        if (!range.contains(*value)) {
            refuse(name, *text);
            return defaultValue;
        }
        return *value;
    }

    // Checks what the plain real() below returns. The text is read here as well because the
    // warning quotes it as it stands in the file. `zeroAllowed` lets 0 through where it means
    // "none set", even if the range excludes it.
    float real(const std::string& name, float defaultValue, const FieldRange& range, bool zeroAllowed = false)
    {
        std::optional<std::string> text = file_.read(key::Section, name);
        if (!text) return defaultValue;
        float value = real(name, defaultValue);
        // The default passes before the range is looked at. The inner real() returns it after
        // silent or already reported failures, so a second warning is avoided; it also means a
        // default outside the range is accepted.
        if (value == defaultValue || (zeroAllowed && value == 0) || range.contains(value)) return value;
        refuse(name, *text);
        return defaultValue;
    }

    uint32_t colourValue(const std::string& name, uint32_t defaultValue)
    {
        // The minimum of 0 keeps a negative number from turning into a huge unsigned one. The
        // upper bound stays that of int32_t, well above the largest colour, 16777215.
        return static_cast<uint32_t>(integer(name, static_cast<int32_t>(defaultValue), 0));
    }

    // Has no range: the thresholds and tolerances are read through it directly. The text is parsed
    // as a double and then narrowed, which tells text that is no number (silent default) from a
    // number too large for a float (warning and default).
    float real(const std::string& name, float defaultValue)
    {
        std::optional<std::string> text = file_.read(key::Section, name);
        if (!text) return defaultValue;
        std::optional<double> value = ParseDecimal(*text);
        if (!value) return defaultValue;
        std::optional<float> single = ToSingle(*value);
        if (!single) {
            refuse(name, *text);
            return defaultValue;
        }
        return *single;
    }

    // The text is returned as the file holds it, in Windows-1252; only refuse() converts it, for
    // its message.
    std::string text(const std::string& name, const std::string& defaultValue)
    {
        return file_.read(key::Section, name).value_or(defaultValue);
    }

    // A working folder: an absolute path ending with "/". A missing or empty value gives
    // the default; a relative one is refused, as it would land wherever the program
    // happened to be started.
    std::string folder(const std::string& name, const std::string& defaultValue)
    {
        // Reading with an empty default makes a missing key and an empty value the same case. It
        // must be dealt with before front() and back(), which need at least one character.
        std::string value = text(name, "");
        if (value.empty()) return defaultValue;
        if (value.front() != '/') {
            refuse(name, value);
            return defaultValue;
        }
        // "/data/results" becomes "/data/results/"; a path that already ends so is left alone.
        if (value.back() != '/') value += '/';
        return value;
    }

private:
    // Only tells the operator; the caller has to return the default itself.
    void refuse(const std::string& name, const std::string& text)
    {
        operator_.warning("The setting \"" + name + "\" in \"" + filePath_ + "\" holds \"" +
                          Windows1252ToUtf8(text) + "\", which it cannot take. Its default is used.");
    }

    const ProfileFile& file_;
    std::string filePath_;
    Operator& operator_;
};

// Packs the entries in use into slots 1 to count, leaving no gaps; slot 0 is not filled. Every
// number up to the capacity is tried, since an unused entry does not end the list. Slots above the
// count keep what they held, so count has to be respected.
void ReadStandardCdnList(KeyReader& reader, CdnList& list)
{
    list.count = 0;
    for (int n = 1; n <= CdnListCapacity; ++n) {
        std::string name = reader.text(key::Numbered(key::stdfilename, n), "");
        if (name.size() <= fallback::stdfilenameLongestUnused) continue;
        // The slot follows the count, not n: with entries 1 and 3 in use, entry 3 lands in slot 2.
        // As count is below n here, the slot number never exceeds CdnListCapacity.
        filetype& slot = list.slots[static_cast<size_t>(list.count + 1)];
        slot.name = name;
        slot.serial = reader.text(key::Numbered(key::stdserial, n), fallback::stdserial);
        slot.maximumFrequencyMHz = reader.real(key::Numbered(key::stdmaxfreq, n), fallback::stdmaxfreq);
        slot.minimumFrequencyMHz = reader.real(key::Numbered(key::stdminfreq, n), fallback::stdminfreq);
        ++list.count;
    }
}

// The test parameters go through the ranges the setup panel checks typed values against.
void ReadTestSetup(KeyReader& reader, const SetupLimits& limits, TestSetup& setup)
{
    const FieldRange autoLevel = fieldrange::StoredAutoLevel(limits);
    // A single frequency of 0 is what the program holds before any is set.
    setup.Currentfreq =
        reader.real(key::Currentfreq, fallback::Currentfreq, fieldrange::SingleFrequency(limits), true);
    setup.startlevel = reader.real(key::startlevel, fallback::startlevel, autoLevel);
    setup.endlevel = reader.real(key::endlevel, fallback::endlevel, autoLevel);
    setup.steplevel = reader.real(key::steplevel, fallback::steplevel, autoLevel);
    setup.singledwelltime =
        reader.integer(key::singledwelltime, fallback::singledwelltime, fieldrange::SingleDwell());
    setup.startfreq = reader.real(key::startfreq, fallback::startfreq, fieldrange::SweepFrequency(limits));
    setup.endfreq = reader.real(key::endfreq, fallback::endfreq, fieldrange::SweepFrequency(limits));
    setup.stepsize = reader.real(key::stepsize, fallback::stepsize, fieldrange::StepPercent());
    setup.customstepsize =
        reader.real(key::customstepsize, fallback::customstepsize, fieldrange::StepPercent());
    setup.stddwelltime = reader.integer(key::stddwelltime, fallback::stddwelltime, fieldrange::Dwell());
    setup.customdwelltime =
        reader.integer(key::customdwelltime, fallback::customdwelltime, fieldrange::Dwell());
    setup.setpoint = reader.real(key::setpoint, fallback::setpoint, fieldrange::SweepLevel(limits));
    // Has a lower bound only; no setup panel range is applied.
    setup.totaltime = reader.integer(key::totaltime, fallback::totaltime, 0);
    // These keep what they held when the file does not say.
    setup.promptindex = reader.integer(key::promptindex, setup.promptindex, fieldrange::EutChoice());
    setup.statusindex = reader.integer(key::statusindex, setup.statusindex, fieldrange::EutChoice());
    // The held level is the default here, so it stays even when it lies outside the range itself.
    setup.singlelevel = reader.real(key::singlelevel, setup.singlelevel, fieldrange::SingleLevel(limits));
    // The tolerances are checked only for fitting a float.
    setup.plustol = reader.real(key::plustol, setup.plustol);
    setup.minustol = reader.real(key::minustol, setup.minustol);
}

// "3, 7 to 9, 12": line numbers in ascending order as runs; the first few runs, then how many more lines.
std::string LineRuns(const std::vector<size_t>& numbers)
{
    constexpr size_t MostRunsShown = 10;
    std::string text;
    size_t runs = 0;
    // Each pass handles one run and moves i past it, so the loop has no step of its own. For 3, 7,
    // 8, 9, 12 the passes start at indexes 0, 1 and 4. The numbers must be ascending, or
    // neighbours would not be joined.
    for (size_t i = 0; i < numbers.size();) {
        size_t last = i;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
        if (runs == MostRunsShown) {
            // Counts the lines left, not the runs: if ten runs used 14 of 20 numbers, this says
            // "and 6 more".
            text += " and " + std::to_string(numbers.size() - i) + " more";
            break;
        }
        text += (runs > 0 ? ", " : "") + std::to_string(numbers[i]);
        if (last > i) text += " to " + std::to_string(numbers[last]);
        ++runs;
        i = last + 1;
    }
    return text;
}

// Said once: the keys on such lines are not read, and what the file's other lines say is.
void WarnOfLinesThatAreNotSettings(const ProfileFile& file, const std::filesystem::path& path,
                                   Operator& operatorBox)
{
    const std::vector<size_t> numbers = file.linesThatAreNotSettings();
    if (numbers.empty()) return;
    const bool one = numbers.size() == 1;
    operatorBox.warning(
        "The settings file \"" + path.string() + "\" has " +
        (one ? "a line that is not a setting (line " : "lines that are not settings (lines ") +
        LineRuns(numbers) + "). " + (one ? "It is" : "They are") + " ignored; the other lines are read.");
}

// The common body of both ways to load. It fills the records in place, key by key, so a bad value
// costs only its own setting. After a read error it carries on with an empty file, and every key
// then gets its default or keeps what the record held.
void LoadSettingsText(const SettingsScope& scope, TextFileRead read, const FolderAccess& folders)
{
    const std::filesystem::path& path = scope.locations.settingsFile;
    if (read.error) scope.operatorBox.warning(read.error->text() + " The default settings are used.");
    ProfileFile file(read.error ? std::vector<std::string>{} : std::move(read.lines));
    WarnOfLinesThatAreNotSettings(file, path, scope.operatorBox);
    // Built after `file` because it refers to it for the rest of the load.
    KeyReader reader(file, path.string(), scope.operatorBox);

    SystemSettings& settings = scope.settings;
    settings.bordercolor = reader.colourValue(key::bordercolor, fallback::bordercolor);
    settings.gridcolor = reader.colourValue(key::gridcolor, fallback::gridcolor);
    settings.limitcolor = reader.colourValue(key::limitcolor, fallback::limitcolor);
    settings.achievecolor = reader.colourValue(key::achievecolor, fallback::achievecolor);
    settings.setpointcolor = reader.colourValue(key::setpointcolor, fallback::setpointcolor);
    settings.pscancolor = reader.colourValue(key::pscancolor, fallback::pscancolor);
    settings.serialnumber = reader.text(key::serialnumber, fallback::serialnumber);
    // The minimum of 0 keeps the cast to unsigned from changing the value.
    settings.PlotRange = static_cast<uint32_t>(reader.integer(key::plotrange, fallback::plotrange, 0));

    ReadTestSetup(reader, scope.limits, scope.setup);

    // The bounds match the one byte this is stored in; without them 256 would become 0.
    scope.setup.modulation =
        static_cast<uint8_t>(reader.integer(key::modulation, fallback::modulation, 0, 255));

    ReadStandardCdnList(reader, scope.StandardCdnList);

    for (int n = 1; n <= CustomEntries; ++n) {
        // The table is used from index 1, matching the key numbers; index 0 is not touched.
        CustomPoint& point = scope.setup.customtable[static_cast<size_t>(n)];
        // 0 MHz marks an empty entry.
        point.frequency = reader.real(key::Numbered(key::cdtfreq, n), fallback::cdtfreq,
                                      fieldrange::CustomFrequency(scope.limits), true);
        point.level = reader.real(key::Numbered(key::cdtlevel, n), fallback::cdtlevel,
                                  fieldrange::CustomLevel(scope.limits));
    }

    for (int n = 1; n <= ChannelCount; ++n) {
        // Keys count from 1 but the array from 0, so "aname1" belongs to ansettings[0].
        EutChannelSettings& channel = scope.ansettings[static_cast<size_t>(n - 1)];
        channel.name = reader.text(key::Numbered(key::aname, n), key::Numbered(fallback::aname, n));
        channel.highThreshold = reader.real(key::Numbered(key::highthresh, n), fallback::highthresh);
        channel.lowThreshold = reader.real(key::Numbered(key::lowthresh, n), fallback::lowthresh);
        channel.colour = reader.colourValue(key::Numbered(key::color, n), fallback::color);
    }

    const std::string& documents = scope.locations.documentsFolder;
    settings.resultspath = reader.folder(key::resultspath, documents + fallback::ResultsFolder);
    // A missing results folder is created where the setting says, and the path is kept even if
    // that fails.
    if (!folders.exists(settings.resultspath)) folders.create(settings.resultspath);

    const std::string defaultUserData = documents + fallback::UserDataFolder;
    settings.userdatapath = reader.folder(key::userdatapath, defaultUserData);
    // Unlike the results folder, a missing user data folder is not created: the path falls back to
    // the default, which is created if need be. The recovery journals are kept in this folder, so
    // the change moves them too.
    if (!folders.exists(settings.userdatapath)) {
        folders.create(defaultUserData);
        settings.userdatapath = defaultUserData;
    }

    // One byte of bits, hence 0 to 255.
    scope.ActiveChannelBits =
        static_cast<uint8_t>(reader.integer(key::activeaux, fallback::activeaux, 0, 255));
    // Set last, also when the file could not be read and defaults were used. Until then
    // SaveSettings writes nothing.
    settings.readFromFile = true;
}

}  // namespace

FolderAccess FileSystemFolders()
{
    return FolderAccess{
        [](const std::string& path) {
            // With an error code the check does not throw: a path that cannot be examined, or that
            // is a plain file, counts as missing.
            std::error_code ec;
            return std::filesystem::is_directory(path, ec);
        },
        // Folder creation failures are not reported: the path stays as read.
        [](const std::string& path) {
            std::error_code ec;
            // Creates missing parent folders as well; the working folders lie several levels deep.
            std::filesystem::create_directories(path, ec);
        },
    };
}

void LoadSettings(const SettingsScope& scope)
{
    // Thrown before any record is changed.
    if (!scope.locations.set()) throw std::logic_error("LoadSettings: the storage locations are not set");
    const std::filesystem::path& path = scope.locations.settingsFile;
    LoadSettingsText(scope, ReadTextFile(path, textfile::SettingsFile), FileSystemFolders());
}

// Takes the same steps as LoadSettings, but asks for and creates folders only through `folders`,
// so a caller can keep the disk out of it.
void LoadSettingsFromBytes(const SettingsScope& scope, std::string_view bytes, const FolderAccess& folders)
{
    const std::filesystem::path& path = scope.locations.settingsFile;
    LoadSettingsText(scope, TextFileFromBytes(path, bytes, textfile::SettingsFile), folders);
}

}  // namespace tv82
