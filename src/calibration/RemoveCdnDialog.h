// Removing CDNs from the library (Tremoveform): with "Type" on "Conventional" the list
// holds the standard CDNs, on "Enhanced" the installed data files of the user data
// folder. "Remove" asks, then takes the chosen one out (an enhanced CDN's file is
// deleted); "Back" closes. Removals reach the settings file at its next save.
#pragma once

#include <string>
#include <vector>

#include "ports/Operator.h"
#include "ports/Surface.h"
#include "records/CdnLists.h"
#include "records/SystemSettings.h"

namespace tv82 {

class Windows;

class RemoveCdnDialog {
public:
    // Puts the dialog's design texts on its controls, "Enhanced" chosen.
    RemoveCdnDialog(CdnList& StandardCdnList, CdnList& EnhancedCdnList, const SystemSettings& settings,
                    Surface& surface, Operator& operatorBox, Windows& windows);

    // The list for the chosen type, built afresh (on activation and on every "Type" click).
    void ShowList();
    void FormActivate() { ShowList(); }
    void TypeClick() { ShowList(); }
    void RemoveClick();
    void BackClick();

private:
    void removeStandard(int slot);
    void removeEnhanced(const std::string& fileName);

    CdnList& StandardCdnList_;
    CdnList& EnhancedCdnList_;
    const SystemSettings& settings_;
    Surface& surface_;
    Operator& operatorBox_;
    Windows& windows_;
    // What each line of the list stands for: a standard list slot, or an installed file.
    std::vector<int> standardSlots_;
    std::vector<std::string> enhancedFiles_;
};

}  // namespace tv82
