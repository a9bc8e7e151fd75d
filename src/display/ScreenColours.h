// The colour dialog (Tscrncol): the screen colours of the graph and the trace colours
// of the four channels, each picked with the colour picker and in force at once, and
// "Default", which brings back the design colours after a question.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ports/ColourChooser.h"
#include "ports/Operator.h"
#include "ports/Surface.h"
#include "ports/Windows.h"
#include "records/EutChannels.h"
#include "records/SystemSettings.h"

namespace tv82 {

namespace scrncol {
inline constexpr const char* CaptionSuffix = " Screen and Trace Colours";
inline constexpr const char* DefaultQuestion = "Revert to Default Colours ?";
inline constexpr const char* NothingChanged = "No Colours have Changed";
inline constexpr const char* AcceptButton = "scrncol.Button10";
}  // namespace scrncol

class ScreenColours {
public:
    ScreenColours(SystemSettings& settings, EutChannels& channels, const std::string& windowTitle,
                  Surface& surface, Operator& op, ColourChooser& chooser, Windows& windows);

    void FormActivate();  // the caption
    void Button2Click() { Pick(settings_.gridcolor, true); }       // "Grid"
    void Button3Click() { Pick(settings_.bordercolor, true); }     // "Border"
    void Button7Click() { Pick(settings_.achievecolor, true); }    // "Achieved"
    void Button6Click() { Pick(settings_.setpointcolor, true); }   // "Target"
    void Button8Click() { Pick(settings_.pscancolor, true); }      // "Pre-Scan"
    void Button1Click() { Pick(channels_[0].colour, false); }      // "Channel 1"
    void Button11Click() { Pick(channels_[1].colour, false); }     // "Channel 2"
    void Button12Click() { Pick(channels_[2].colour, false); }     // "Channel 3"
    void Button13Click() { Pick(channels_[3].colour, false); }     // "Channel 4"
    void Button9Click();                                           // "Default"
    void Button10Click();                                          // "Accept"

    // A repaint of the main window; unset, nothing.
    std::function<void()> repaintMain;

private:
    void Pick(uint32_t& colour, bool repaint);
    void RepaintMain();

    SystemSettings& settings_;
    EutChannels& channels_;
    const std::string& windowTitle_;
    Surface& surface_;
    Operator& operator_;
    ColourChooser& chooser_;
    Windows& windows_;
};

}  // namespace tv82
