// Handlers of controls whose subsystems have not joined the program yet. Each control
// is already wired to its handler; until its subsystem joins, the handler does nothing.
#include "app/MainScreen.h"

namespace tv82 {

void MainScreen::Plot1Click() {}              // print plot: joins with the printed plot
void MainScreen::Results1Click() {}           // print table: joins with the tabular report
void MainScreen::PrinterSetup1Click() {}      // printer setup: joins with the tabular report
void MainScreen::Screendump1Click() {}        // screendump: joins with the tabular report

}  // namespace tv82
