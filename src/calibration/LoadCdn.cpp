/*
 * Makes an installed CDN file the current one and shows the outcome in the label and the main
 * window's caption. The setup is written before the file is checked, so cdnname and cdnfile hold
 * the requested file even when loading fails.
 */
#include "calibration/LoadCdn.h"

#include "calibration/CdnControls.h"
#include "calibration/CdnDataFile.h"
#include "calibration/CdnLibrary.h"
#include "storage/SetupBlock.h"

namespace tv82 {

namespace {
constexpr size_t ExtensionLength = 4;  // ".txt"
}  // namespace

bool LoadCdn(const CdnScope& scope, const std::string& fileName)
{
    TestSetup& setup = scope.setup;
    // E1-7.txt has 8 characters and gives E1-7. The length test keeps the unsigned subtraction
    // from wrapping on names shorter than the extension.
    setup.cdnname = fileName.size() > ExtensionLength ? fileName.substr(0, fileName.size() - ExtensionLength)
                                                      : std::string();
    setup.cdnfile = fileName;
    std::string label = "CDN : " + setup.cdnname;

    const std::string path = scope.settings.userdatapath + fileName;
    CdnCharacteristicRead read;
    if (fileName.empty() || !IsPlainFileName(fileName)) {
        // ReadCdnCharacteristic is not called on this path, so without this the previous CDN's
        // rows would stay in use.
        scope.transducer = TransducerCharacteristic{};
        read.error = FileError{FileError::Operation::Read, path, "not a file of the user data folder"};
    } else {
        read = ReadCdnCharacteristic(path, scope.transducer);
    }
    if (read.error) {
        label = CdnNotLoadedText;
        // No file chosen at all needs no more than the label to say so.
        if (!fileName.empty()) scope.operatorBox.warning(read.error->text());
    }
    // Dropped rows only cause a warning; the result is still true.
    if (read.rowsDropped) {
        scope.operatorBox.warning(
            "File \"" + path + "\" holds more than " + std::to_string(TransducerRowCapacity) +
            " characteristic rows. Only the first " + std::to_string(TransducerRowCapacity) + " are used.");
    }

    scope.surface.setText(cdncontrol::CdnLabel, label);
    scope.cdnCaption = CdnCaptionPrefix + label;
    scope.surface.setText(cdncontrol::MainWindow, scope.cdnCaption);
    return !read.error;
}

void CompactCdnLists(CdnList& StandardCdnList, CdnList& EnhancedCdnList)
{
    CompactCdnList(StandardCdnList);
    CompactCdnList(EnhancedCdnList);
}

}  // namespace tv82
