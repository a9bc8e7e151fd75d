// Selecting an installed enhanced CDN for the tests: its name and file become the
// current CDN, its characteristic is read from the user data folder, and the CDN label
// and the main window's caption say which CDN is in use, or "CDN Not Loaded".
#pragma once

#include <string>

#include "ports/Operator.h"
#include "ports/Surface.h"
#include "records/CdnLists.h"
#include "records/SystemSettings.h"
#include "records/TestSetup.h"
#include "records/TransducerCharacteristic.h"

namespace tv82 {

inline constexpr const char* CdnNotLoadedText = "CDN Not Loaded";
inline constexpr const char* CdnCaptionPrefix = "Corvane Divirozoduv Ltd - TALV-8-2 ";

// The records selecting a CDN changes and reads, and the ports it reaches.
struct CdnScope {
    TestSetup& setup;
    TransducerCharacteristic& transducer;
    const SystemSettings& settings;
    std::string& cdnCaption;
    Surface& surface;
    Operator& operatorBox;
};

// cdnname := the file name without its last four characters; cdnfile := the file name;
// the characteristic is emptied and read from userdatapath + file name. A file that
// cannot be read or is refused (no rows, a row that is no measurement, or a name that
// is no plain file name) leaves "CDN Not Loaded" and an empty characteristic, on which
// no enhanced test starts, and is reported (unless no file was named at all); a
// file with more rows than the table holds loads its first rows, with a warning. The
// main window's caption is kept in cdnCaption, which every paint shows; the program's
// title (windowTitle), which the dialogs' captions carry, is left as it is. Returns
// whether the characteristic was read.
bool LoadCdn(const CdnScope& scope, const std::string& fileName);

// Closes the gaps in both CDN lists.
void CompactCdnLists(CdnList& StandardCdnList, CdnList& EnhancedCdnList);

}  // namespace tv82
