// The program's state and operations, free of any toolkit: the long-lived records
// the windows show, the subsystems that act on them, and the ports they reach
// the outside world through.
#pragma once

#include <cstdint>
#include <string>

#include "calibration/CalibrationConversions.h"
#include "display/MonitorPanel.h"
#include "display/ResultsGraph.h"
#include "display/SurfaceStatusPanel.h"
#include "link/CommandSet.h"
#include "link/Link.h"
#include "ports/Adapter.h"
#include "ports/Clock.h"
#include "ports/ObservedOperator.h"
#include "ports/Operator.h"
#include "ports/Pump.h"
#include "ports/Surface.h"
#include "records/BoundedLineList.h"
#include "records/CalibrationTable.h"
#include "records/CdnLists.h"
#include "records/EutChannels.h"
#include "records/ResultsFileState.h"
#include "records/RunRecords.h"
#include "records/Session.h"
#include "records/SetupLimits.h"
#include "records/SoftwareVersion.h"
#include "records/SystemSettings.h"
#include "records/TestSetup.h"
#include "records/TransducerCharacteristic.h"
#include "run/EutMonitor.h"
#include "run/ReplyDecoder.h"
#include "run/RunController.h"
#include "run/RunTiming.h"
#include "setup/SetupPanel.h"
#include "storage/RecoveryJournal.h"
#include "storage/StorageLocations.h"

namespace tv82 {

class Core {
public:
    Core(Adapter& adapter, Clock& clock, Pump& pump, Operator& op, Surface& surface);
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // Ports.
    Adapter& adapter;
    Clock& clock;
    Pump& pump;
    ObservedOperator operatorBox;  // every box goes to the Operator port given
    Surface& surface;

    // Program-wide state.
    Session session;
    std::string cdnCaption;  // the main window's caption once a CDN was loaded; empty before
    SetupLimits limits{DefaultMinFrequencyMHz, 20.0f};
    float transducerFactor = 1.0f;
    RunTiming timing{clock};

    // Shared records.
    TestSetup setup;
    TargetLine targetline;
    CalibrationTable calibration;
    TransducerCharacteristic transducer;
    SystemSettings settings;
    StorageLocations storageLocations;  // set before LoadSettings (DefaultStorageLocations)
    EutChannels ansettings;
    uint8_t ActiveChannelBits = 30;
    CdnList StandardCdnList;
    CdnList EnhancedCdnList;
    RunFlags run;
    ResultTable SweepResults;
    ResultTable SingleResults;
    uint16_t currentPoint = 1;
    PreScanTable preScan;
    ChannelTrackers trackers;
    DivirozoduVtatus status;

    // The traffic lists of the diagnostics window and of the engineering window.
    BoundedLineList diagnosticsList;
    BoundedLineList engineeringResponses;

    // Results, setup and pre-scan files.
    ResultsFileState resultsFile;
    // What runs record, kept on disk until it is saved.
    RecoveryJournal journal{settings};

    // Subsystems. The link hands replies to the decoder, which is built first.
    CalibrationConversions conversions{calibration, limits, operatorBox};
    SurfaceStatusPanel statusPanel{surface};
    ReplyDecoder replies;
    Link link;
    CommandSet commands;
    SetupPanel setupPanel;
    MonitorPanel monitor{*this};
    ResultsGraph graph{surface,
                       DisplayRecords{setup, settings, ansettings, ActiveChannelBits, SweepResults, SingleResults,
                                      currentPoint, preScan, limits.maxlevel},
                       monitor};
    EutMonitor eut{*this};
    RunController runs{*this};
};

}  // namespace tv82
