// The standard CDN details dialog (Tstdcdnform): pick a standard CDN from the list or
// enter a fresh one (type, serial number, frequency range). "OK" lists a fresh CDN,
// saves the settings and makes it the CDN in use; "Cancel" changes nothing.
#pragma once

#include "ports/Operator.h"
#include "ports/Surface.h"
#include "records/CdnLists.h"
#include "records/TestSetup.h"
#include "storage/SettingsFile.h"

namespace tv82 {

class Windows;

class StandardCdnDialog {
public:
    // Puts the dialog's design texts on its controls. `settingsFile` is what "OK" saves.
    StandardCdnDialog(CdnList& StandardCdnList, TestSetup& setup, const SettingsScope& settingsFile,
                      Surface& surface, Operator& operatorBox, Windows& windows);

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

    CdnList& StandardCdnList_;
    TestSetup& setup_;
    SettingsScope settingsFile_;
    Surface& surface_;
    Operator& operatorBox_;
    Windows& windows_;
};

}  // namespace tv82
