// The engineering window works in the Conventional type and the Standard mode: its
// read-outs follow a Standard sweep's records, and it levels on the instrument's
// internal input. What it finds when it opens is kept here and put back when it closes,
// however it closes, so that the operator's test type, mode and target line (and the
// instrument's input for an enhanced test) are as they were, and no test runs over a
// pre-scan that was levelled for another mode.
#pragma once

#include <cstdint>
#include <optional>

#include "records/TestSetup.h"

namespace tv82 {

class Link;
class SetupPanel;

class EngineeringSetupKeeper {
public:
    EngineeringSetupKeeper(TestSetup& setup, TargetLine& targetline, SetupPanel& panel, Link& link)
        : setup_(setup), targetline_(targetline), panel_(panel), link_(link)
    {
    }

    // Keeps the setup as it stands, unless it is kept already for this opening.
    void Keep();
    // Puts back what was kept, once; nothing when nothing is kept.
    void PutBack();
    bool Keeping() const { return kept_.has_value(); }

private:
    struct Kept {
        uint8_t testmode;
        uint8_t testtype;
        TargetLine targetline;
    };

    TestSetup& setup_;
    TargetLine& targetline_;
    SetupPanel& panel_;
    Link& link_;
    std::optional<Kept> kept_;
};

}  // namespace tv82
