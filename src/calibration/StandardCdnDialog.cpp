#include "calibration/StandardCdnDialog.h"

#include <string>
#include <vector>

#include "calibration/CdnControls.h"
#include "ports/Windows.h"
#include "text/FixedPointText.h"
#include "text/SetupText.h"

namespace tv82 {

using namespace stdcdnform;

namespace {

// A standard CDN's name must be longer than this to be kept by the settings file.
constexpr size_t LongestDroppedType = 2;

std::string ListLine(const filetype& slot)
{
    return slot.name + " " + slot.serial;
}

}  // namespace

StandardCdnDialog::StandardCdnDialog(CdnList& StandardCdnList, TestSetup& setup, const SettingsScope& settingsFile,
                                     Surface& surface, Operator& operatorBox, Windows& windows)
    : StandardCdnList_(StandardCdnList),
      setup_(setup),
      settingsFile_(settingsFile),
      surface_(surface),
      operatorBox_(operatorBox),
      windows_(windows)
{
    Surface& s = surface_;
    s.setText(Window, Caption);
    s.setText(Heading, HeadingText);
    s.setText(MinimumFrequency, "100.0");
    s.setText(MaximumFrequency, "200.0");
    s.setText(OkButton, "OK");
    s.setText(CancelButton, "Cancel");
}

void StandardCdnDialog::FormActivate()
{
    const CdnList& list = StandardCdnList_;
    std::vector<std::string> lines;
    for (int n = 1; n <= list.count && n <= CdnListCapacity; ++n)
        lines.push_back(ListLine(list.slots[static_cast<size_t>(n)]));
    surface_.setLines(List, lines);
    surface_.setItemIndex(List, lines.empty() ? -1 : 0);
    if (!lines.empty()) showSlot(1);
}

void StandardCdnDialog::ListClick()
{
    const int line = surface_.itemIndex(List);
    if (line >= 0 && line < StandardCdnList_.count && line < CdnListCapacity) showSlot(line + 1);
}

void StandardCdnDialog::showSlot(int slot)
{
    const filetype& cdn = StandardCdnList_.slots[static_cast<size_t>(slot)];
    Surface& s = surface_;
    s.setText(Type, cdn.name);
    s.setText(Serial, cdn.serial);
    s.setText(MinimumFrequency, FixedPointText(cdn.minimumFrequencyMHz, 1, 2));
    s.setText(MaximumFrequency, FixedPointText(cdn.maximumFrequencyMHz, 1, 2));
}

void StandardCdnDialog::OkClick()
{
    Surface& s = surface_;
    const std::string type = s.text(Type);
    const std::string serial = s.text(Serial);
    if (type.size() <= LongestDroppedType) {
        operatorBox_.warning("Enter a Type of at least " + std::to_string(LongestDroppedType + 1) +
                                  " characters.");
        return;
    }
    CdnList& list = StandardCdnList_;
    bool listed = false;
    for (int n = 1; n <= list.count && n <= CdnListCapacity; ++n)
        listed = listed || ListLine(list.slots[static_cast<size_t>(n)]) == type + " " + serial;
    if (!listed && list.count >= CdnListCapacity) {
        operatorBox_.warning("The list of standard CDNs is full (" + std::to_string(CdnListCapacity) +
                                  "). Remove one with Configure > Remove CDN... first.");
        return;
    }

    setup_.prescanmode = 0;
    if (!listed) {
        filetype& slot = list.slots[static_cast<size_t>(list.count) + 1];
        slot.name = type;
        slot.serial = serial;
        slot.minimumFrequencyMHz = ParseNumber(s.text(MinimumFrequency), operatorBox_);
        slot.maximumFrequencyMHz = ParseNumber(s.text(MaximumFrequency), operatorBox_);
        ++list.count;
    }
    SaveSettings(settingsFile_);
    setup_.cdnname = type;
    setup_.cdnfile = serial;
    s.setText(cdncontrol::CdnLabel, "Standard CDN : " + type);
    windows_.close(Window);
}

void StandardCdnDialog::CancelClick()
{
    windows_.close(Window);
}

}  // namespace tv82
