#include "service/EngineeringSetupKeeper.h"

#include <utility>

#include "link/LevelControlFrame.h"
#include "link/Link.h"
#include "setup/SetupPanel.h"

namespace tv82 {

void EngineeringSetupKeeper::Keep()
{
    if (kept_) return;
    kept_ = Kept{setup_.testmode, setup_.testtype, targetline_};
}

void EngineeringSetupKeeper::PutBack()
{
    if (!kept_) return;
    const Kept kept = std::move(*kept_);
    kept_.reset();

    const bool modeChanged = setup_.testmode != kept.testmode;
    const bool typeChanged = setup_.testtype != kept.testtype;
    setup_.testmode = kept.testmode;
    setup_.testtype = kept.testtype;
    // Showing a Standard panel rewrites the target line's first points: the line the
    // operator's setup gave goes back after the panel.
    if (modeChanged) panel_.SelectMode();
    targetline_ = kept.targetline;
    panel_.ShowModeCaption();
    panel_.UpdateTestTypeControls();
    // The window levelled on the internal input; an enhanced test levels on the CDN's.
    if (typeChanged) link_.SendCommand(LevelControlFrame(setup_.testtype, 0, 0, 0));
}

}  // namespace tv82
