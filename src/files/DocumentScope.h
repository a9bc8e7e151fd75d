// What the file commands read and write: the records a setup, results or pre-scan file
// holds, the panel and the run they refresh, and the ports they report through.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ports/Operator.h"
#include "ports/Surface.h"
#include "records/EutChannels.h"
#include "records/ResultsFileState.h"
#include "records/RunRecords.h"
#include "records/Session.h"
#include "records/SetupLimits.h"
#include "records/TestSetup.h"
#include "run/RunController.h"
#include "setup/SetupPanel.h"
#include "storage/RecoveryJournal.h"

namespace tv82 {

struct DocumentScope {
    TestSetup& setup;
    TargetLine& targetline;
    EutChannels& ansettings;
    ResultTable& SweepResults;
    uint16_t& currentPoint;
    PreScanTable& preScan;
    ResultsFileState& resultsFile;
    const SetupLimits& limits;
    const Session& session;
    // Loads the enhanced CDN a setup block names, as the CDN dialogs load one.
    std::function<bool(const std::string& cdnfile)> loadCdn;
    SetupPanel& setupPanel;
    RunController& runs;
    RecoveryJournal& journal;
    Surface& surface;
    Operator& operatorBox;
};

}  // namespace tv82
