/*
 * Copies a chosen CDN data file into the user data folder under a name built from the file's own
 * text. "Browse" puts the path on the surface and previews name and serial; "Install" takes the
 * path back from the surface and reads the file again instead of relying on the preview. Identity
 * and characteristic are both checked before the copy, and only a finished copy reaches the
 * enhanced list and installedFile_, which the opener reads after the dialog closes.
 */
#include "calibration/InstallCdnDialog.h"

#include <optional>

#include "calibration/CdnControls.h"
#include "calibration/CdnDataFile.h"
#include "calibration/CdnLibrary.h"
#include "ports/Windows.h"
#include "storage/LineReader.h"

namespace tv82 {

using namespace enhancedform;

InstallCdnDialog::InstallCdnDialog(CdnList& EnhancedCdnList, const SystemSettings& settings,
                                   const StorageLocations& locations, Surface& surface, Operator& operatorBox,
                                   Windows& windows, FileChooser& chooser)
    : EnhancedCdnList_(EnhancedCdnList),
      settings_(settings),
      locations_(locations),
      surface_(surface),
      operatorBox_(operatorBox),
      windows_(windows),
      chooser_(chooser)
{
    Surface& s = surface_;
    s.setText(Window, Caption);
    s.setText(BrowseButton, "Browse");
    s.setText(InstallButton, "Install Data File ");
    s.setText(ExitButton, "Exit");
    s.setEnabled(InstallButton, false);
}

void InstallCdnDialog::FormActivate()
{
    Surface& s = surface_;
    s.setText(Path, "");
    s.setText(Name, "");
    s.setText(Serial, "");
    s.setEnabled(InstallButton, false);
    // Keeps an install made during an earlier opening from being taken for one made in this
    // opening.
    installedFile_.clear();
}

void InstallCdnDialog::BrowseClick()
{
    FileDialogRequest request;
    request.title = BrowseTitle;
    request.filter = BrowseFilter;
    request.defaultExtension = "txt";
    request.initialFolder = locations_.documentsFolder;
    const std::optional<std::string> chosen = chooser_.openFile(request);
    // A cancelled chooser keeps the earlier path, identity and button state.
    if (!chosen) return;
    surface_.setText(Path, *chosen);
    surface_.setEnabled(InstallButton, true);
    showIdentity(*chosen);
}

void InstallCdnDialog::showIdentity(const std::string& path)
{
    try {
        const CdnIdentity identity = ReadCdnIdentity(path);
        surface_.setText(Name, identity.name);
        surface_.setText(Serial, identity.serial);
    } catch (const FileReadFailure& failure) {
        // Emptied so that the previous file's identity does not stand beside the new path.
        surface_.setText(Name, "");
        surface_.setText(Serial, "");
        operatorBox_.warning(failure.error.text());
    }
}

bool InstallCdnDialog::InstallClick()
{
    Operator& op = operatorBox_;
    const std::string source = surface_.text(Path);
    CdnIdentity identity;
    try {
        identity = ReadCdnIdentity(source);
    } catch (const FileReadFailure& failure) {
        op.warning(failure.error.text());
        return false;
    }
    std::optional<std::string> problem = UnsafeCdnIdentity(identity.name, identity.serial);
    // A file whose characteristic would be refused when the CDN is selected is no use installed.
    TransducerCharacteristic characteristic;
    // Skipped when the identity has already failed, so that problem is the one shown. Only an
    // error refuses the file: one with too many rows is still installed, and LoadCdn warns about
    // it.
    if (!problem) {
        if (CdnCharacteristicRead read = ReadCdnCharacteristic(source, characteristic); read.error)
            problem = read.error->problem;
    }
    if (problem) {
        op.warning("The CDN data file \"" + source + "\" cannot be installed: " + *problem +
                   ". Nothing was installed.");
        return false;
    }

    const std::string fileName = InstalledCdnFileName(identity.name, identity.serial);
    // The path is joined without a separator, so userdatapath must already end in one. A declined
    // replacement and a failed copy both return here, before the list is touched.
    if (!CopyCdnFile(source, settings_.userdatapath + fileName, op)) {
        op.confirmOk("CDN " + identity.serial + " NOT Installed.");
        return false;
    }

    // The list only records this session's installs; the folder is what the dialogs offer.
    CdnList& list = EnhancedCdnList_;
    // Name AB and serial 12 give AB-12, the installed file name without its extension;
    // RemoveCdnDialog finds the slot by this text.
    const std::string listed = identity.name + "-" + identity.serial;
    bool already = false;
    for (int n = 1; n <= list.count && n <= CdnListCapacity; ++n)
        already = already || list.slots[static_cast<size_t>(n)].name == listed;
    if (!already && list.count < CdnListCapacity) {
        // Slots count from 1, so the count is raised first: with 3 listed, the new CDN goes into
        // slot 4. When the list is full the entry is left out, yet the install still succeeds.
        ++list.count;
        list.slots[static_cast<size_t>(list.count)] = filetype{listed, identity.serial, 0.0f, 0.0f};
    }
    installedFile_ = fileName;
    surface_.setEnabled(InstallButton, false);
    op.confirmOk("CDN " + identity.serial + " Installed.");
    return true;
}

void InstallCdnDialog::ExitClick()
{
    windows_.close(Window);
}

}  // namespace tv82
