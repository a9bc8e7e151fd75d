/*
 * Works in two stages: finding the text, where a failure gives the default silently, and parsing
 * it, where a failure gives the default after a warning. The operator thus hears of a value that
 * was found but not used.
 */
#include "app/InstrumentTimeoutSetting.h"

#include <charconv>
#include <optional>
#include <string>

#include "ports/Operator.h"
#include "run/RunWatchdog.h"
#include "storage/ProfileFile.h"
#include "storage/TextFile.h"

namespace tv82 {

int32_t InstrumentTimeoutSetting(const StorageLocations& locations, Operator& operatorBox)
{
    if (locations.settingsFile.empty()) return DefaultInstrumentTimeoutSeconds;
    TextFileRead file = ReadTextFile(locations.settingsFile, textfile::SettingsFile);
    if (!file.found || file.error) return DefaultInstrumentTimeoutSeconds;
    const std::optional<std::string> text = ProfileFile(std::move(file.lines)).read("Link", "instrumenttimeout");
    if (!text) return DefaultInstrumentTimeoutSeconds;

    int32_t seconds = 0;
    const char* end = text->data() + text->size();
    // from_chars stops at the first character it cannot use, so stop must have reached the end:
    // "30s" yields 30 but leaves the "s" and is refused. Empty text, a leading space or plus sign,
    // and a number too large for int32_t set error, while 0 and 3601 fail the range test.
    const auto [stop, error] = std::from_chars(text->data(), end, seconds);
    if (error == std::errc() && stop == end && seconds >= ShortestInstrumentTimeoutSeconds &&
        seconds <= LongestInstrumentTimeoutSeconds)
        return seconds;
    // The range and the default are written out in this text, so it must be changed along with the
    // constants.
    operatorBox.warning("The setting \"instrumenttimeout\" in \"" + locations.settingsFile.string() + "\" holds \"" + *text +
                        "\", which is not a number of seconds from 1 to 3600. The default of 30 seconds is used.");
    return DefaultInstrumentTimeoutSeconds;
}

}  // namespace tv82
