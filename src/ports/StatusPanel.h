// The main window's status panel as the instrument link reports to it: the numbered
// link errors and their like, a read that brought no reply block, and the offer to
// reconnect once the link has given up.
#pragma once

#include <string>

namespace tv82 {

class StatusPanel {
public:
    virtual ~StatusPanel() = default;

    // The error caption, the text and the "Clear" button shown, the panel red.
    virtual void ShowError(const std::string& text) = 0;
    // The text on the panel and the panel red; nothing else is shown or hidden.
    virtual void ShowBusError(const std::string& text) = 0;
    // The reconnect button shown.
    virtual void OfferReconnect() = 0;
};

}  // namespace tv82
