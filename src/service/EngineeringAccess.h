// The hidden engineering access panel of the main window: releasing the right mouse
// button over the clock shows it; "GO!" hides it and, when the entry is the engineering
// password, opens the engineering window modally. Three wrong entries in a row lock
// the panel for 30 s. Neither handler does anything while a run is in progress: the
// window is modal and opening it changes the test type.
#pragma once

#include <optional>

#include "ports/Clock.h"
#include "ports/Operator.h"
#include "ports/Surface.h"
#include "ports/Windows.h"
#include "records/RunRecords.h"
#include "service/EntryLockout.h"
#include "storage/StorageLocations.h"

namespace tv82 {

class EngineeringTests;

namespace access {
inline constexpr const char* Panel = "Panel10";
inline constexpr const char* Entry = "Edit13";
inline constexpr const char* GoButton = "Button8";
inline constexpr const char* Clock = "Label14";
}  // namespace access

class EngineeringAccess {
public:
    EngineeringAccess(const RunFlags& run, const StorageLocations& storageLocations, Clock& clock,
                      Surface& surface, Operator& operatorBox, Windows& windows,
                      EngineeringTests& engineering)
        : run_(run),
          storageLocations_(storageLocations),
          clock_(clock),
          surface_(surface),
          operatorBox_(operatorBox),
          windows_(windows),
          engineering_(engineering)
    {
    }

    void Label14MouseUp();
    void Button8Click();

private:
    // Whether the entry is the password; nullopt, after a warning saying why, when the
    // stored password cannot be read or checked.
    std::optional<bool> entryMatches();

    const RunFlags& run_;
    const StorageLocations& storageLocations_;
    Clock& clock_;
    Surface& surface_;
    Operator& operatorBox_;
    Windows& windows_;
    EngineeringTests& engineering_;
    EntryLockout lockout_;
};

}  // namespace tv82
