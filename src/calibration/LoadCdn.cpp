#include "calibration/LoadCdn.h"

#include "app/Core.h"
#include "calibration/CdnControls.h"
#include "calibration/CdnDataFile.h"
#include "calibration/CdnLibrary.h"
#include "storage/SetupBlock.h"

namespace tv82 {

namespace {
constexpr size_t ExtensionLength = 4;  // ".txt"
}  // namespace

bool LoadCdn(Core& core, const std::string& fileName)
{
    TestSetup& setup = core.setup;
    setup.cdnname = fileName.size() > ExtensionLength ? fileName.substr(0, fileName.size() - ExtensionLength)
                                                      : std::string();
    setup.cdnfile = fileName;
    std::string label = "CDN : " + setup.cdnname;

    const std::string path = core.settings.userdatapath + fileName;
    CdnCharacteristicRead read;
    if (fileName.empty() || !IsPlainFileName(fileName)) {
        core.transducer = TransducerCharacteristic{};
        read.error = FileError{FileError::Operation::Read, path, "not a file of the user data folder"};
    } else {
        read = ReadCdnCharacteristic(path, core.transducer);
    }
    if (read.error) {
        label = CdnNotLoadedText;
        // No file chosen at all needs no more than the label to say so.
        if (!fileName.empty()) core.operatorBox.warning(read.error->text());
    }
    if (read.rowsDropped) {
        core.operatorBox.warning(
            "File \"" + path + "\" holds more than " + std::to_string(TransducerRowCapacity) +
            " characteristic rows. Only the first " + std::to_string(TransducerRowCapacity) + " are used.");
    }

    core.surface.setText(cdncontrol::CdnLabel, label);
    core.cdnCaption = CdnCaptionPrefix + label;
    core.surface.setText(cdncontrol::MainWindow, core.cdnCaption);
    return !read.error;
}

void CompactCdnLists(Core& core)
{
    CompactCdnList(core.StandardCdnList);
    CompactCdnList(core.EnhancedCdnList);
}

}  // namespace tv82
