/*
 * Lets the operator change colours directly in the shared settings and channel records, with no
 * working copy to accept or discard. Pick serves the single colour buttons, Button9Click writes a
 * set of built-in values, and the main window is refreshed through an optional hook.
 */
#include "display/ScreenColours.h"

#include "display/DisplayWindows.h"

namespace tv82 {

namespace {
// Colours are 0x00BBGGRR, so 0xFF0000 is blue and 0x0000FF is red.
constexpr uint32_t DefaultBorder = 0xFFFF00;
constexpr uint32_t DefaultGrid = 0x000000;
constexpr uint32_t DefaultAchieved = 0xFF0000;
constexpr uint32_t DefaultPreScan = 0x008000;
constexpr uint32_t DefaultLimit = 0x4080FF;
// Indexed by channel, so it needs an entry for each element of channels_.
constexpr uint32_t DefaultChannels[] = {0x0000FF, 0x808000, 0x008000, 0xFF0000};
}  // namespace

ScreenColours::ScreenColours(SystemSettings& settings, EutChannels& channels, const std::string& windowTitle,
                             Surface& surface, Operator& op, ColourChooser& chooser, Windows& windows)
    : settings_(settings),
      channels_(channels),
      windowTitle_(windowTitle),
      surface_(surface),
      operator_(op),
      chooser_(chooser),
      windows_(windows)
{
}

void ScreenColours::FormActivate() { surface_.setText(displaywindow::ScreenColours, windowTitle_ + scrncol::CaptionSuffix); }

void ScreenColours::Pick(uint32_t& colour, bool repaint)
{
    // The reference points into the live record; without a picked colour it stays as it was,
    // though a requested repaint still happens.
    if (std::optional<uint32_t> picked = chooser_.chooseColour(colour)) colour = *picked;
    if (repaint) RepaintMain();
}

void ScreenColours::Button9Click()
{
    // Declining returns before any record is touched.
    if (!operator_.confirm(scrncol::DefaultQuestion)) {
        operator_.information(scrncol::NothingChanged);
        return;
    }
    settings_.bordercolor = DefaultBorder;
    settings_.gridcolor = DefaultGrid;
    settings_.achievecolor = DefaultAchieved;
    settings_.pscancolor = DefaultPreScan;
    RepaintMain();
    settings_.limitcolor = DefaultLimit;
    for (size_t i = 0; i < channels_.size(); ++i) channels_[i].colour = DefaultChannels[i];
}

void ScreenColours::Button10Click() { windows_.close(displaywindow::ScreenColours); }

void ScreenColours::RepaintMain()
{
    if (repaintMain) repaintMain();
}

}  // namespace tv82
