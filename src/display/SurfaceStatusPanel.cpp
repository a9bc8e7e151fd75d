/*
 * Maps link errors and their clearing onto the texts, colours and visibility of the surface's
 * controls. It keeps no state of its own, so the surface alone holds what is currently shown.
 */
#include "display/SurfaceStatusPanel.h"

#include "ports/Surface.h"
#include "records/Colours.h"
#include "run/StatusControls.h"

namespace tv82 {

SurfaceStatusPanel::SurfaceStatusPanel(Surface& surface) : surface_(surface) {}

void SurfaceStatusPanel::ShowError(const std::string& text)
{
    surface_.setVisible(control::ErrorCaption, true);
    surface_.setText(control::ErrorText, text);
    surface_.setVisible(control::ErrorText, true);
    surface_.setVisible(control::ClearButton, true);
    surface_.setColour(control::ErrorPanel, colour::Red);
}

void SurfaceStatusPanel::ShowBusError(const std::string& text)
{
    // Visibility is left alone here, unlike in ShowError, so the caption and "Clear" button stay
    // as they were.
    surface_.setText(control::ErrorText, text);
    surface_.setColour(control::ErrorPanel, colour::Red);
}

void SurfaceStatusPanel::OfferReconnect()
{
    surface_.setVisible(control::ReconnectButton, true);
}

void SurfaceStatusPanel::Button12Click()
{
    // Reuses the panel click for the colour and text, then hides what ShowError revealed around
    // them; the text control itself stays visible but empty.
    Panel3Click();
    surface_.setVisible(control::ErrorCaption, false);
    surface_.setVisible(control::ClearButton, false);
}

void SurfaceStatusPanel::Panel3Click()
{
    surface_.setColour(control::ErrorPanel, colour::Lime);
    surface_.setText(control::ErrorText, "");
}

}  // namespace tv82
