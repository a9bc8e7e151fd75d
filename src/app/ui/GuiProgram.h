// The desktop program from start to end: splash, single-instance guard, adapter
// library, the windows, and the event loop. Returns the program's exit status.
#pragma once

namespace tv82::ui {

int RunGui(int argc, char** argv);

}  // namespace tv82::ui
