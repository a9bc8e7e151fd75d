// Handlers of controls whose subsystems have not joined the program yet. Each control
// is already wired to its handler; until its subsystem joins, the handler does nothing.
#include "app/MainScreen.h"

namespace tv82 {

void MainScreen::Button1Click() {}            // enhanced test: joins with the enhanced test
void MainScreen::Button7Click() {}            // report panel: joins with the results graph
void MainScreen::Button5Click() {}            // EUT settings dialog: joins with the EUT settings
void MainScreen::Button8Click() {}            // engineering access: joins with the engineering window
void MainScreen::Label20Click() {}            // title edit: joins with the results files
void MainScreen::Label14MouseUp() {}          // access panel: joins with the engineering window
void MainScreen::antimerTimer() {}            // continuous monitor: joins with the monitor panel
void MainScreen::Results2Click() {}           // open results + setup: joins with the results files
void MainScreen::SetupOnly1Click() {}         // open setup: joins with the results files
void MainScreen::PreScans1Click() {}          // open pre-scan: joins with the pre-scan files
void MainScreen::SaveResults1Click() {}       // save results: joins with the results files
void MainScreen::Results3Click() {}           // save results + setup as: joins with the results files
void MainScreen::SetupOnly2Click() {}         // save setup as: joins with the results files
void MainScreen::PreScans2Click() {}          // save pre-scan as: joins with the pre-scan files
void MainScreen::Plot1Click() {}              // print plot: joins with the printed plot
void MainScreen::Results1Click() {}           // print table: joins with the tabular report
void MainScreen::PrinterSetup1Click() {}      // printer setup: joins with the tabular report
void MainScreen::Screendump1Click() {}        // screendump: joins with the tabular report
void MainScreen::Title1Click() {}             // title: joins with the results files
void MainScreen::Colours2Click() {}           // colours dialog: joins with the colour settings
void MainScreen::Clear1Click() {}             // clear results: joins with the results files
void MainScreen::sfwm1Click() {}              // field warning flag: joins with the results graph
void MainScreen::Information1Click() {}       // information window: joins with the information window
void MainScreen::SelectTransducer1Click() {}  // input device dialog: joins with the transducer selection
void MainScreen::AnalogueChannelsSetup1Click() {}  // EUT settings dialog: joins with the EUT settings
void MainScreen::RemoveCDN1Click() {}         // remove CDN dialog: joins with the CDN library
void MainScreen::FileSettings1Click() {}      // file locations dialog: joins with the file locations
void MainScreen::Diagnostics1Click() {}       // diagnostics window: joins with the diagnostics log

}  // namespace tv82
