/*
 * Lists the CDNs of the chosen type and removes the selected one after a confirmation. ShowList
 * fills either standardSlots_ or enhancedFiles_ in step with the displayed lines and empties the
 * other, and RemoveClick tells the two kinds apart by which of them holds the line's index. The
 * list must be rebuilt after a type change or a removal, since compaction moves slots.
 */
#include "calibration/RemoveCdnDialog.h"

#include "calibration/CdnControls.h"
#include "calibration/CdnLibrary.h"
#include "ports/Windows.h"

namespace tv82 {

using namespace removeform;

namespace {
// The settings file drops standard CDN names this short, so they are not offered.
constexpr size_t LongestUnlistedName = 2;
constexpr size_t ExtensionLength = 4;  // ".txt"
}  // namespace

RemoveCdnDialog::RemoveCdnDialog(CdnList& StandardCdnList, CdnList& EnhancedCdnList, const SystemSettings& settings,
                                 Surface& surface, Operator& operatorBox, Windows& windows)
    : StandardCdnList_(StandardCdnList),
      EnhancedCdnList_(EnhancedCdnList),
      settings_(settings),
      surface_(surface),
      operatorBox_(operatorBox),
      windows_(windows)
{
    Surface& s = surface_;
    s.setText(Window, Caption);
    s.setText(TypeGroup, "Type");
    s.setItemIndex(TypeGroup, EnhancedType);
    s.setText(RemoveButton, "Remove");
    s.setText(BackButton, "Back");
}

void RemoveCdnDialog::ShowList()
{
    standardSlots_.clear();
    enhancedFiles_.clear();
    std::vector<std::string> lines;
    if (surface_.itemIndex(TypeGroup) == ConventionalType) {
        const CdnList& list = StandardCdnList_;
        for (int n = 1; n <= list.count && n <= CdnListCapacity; ++n) {
            const std::string& name = list.slots[static_cast<size_t>(n)].name;
            if (name.size() <= LongestUnlistedName) continue;
            standardSlots_.push_back(n);
            lines.push_back(name);
        }
    } else {
        enhancedFiles_ = ListInstalledCdnFiles(settings_.userdatapath);
        lines = enhancedFiles_;
    }
    surface_.setLines(List, lines);
    surface_.setItemIndex(List, -1);
}

void RemoveCdnDialog::RemoveClick()
{
    const int line = surface_.itemIndex(List);
    if (line < 0) return;
    const auto index = static_cast<size_t>(line);
    if (index < standardSlots_.size()) {
        removeStandard(standardSlots_[index]);
    } else if (index < enhancedFiles_.size()) {
        removeEnhanced(enhancedFiles_[index]);
    }
    // Also clears the selection, so a second click without choosing a line removes nothing.
    ShowList();
}

void RemoveCdnDialog::removeStandard(int slot)
{
    CdnList& list = StandardCdnList_;
    filetype& cdn = list.slots[static_cast<size_t>(slot)];
    if (!operatorBox_.confirm("Remove " + cdn.name + " ?")) return;
    // An empty name marks the slot as free for CompactCdnList, which then moves the later CDNs up
    // and lowers the count.
    cdn.name.clear();
    cdn.serial.clear();
    CompactCdnList(list);
}

void RemoveCdnDialog::removeEnhanced(const std::string& fileName)
{
    if (!operatorBox_.confirm("Remove " + fileName + " ?")) return;
    // The file goes first: if it cannot be deleted, the list keeps its entry.
    if (auto error = RemoveInstalledCdnFile(settings_.userdatapath, fileName)) {
        operatorBox_.warning(error->text());
        return;
    }
    // Installed in an earlier session, the CDN has no slot in this session's list.
    CdnList& list = EnhancedCdnList_;
    // ECDN-12.txt becomes ECDN-12, the form InstallClick stores. Listed files match E*.txt and so
    // have at least five characters, which keeps the subtraction from wrapping.
    const std::string name = fileName.substr(0, fileName.size() - ExtensionLength);
    for (int n = 1; n <= list.count && n <= CdnListCapacity; ++n) {
        filetype& cdn = list.slots[static_cast<size_t>(n)];
        if (cdn.name == name) {
            cdn = filetype{};
            CompactCdnList(list);
            // Compaction has changed the slots and the count, so the loop must not go on.
            break;
        }
    }
}

void RemoveCdnDialog::BackClick()
{
    windows_.close(Window);
}

}  // namespace tv82
