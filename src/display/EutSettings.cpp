/*
 * Copies channel settings between the stored records and the dialog's fields. FormPaint fills the
 * fields, Button1Click reads them back, and the colour buttons write straight into the records
 * through Pick. The records belong to the caller and are held by reference, so a change is visible
 * outside at once, while the save callback is called from Button1Click only.
 */
#include "display/EutSettings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "display/DisplayWindows.h"
#include "text/FixedPointText.h"
#include "text/Windows1252.h"

namespace tv82 {

namespace {

constexpr float DefaultHighLimit = 9.0f;
constexpr float DefaultLowLimit = 1.0f;
constexpr std::array<const char*, 4> DefaultNames{"Chan A", "Chan B", "Chan C", "Chan D"};

std::string LimitText(float volts) { return FixedPointText(volts, 0, 3); }

}  // namespace

// The whole trimmed text must be one number: " +2.5 " gives 2.5, but "1,5" is refused because
// parsing stops at the comma, and "1e50" because it overflows a float.
std::optional<float> LimitValue(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(" \t");
    std::string_view number(text.data() + first, last - first + 1);
    // from_chars does not accept a leading plus sign, so it is taken off first.
    if (number.front() == '+') number.remove_prefix(1);
    if (number.empty() || !(std::isdigit(static_cast<unsigned char>(number.front())) || number.front() == '-' ||
                            number.front() == '.'))
        return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The finite test is still needed after the first-character test: "-inf" begins with an
    // allowed minus and parses without error.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

EutSettings::EutSettings(EutChannels& channels, uint32_t& limitcolor, Surface& surface, Operator& op,
                         ColourChooser& chooser, Windows& windows)
    : channels_(channels),
      limitcolor_(limitcolor),
      surface_(surface),
      operator_(op),
      chooser_(chooser),
      windows_(windows)
{
}

void EutSettings::FormPaint()
{
    for (size_t i = 0; i < channels_.size(); ++i) {
        // Names are stored in Windows-1252 while the fields take UTF-8; Button1Click converts the
        // other way.
        surface_.setText(analform::NameFields[i], Windows1252ToUtf8(channels_[i].name));
        surface_.setText(analform::LowFields[i], LimitText(channels_[i].lowThreshold));
        surface_.setText(analform::HighFields[i], LimitText(channels_[i].highThreshold));
    }
    ShowColours();
}

void EutSettings::ShowColours()
{
    for (size_t i = 0; i < channels_.size(); ++i)
        surface_.setColour(analform::Swatches[i], channels_[i].colour);
    surface_.setColour(analform::LimitSwatch, limitcolor_);
}

// `colour` refers to the stored value itself, so a pick is kept even if the dialog is then
// cancelled. Without a pick the value stays and the swatches are merely shown again.
void EutSettings::Pick(uint32_t& colour)
{
    // Only the swatches change: names and limits typed meanwhile wait for "Accept".
    if (std::optional<uint32_t> picked = chooser_.chooseColour(colour)) colour = *picked;
    ShowColours();
}

void EutSettings::PickChannelColour(int channel) { Pick(channels_[static_cast<size_t>(channel)].colour); }

void EutSettings::Button25Click() { Pick(limitcolor_); }

void EutSettings::Button3Click()
{
    // "No" changes nothing, the typing in the fields included.
    if (!operator_.warningQuestion(analform::DefaultQuestion)) return;
    // Names and limits are replaced in the records at once, before any "Accept"; the colours stay
    // as they are.
    for (size_t i = 0; i < channels_.size(); ++i) {
        channels_[i].name = DefaultNames[i];
        channels_[i].highThreshold = DefaultHighLimit;
        channels_[i].lowThreshold = DefaultLowLimit;
    }
    FormPaint();
}

void EutSettings::Button1Click()
{
    // The name fields hold what was typed (UTF-8); the operator is told of characters the
    // files cannot hold.
    std::vector<std::string> lost;
    // All names are converted before the warning, so one box lists every channel affected, index 2
    // as "the name of channel C". The converted name is stored even when characters were lost.
    for (size_t i = 0; i < channels_.size(); ++i) {
        bool nameLost = false;
        channels_[i].name = Utf8ToWindows1252(surface_.text(analform::NameFields[i]), &nameLost);
        if (nameLost) lost.push_back(std::string("the name of channel ") + static_cast<char>('A' + i));
    }
    if (!lost.empty()) operator_.warning(LostCharactersWarning(lost));
    for (size_t i = 0; i < channels_.size(); ++i) {
        // Low and high are taken separately: an unreadable entry in one does not stop the other
        // from being stored.
        for (auto [field, limit] : {std::pair{analform::LowFields[i], &channels_[i].lowThreshold},
                                    std::pair{analform::HighFields[i], &channels_[i].highThreshold}}) {
            if (std::optional<float> value = LimitValue(surface_.text(field))) {
                *limit = *value;
            } else {
                // Puts the limit still in force back into the field, so the field does not go on
                // showing the refused entry.
                surface_.setText(field, LimitText(*limit));
            }
        }
    }
    // Runs after all fields are stored, so both callbacks find the new values in the records.
    if (saveSettings) saveSettings();
    if (redrawDisplays) redrawDisplays();
    windows_.close(displaywindow::EutSettings);
}

// Closes without restoring anything: picked colours and confirmed defaults remain.
void EutSettings::Button2Click() { windows_.close(displaywindow::EutSettings); }

}  // namespace tv82
