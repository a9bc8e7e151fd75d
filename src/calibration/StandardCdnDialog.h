// The standard CDN details dialog (Tstdcdnform): pick a standard CDN from the list or
// enter a fresh one (type, serial number, frequency range). "OK" lists a fresh CDN,
// saves the settings and makes it the CDN in use; "Cancel" changes nothing.
#pragma once

namespace tv82 {

class Core;
class Windows;

class StandardCdnDialog {
public:
    // Puts the dialog's design texts on its controls.
    StandardCdnDialog(Core& core, Windows& windows);

    // The list of standard CDNs, the first selected and shown.
    void FormActivate();
    // A line of the list was chosen: its CDN in the fields.
    void ListClick();
    // Closes the dialog unless the entry is refused: a type of two characters or fewer
    // (the settings file would drop it), or a fresh CDN when all 20 places are taken.
    void OkClick();
    void CancelClick();

private:
    void showSlot(int slot);

    Core& core_;
    Windows& windows_;
};

}  // namespace tv82
