// The EUT settings dialog (Tanalform): each channel's name, low and high limit and
// colour, and the colour of the limit lines. Colours are in force as soon as they are
// picked; names and limits when "Accept" takes them (an entry that is not a number
// keeps the stored limit), which also saves the settings and redraws the displays.
// Typing not yet accepted stays in the fields until "Accept" or "Cancel".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ports/ColourChooser.h"
#include "ports/Operator.h"
#include "ports/Surface.h"
#include "ports/Windows.h"
#include "records/EutChannels.h"

namespace tv82 {

namespace analform {
inline constexpr std::array<const char*, 4> NameFields{"analform.Edit30", "analform.Edit31", "analform.Edit32",
                                                       "analform.Edit33"};
inline constexpr std::array<const char*, 4> LowFields{"analform.Edit28", "analform.Edit34", "analform.Edit36",
                                                      "analform.Edit38"};
inline constexpr std::array<const char*, 4> HighFields{"analform.Edit29", "analform.Edit35", "analform.Edit37",
                                                       "analform.Edit39"};
inline constexpr std::array<const char*, 4> Swatches{"analform.Shape22", "analform.Shape23", "analform.Shape24",
                                                     "analform.Shape25"};
inline constexpr const char* LimitSwatch = "analform.Shape21";
inline constexpr const char* DefaultQuestion = "Replace Existing Data with Default Values?";
}  // namespace analform

class EutSettings {
public:
    EutSettings(EutChannels& channels, uint32_t& limitcolor, Surface& surface, Operator& op,
                ColourChooser& chooser, Windows& windows);

    // The fields and swatches from the stored settings, when the dialog opens and when
    // "Default Settings" has replaced the stored names and limits.
    void FormPaint();
    void Button27Click() { PickChannelColour(0); }  // "Colour" of channel A
    void Button28Click() { PickChannelColour(1); }
    void Button29Click() { PickChannelColour(2); }
    void Button30Click() { PickChannelColour(3); }
    void Button25Click();  // "Limit Colour"
    void Button3Click();   // "Default Settings"
    void Button1Click();   // "Accept"
    void Button2Click();   // "Cancel"

    // The settings file written, and the graph and bars redrawn; unset, nothing.
    std::function<void()> saveSettings;
    std::function<void()> redrawDisplays;

private:
    void PickChannelColour(int channel);
    void Pick(uint32_t& colour);
    void ShowColours();

    EutChannels& channels_;
    uint32_t& limitcolor_;
    Surface& surface_;
    Operator& operator_;
    ColourChooser& chooser_;
    Windows& windows_;
};

// A limit typed by the operator: a decimal number (point '.', optional sign and
// exponent, blanks around it) that a 32-bit real holds; nullopt otherwise.
std::optional<float> LimitValue(const std::string& text);

}  // namespace tv82
