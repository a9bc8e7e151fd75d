// Wiring: which handler answers which control of the main window.
#include "app/MainScreen.h"

#include "app/CalibrationOfCore.h"
#include "app/Core.h"
#include "app/CoreScopes.h"
#include "run/ModulationChoices.h"
#include "run/RunLock.h"
#include "storage/SettingsFile.h"

namespace tv82 {

// Builds each dialog and tool from the parts of the program it works on, then fills the event
// table. Members are built in the order MainScreen.h declares them, which matters for two pairs:
// installCdn_ must precede deviceSelection_, and engineering_ must precede engineeringAccess_,
// because the second of each pair is handed the first. The Core and the windows are held by
// reference and must outlive this object.
MainScreen::MainScreen(Core& core, Windows& windows, FileChooser& fileChooser)
    : core_(core),
      windows_(windows),
      deviceList_(core.link, core.session, core.surface),
      aboutBox_(core),
      fileMenu_(DocumentScopeOf(core), core.settings, fileChooser),
      fileOptions_(core.settings, core.surface, core.operatorBox, fileChooser,
                   [&core] { SaveSettings(core); }),
      installCdn_(core.EnhancedCdnList, core.settings, core.storageLocations, core.surface, core.operatorBox, windows,
                  fileChooser),
      deviceSelection_(CdnScopeOf(core), SettingsScopeOf(core), core.link, windows, installCdn_),
      standardCdn_(core.StandardCdnList, core.setup, SettingsScopeOf(core), core.surface, core.operatorBox, windows),
      removeCdn_(core.StandardCdnList, core.EnhancedCdnList, core.settings, core.surface, core.operatorBox, windows),
      diagnostics_(core.diagnosticsList, core.link, core.run, core.settings, core.session, core.surface,
                   core.operatorBox, windows, fileChooser),
      engineering_(core, windows),
      engineeringAccess_(core.run, core.storageLocations, core.clock, core.surface, core.operatorBox, windows,
                         engineering_)
{
    // The file menu's scope does not include the graph, so the redraw is handed over as a
    // callback. The captured this stays valid because a MainScreen cannot be copied.
    fileMenu_.redrawDisplays = [this] { core_.graph.RedrawDisplays(); };
    // The device selection is not given the setup panel either, so a new test type reaches the
    // panel's controls and mode caption through this callback.
    deviceSelection_.testTypeChanged = [this] {
        core_.setupPanel.UpdateTestTypeControls();
        core_.setupPanel.ShowModeCaption();
    };
    RegisterHandlers();
    // Defence in depth behind the disabled controls: while a run is in progress, nothing
    // that changes the setup, starts a run or opens a modal window is taken.
    events_.setFilter([this](const std::string& control, Event event) {
        // True lets the event through. Outside a run the bracket is false and everything passes;
        // during a run the events that RunLock::Ignores names are dropped. The flag is read anew
        // for each event, so the lock follows the run without the handlers being registered again.
        return !(core_.run.runInProgress && RunLock::Ignores(control, event));
    });
}

// Fills the event table, keyed by control name and event, once from the constructor. The names are
// plain strings that must match the window's controls exactly, since the compiler cannot check
// them. Events that belong to one subsystem go straight to it, and the rest go through a method of
// this class.
void MainScreen::RegisterHandlers()
{
    // Binds a method of this class that takes no arguments. The method pointer is copied into the
    // lambda, since the parameter is gone by the time the event arrives.
    auto click = [this](const char* control, void (MainScreen::*handler)()) {
        events_.on(control, Event::Click, [this, handler] { (this->*handler)(); });
    };
    // Takes any callable where click takes a method pointer, because the status and monitor timers
    // lead to objects inside the Core.
    auto timer = [this](const char* control, auto handler) { events_.on(control, Event::Timer, handler); };

    events_.on(screen::Window, Event::Activate, [this] { FormActivate(); });
    events_.on(screen::Window, Event::Paint, [this] { FormPaint(); });
    // The about box and the device list are windows of their own, so their activation is bound
    // under their own names and does not reach this class's FormActivate.
    events_.on(aboutbox::Window, Event::Activate, [this] { aboutBox_.FormActivate(); });
    events_.on(devicelist::Window, Event::Activate, [this] { deviceList_.FormActivate(); });

    // starttimerTimer only calls StartSequence, so the start sequence begins when this timer
    // fires.
    timer("starttimer", [this] { starttimerTimer(); });
    timer("Clocktimer", [this] { ClocktimerTimer(); });
    timer("statustimer", [this] { core_.replies.statustimerTimer(); });
    timer("antimer", [this] { core_.monitor.antimerTimer(); });

    // Bottom panel, fault panel, error panel, title bar and access panel.
    click("Button7", &MainScreen::Button7Click);
    // Ends in the same method as the menu item AnalogueChannelsSetup1 below, so a change to one
    // changes both.
    click("Button5", &MainScreen::Button5Click);
    click("Button11", &MainScreen::Button11Click);
    events_.on("Button12", Event::Click, [this] { core_.statusPanel.Button12Click(); });
    events_.on("Panel3", Event::Click, [this] { core_.statusPanel.Panel3Click(); });
    events_.on("Label20", Event::Click, [this] { fileMenu_.Label20Click(); });
    click("Button8", &MainScreen::Button8Click);
    // Answers the release of the right mouse button, not a click, and leads to the same
    // engineering access object as Button8.
    events_.on("Label14", Event::RightMouseUp, [this] { Label14MouseUp(); });

    // Menu.
    events_.on("Results2", Event::Click, [this] { fileMenu_.Results2Click(); });
    events_.on("SetupOnly1", Event::Click, [this] { fileMenu_.SetupOnly1Click(); });
    events_.on("PreScans1", Event::Click, [this] { fileMenu_.PreScans1Click(); });
    events_.on("SaveResults1", Event::Click, [this] { fileMenu_.SaveResults1Click(); });
    events_.on("Results3", Event::Click, [this] { fileMenu_.Results3Click(); });
    events_.on("SetupOnly2", Event::Click, [this] { fileMenu_.SetupOnly2Click(); });
    events_.on("PreScans2", Event::Click, [this] { fileMenu_.PreScans2Click(); });
    events_.on("ExportCSV1", Event::Click, [this] { fileMenu_.ExportCSV1Click(); });
    events_.on("Title1", Event::Click, [this] { fileMenu_.Title1Click(); });
    click("Exit1", &MainScreen::Exit1Click);
    click("Colours2", &MainScreen::Colours2Click);
    events_.on("Clear1", Event::Click, [this] { fileMenu_.Clear1Click(); });
    events_.on("sfwm1", Event::Click, [this] { core_.graph.sfwm1Click(); });
    click("Information1", &MainScreen::Information1Click);
    click("SelectTransducer1", &MainScreen::SelectTransducer1Click);
    click("System1", &MainScreen::System1Click);
    click("AnalogueChannelsSetup1", &MainScreen::AnalogueChannelsSetup1Click);
    click("RemoveCDN1", &MainScreen::RemoveCDN1Click);
    click("FileSettings1", &MainScreen::FileSettings1Click);
    click("Contents1", &MainScreen::Contents1Click);
    click("Diagnostics1", &MainScreen::Diagnostics1Click);
    click("About1", &MainScreen::About1Click);

    // These helpers add to the same table, so a search for what answers a control has to take them
    // in too.
    RegisterSetupHandlers();
    RegisterRunHandlers();
    RegisterDisplayHandlers();
    RegisterCdnHandlers();
    RegisterServiceHandlers();
}

// The run buttons, the EUT and modulation choices, and the monitor area's buttons and boxes.
void MainScreen::RegisterRunHandlers()
{
    // For buttons whose click goes to the run controller without the question that start asks
    // below.
    auto run = [this](const char* control, void (RunController::*handler)()) {
        events_.on(control, Event::Click, [this, handler] { (core_.runs.*handler)(); });
    };
    // A new run replaces the results of the last one: asked about first if they were never saved.
    auto start = [this](const char* control, void (RunController::*handler)()) {
        events_.on(control, Event::Click, [this, handler] {
            // Asked on each click, before the run controller is called. When the answer is false
            // the controller is not reached at all, so the last results stay as they are.
            if (MayReplaceResults()) (core_.runs.*handler)();
        });
    };
    start("Button2", &RunController::button2click);
    start("Button15", &RunController::Button15Click);
    start("Button1", &RunController::Button1Click);
    run("Button10", &RunController::Button10Click);
    run("Button16", &RunController::Button16Click);

    auto eut = [this](const char* control, void (EutMonitor::*handler)()) {
        events_.on(control, Event::Click, [this, handler] { (core_.eut.*handler)(); });
    };
    eut("EUTstatus", &EutMonitor::EUTstatusClick);
    eut("EUTprompt", &EutMonitor::EUTpromptClick);
    // The group and its single choices all lead to one method. It takes no argument, so it is not
    // told which control was clicked.
    eut("ModulationGroup", &EutMonitor::ModulationClick);
    // The names come from the shared list, so a choice added there is bound without a change here.
    for (const char* choice : ModulationChoiceControls) eut(choice, &EutMonitor::ModulationClick);

    auto monitor = [this](const char* control, void (MonitorPanel::*handler)()) {
        events_.on(control, Event::Click, [this, handler] { (core_.monitor.*handler)(); });
    };
    // Bound to the drawing method itself, so a change to how the bars are drawn also changes what
    // this button does.
    monitor("Button9", &MonitorPanel::DrawMonitorBars);
    monitor("Button14", &MonitorPanel::Button14Click);
    monitor("Button13", &MonitorPanel::Button13Click);
    monitor("CheckBox5", &MonitorPanel::CheckBox5Click);
    monitor("CheckBox6", &MonitorPanel::CheckBox6Click);
    monitor("CheckBox7", &MonitorPanel::CheckBox7Click);
    monitor("CheckBox8", &MonitorPanel::CheckBox8Click);
}

// The setup panel's mode buttons, menu items, fields, grid and step buttons.
void MainScreen::RegisterSetupHandlers()
{
    SetupPanel& panel = core_.setupPanel;
    // The panel is reached through core_ when the event arrives, and the method pointer is copied
    // as in the other helpers.
    auto on = [this](const char* control, Event event, void (SetupPanel::*handler)()) {
        events_.on(control, event, [this, handler] { (core_.setupPanel.*handler)(); });
    };
    on("Button6", Event::Click, &SetupPanel::Button6Click);
    on("Button4", Event::Click, &SetupPanel::Button4Click);
    // The menu item shares its method with Button4, so both ways into this mode behave alike.
    on("SingleFrequencyMode1", Event::Click, &SetupPanel::Button4Click);
    on("Button3", Event::Click, &SetupPanel::Button3Click);
    on("StandardMode1", Event::Click, &SetupPanel::StandardMode1Click);
    on("CustomScan1", Event::Click, &SetupPanel::CustomScan1Click);
    // One method serves all these fields and takes no argument, so it is not told which field was
    // left.
    for (const char* field : {"Edit2", "Edit4", "Stepedit", "Edit5", "Edit7", "StringGrid1", "Edit1", "Edit3"})
        on(field, Event::Exit, &SetupPanel::SetupFieldExit);
    // Edit7 and Edit3 are in the exit list above but not here, so entering them does not call
    // ConfirmPreScanChange. A new field has to be placed in each list on its own merits.
    for (const char* field : {"Edit2", "Edit4", "Stepedit", "Edit5", "StringGrid1", "Edit1"})
        on(field, Event::Enter, &SetupPanel::ConfirmPreScanChange);
    // These fields have an exit method of their own. No field is in both exit lists, so leaving
    // one runs a single handler.
    for (const char* field : {"Edit6", "Edit9", "Edit10", "Edit11", "Edit12", "Edit14"})
        on(field, Event::Exit, &SetupPanel::SingleFieldExit);
    on("CheckBox4", Event::Click, &SetupPanel::CheckBox4Click);
    on("BitBtn1", Event::Click, &SetupPanel::BitBtn1Click);
    on("BitBtn2", Event::Click, &SetupPanel::BitBtn2Click);
    on("BitBtn3", Event::Click, &SetupPanel::BitBtn3Click);
    on("BitBtn4", Event::Click, &SetupPanel::BitBtn4Click);
    // Registered apart from the grid's enter and exit events because the method needs the column
    // and row, which the helper above cannot pass. The captured reference names the Core's setup
    // panel, not a local object, so it still holds after this function returns.
    events_.onCell("StringGrid1", [&panel](int column, int row) { panel.StringGrid1SelectCell(column, row); });
}

}  // namespace tv82
