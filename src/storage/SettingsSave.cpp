// Writing the program's records to the settings file.
#include <stdexcept>
#include <string>

#include "storage/ProfileFile.h"
#include "storage/SettingsFile.h"
#include "storage/SettingsKeys.h"
#include "storage/TextFile.h"
#include "text/NumberText.h"

namespace tv82 {

namespace {

namespace key = settingskey;
namespace fallback = settingsdefault;

// Holds a reference, not a copy, so the ProfileFile has to outlive the writer. Each value becomes
// text here and goes under the one section, so callers give only a key and a value.
class KeyWriter {
public:
    explicit KeyWriter(ProfileFile& file) : file_(file) {}

    // The 64-bit parameter takes signed and unsigned 32-bit fields alike; an unsigned value with
    // its top bit set stays positive instead of turning negative.
    void integer(const std::string& name, int64_t value)
    {
        file_.write(key::Section, name, IntegerText(value));
    }
    // Reals are written from their single-precision value widened to double.
    void real(const std::string& name, double value) { file_.write(key::Section, name, RealText15(value)); }
    void text(const std::string& name, const std::string& value) { file_.write(key::Section, name, value); }

private:
    ProfileFile& file_;
};

// Covers only part of the setup: modulation and the custom table are written by WriteSettingsKeys
// itself, while testtype, testmode, prescanmode and the CDN name and file get no key in this save.
void WriteTestSetup(KeyWriter& writer, const TestSetup& setup)
{
    writer.real(key::Currentfreq, setup.Currentfreq);
    writer.real(key::startlevel, setup.startlevel);
    writer.real(key::endlevel, setup.endlevel);
    writer.real(key::steplevel, setup.steplevel);
    writer.integer(key::singledwelltime, setup.singledwelltime);
    writer.real(key::startfreq, setup.startfreq);
    writer.real(key::endfreq, setup.endfreq);
    writer.real(key::stepsize, setup.stepsize);
    writer.real(key::customstepsize, setup.customstepsize);
    writer.integer(key::stddwelltime, setup.stddwelltime);
    writer.integer(key::customdwelltime, setup.customdwelltime);
    writer.real(key::setpoint, setup.setpoint);
    writer.integer(key::totaltime, setup.totaltime);
    // Whole numbers in the real form, which for them is plain digits.
    writer.real(key::promptindex, setup.promptindex);
    writer.real(key::statusindex, setup.statusindex);
    writer.real(key::singlelevel, setup.singlelevel);
    writer.real(key::plustol, setup.plustol);
    writer.real(key::minustol, setup.minustol);
}

// Both lists are numbered from 1, in the keys and in the slots, so slots needs CdnListCapacity + 1
// elements.
void WriteCdnLists(KeyWriter& writer, const CdnList& enhanced, const CdnList& standard)
{
    // The enhanced slots are written as they stand, without looking at enhanced.count; only the
    // standard list below goes by its count.
    for (int n = 1; n <= CdnListCapacity; ++n) {
        const filetype& slot = enhanced.slots[static_cast<size_t>(n)];
        writer.text(key::Numbered(key::filename, n), slot.name);
        writer.text(key::Numbered(key::Serial, n), slot.serial);
    }
    // Brings the count into 0 to CdnListCapacity: a count of -1 becomes 0, and then every standard
    // entry is written as empty.
    int count =
        standard.count < 0 ? 0 : (standard.count > CdnListCapacity ? CdnListCapacity : standard.count);
    for (int n = 1; n <= CdnListCapacity; ++n) {
        const filetype& slot = standard.slots[static_cast<size_t>(n)];
        // With a count of 2, entries 1 and 2 come from their slots and entry 3 onwards gets empty
        // texts and the default frequencies, whatever those slots still hold.
        bool filled = n <= count;
        writer.text(key::Numbered(key::stdfilename, n), filled ? slot.name : "");
        writer.text(key::Numbered(key::stdserial, n), filled ? slot.serial : "");
        writer.real(key::Numbered(key::stdmaxfreq, n),
                    filled ? slot.maximumFrequencyMHz : fallback::emptyStdmaxfreq);
        writer.real(key::Numbered(key::stdminfreq, n),
                    filled ? slot.minimumFrequencyMHz : fallback::emptyStdminfreq);
    }
}

}  // namespace

// Changes only the ProfileFile in memory; SaveSettings puts it on disk. ActiveChannelBits is
// written as found, so a caller has to bring it up to date first.
void WriteSettingsKeys(const SettingsScope& scope, ProfileFile& file)
{
    KeyWriter writer(file);
    const SystemSettings& settings = scope.settings;
    writer.integer(key::bordercolor, settings.bordercolor);
    writer.integer(key::gridcolor, settings.gridcolor);
    // The one colour here that comes from the defaults and not from the settings record.
    writer.integer(key::screencolor, fallback::screencolor);
    writer.integer(key::limitcolor, settings.limitcolor);
    writer.integer(key::achievecolor, settings.achievecolor);
    writer.integer(key::pscancolor, settings.pscancolor);
    writer.integer(key::setpointcolor, settings.setpointcolor);
    writer.text(key::serialnumber, settings.serialnumber);
    writer.integer(key::plotrange, settings.PlotRange);
    writer.text(key::userdatapath, settings.userdatapath);
    WriteTestSetup(writer, scope.setup);
    writer.text(key::resultspath, settings.resultspath);
    writer.integer(key::activeaux, scope.ActiveChannelBits);
    writer.integer(key::modulation, scope.setup.modulation);
    WriteCdnLists(writer, scope.EnhancedCdnList, scope.StandardCdnList);
    for (int n = 1; n <= CustomEntries; ++n) {
        const CustomPoint& point = scope.setup.customtable[static_cast<size_t>(n)];
        writer.real(key::Numbered(key::cdtfreq, n), point.frequency);
        writer.real(key::Numbered(key::cdtlevel, n), point.level);
    }
    for (int n = 1; n <= ChannelCount; ++n) {
        // The channels are stored from 0 but their keys are numbered from 1, so key number 1
        // belongs to ansettings[0]. The custom table above uses the same number for both.
        const EutChannelSettings& channel = scope.ansettings[static_cast<size_t>(n - 1)];
        writer.text(key::Numbered(key::aname, n), channel.name);
        writer.real(key::Numbered(key::highthresh, n), channel.highThreshold);
        writer.real(key::Numbered(key::lowthresh, n), channel.lowThreshold);
        writer.integer(key::Numbered(key::color, n), channel.colour);
    }
}

// Returns true only once the file is written. A false after a failed read or write comes with a
// warning to the operator; a false because the settings were not read from the file is silent.
bool SaveSettings(const SettingsScope& scope)
{
    if (!scope.locations.set()) throw std::logic_error("SaveSettings: the storage locations are not set");
    // Stops before the file is touched; otherwise records that never took in the stored settings
    // would replace them.
    if (!scope.settings.readFromFile) return false;
    // Must come before WriteSettingsKeys, which writes this value. It is also stored in the
    // program's own record and stays there if the save fails later.
    scope.ActiveChannelBits = ActiveChannelBitsOf(scope.ansettings);
    const std::filesystem::path& path = scope.locations.settingsFile;
    // The new text is built on the lines of the existing file, so they have to be read before
    // anything is written.
    TextFileRead previous = ReadTextFile(path, textfile::SettingsFile);
    if (previous.error) {
        // Writing now would lose whatever the unreadable file holds.
        scope.operatorBox.warning(previous.error->text() + " The settings were not saved.");
        return false;
    }
    ProfileFile file(std::move(previous.lines));
    WriteSettingsKeys(scope, file);
    if (auto error = WriteFileAtomically(path, JoinLinesCrLf(file.lines()))) {
        scope.operatorBox.warning(error->text() + " The settings were not saved.");
        return false;
    }
    return true;
}

}  // namespace tv82
