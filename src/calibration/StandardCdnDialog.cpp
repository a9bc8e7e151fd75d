/*
 * Lets the operator pick a standard CDN from the list or type a new one, and makes it the current
 * CDN. Line n of the list shows slot n + 1, so no separate mapping is kept. Selecting a line
 * copies its slot into the edit fields; "OK" reads only those fields, adds a slot when that type
 * and serial are not yet listed, saves the settings and then updates the setup.
 */
#include "calibration/StandardCdnDialog.h"

#include <string>
#include <vector>

#include "app/Core.h"
#include "app/CoreScopes.h"
#include "calibration/CdnControls.h"
#include "ports/Windows.h"
#include "storage/SettingsFile.h"
#include "text/FixedPointText.h"

namespace tv82 {

using namespace stdcdnform;

namespace {

// A standard CDN's name must be longer than this to be kept by the settings file.
constexpr size_t LongestDroppedType = 2;

// Serves as display text and as the form OkClick compares against, so a change of format has to be
// made in both places.
std::string ListLine(const filetype& slot)
{
    return slot.name + " " + slot.serial;
}

}  // namespace

StandardCdnDialog::StandardCdnDialog(Core& core, Windows& windows) : core_(core), windows_(windows)
{
    Surface& s = core_.surface;
    s.setText(Window, Caption);
    s.setText(Heading, HeadingText);
    s.setText(MinimumFrequency, "100.0");
    s.setText(MaximumFrequency, "200.0");
    s.setText(OkButton, "OK");
    s.setText(CancelButton, "Cancel");
}

void StandardCdnDialog::FormActivate()
{
    const CdnList& list = core_.StandardCdnList;
    std::vector<std::string> lines;
    for (int n = 1; n <= list.count && n <= CdnListCapacity; ++n)
        lines.push_back(ListLine(list.slots[static_cast<size_t>(n)]));
    core_.surface.setLines(List, lines);
    core_.surface.setItemIndex(List, lines.empty() ? -1 : 0);
    // With an empty list the fields keep their contents, at first the constructor's 100.0 and
    // 200.0.
    if (!lines.empty()) showSlot(1);
}

void StandardCdnDialog::ListClick()
{
    const int line = core_.surface.itemIndex(List);
    if (line >= 0 && line < core_.StandardCdnList.count && line < CdnListCapacity) showSlot(line + 1);
}

void StandardCdnDialog::showSlot(int slot)
{
    const filetype& cdn = core_.StandardCdnList.slots[static_cast<size_t>(slot)];
    Surface& s = core_.surface;
    s.setText(Type, cdn.name);
    s.setText(Serial, cdn.serial);
    s.setText(MinimumFrequency, FixedPointText(cdn.minimumFrequencyMHz, 1, 2));
    s.setText(MaximumFrequency, FixedPointText(cdn.maximumFrequencyMHz, 1, 2));
}

void StandardCdnDialog::OkClick()
{
    Surface& s = core_.surface;
    const std::string type = s.text(Type);
    const std::string serial = s.text(Serial);
    if (type.size() <= LongestDroppedType) {
        core_.operatorBox.warning("Enter a Type of at least " + std::to_string(LongestDroppedType + 1) +
                                  " characters.");
        return;
    }
    CdnList& list = core_.StandardCdnList;
    bool listed = false;
    for (int n = 1; n <= list.count && n <= CdnListCapacity; ++n)
        listed = listed || ListLine(list.slots[static_cast<size_t>(n)]) == type + " " + serial;
    // Only a new CDN needs a free slot; a listed one can still be chosen when the list is full.
    // The check comes before any change to list or setup.
    if (!listed && list.count >= CdnListCapacity) {
        core_.operatorBox.warning("The list of standard CDNs is full (" + std::to_string(CdnListCapacity) +
                                  "). Remove one with Configure > Remove CDN... first.");
        return;
    }

    core_.setup.prescanmode = 0;
    if (!listed) {
        // With 3 listed, slot 4 is filled first and counted afterwards; the loops read only up to
        // the count.
        filetype& slot = list.slots[static_cast<size_t>(list.count) + 1];
        slot.name = type;
        slot.serial = serial;
        slot.minimumFrequencyMHz = core_.setupPanel.ParseNumber(s.text(MinimumFrequency));
        slot.maximumFrequencyMHz = core_.setupPanel.ParseNumber(s.text(MaximumFrequency));
        ++list.count;
    }
    SaveSettings(core_);
    core_.setup.cdnname = type;
    // For a standard CDN this field holds the serial number, not a file name as after LoadCdn.
    core_.setup.cdnfile = serial;
    s.setText(cdncontrol::CdnLabel, "Standard CDN : " + type);
    windows_.close(Window);
}

// Edited fields are not stored; the list and the current CDN stay as they were.
void StandardCdnDialog::CancelClick()
{
    windows_.close(Window);
}

}  // namespace tv82
