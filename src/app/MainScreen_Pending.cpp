// Handlers of controls whose subsystems have not joined the program yet. Each control
// is already wired to its handler; until its subsystem joins, the handler does nothing.
#include "app/MainScreen.h"

namespace tv82 {

void MainScreen::Button7Click() {}            // report panel: joins with the results graph
void MainScreen::Button5Click() {}            // EUT settings dialog: joins with the EUT settings
void MainScreen::Button8Click() {}            // engineering access: joins with the engineering window
void MainScreen::Label14MouseUp() {}          // access panel: joins with the engineering window
void MainScreen::antimerTimer() {}            // continuous monitor: joins with the monitor panel
void MainScreen::Plot1Click() {}              // print plot: joins with the printed plot
void MainScreen::Results1Click() {}           // print table: joins with the tabular report
void MainScreen::PrinterSetup1Click() {}      // printer setup: joins with the tabular report
void MainScreen::Screendump1Click() {}        // screendump: joins with the tabular report
void MainScreen::Colours2Click() {}           // colours dialog: joins with the colour settings
void MainScreen::sfwm1Click() {}              // field warning flag: joins with the results graph
void MainScreen::Information1Click() {}       // information window: joins with the information window
void MainScreen::AnalogueChannelsSetup1Click() {}  // EUT settings dialog: joins with the EUT settings
void MainScreen::Diagnostics1Click() {}       // diagnostics window: joins with the diagnostics log

}  // namespace tv82
