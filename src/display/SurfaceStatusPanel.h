// The status panel of the main window (Panel3) on the Surface: the link's errors shown
// there, and the panel's own "Clear" button and click.
#pragma once

#include <string>

#include "ports/StatusPanel.h"

namespace tv82 {

class Surface;

class SurfaceStatusPanel : public StatusPanel {
public:
    explicit SurfaceStatusPanel(Surface& surface);

    void ShowError(const std::string& text) override;
    void ShowBusError(const std::string& text) override;
    void OfferReconnect() override;

    // The panel's "Clear" button, and a click on the panel itself.
    void Button12Click();
    void Panel3Click();

private:
    Surface& surface_;
};

}  // namespace tv82
