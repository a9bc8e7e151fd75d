// The desktop program from start to end: splash, single-instance guard, adapter
// library, the windows, and the event loop. Returns the program's exit status.
#pragma once

namespace tv82::ui {

class GuiShell;
class QtPump;
class SignalNotifier;

// The program holds the terminating signals back before it calls this (HoldSignals).
int RunGui(int argc, char** argv);

// Shows the main window and runs the event loop until the program ends: with the main
// window's close, or with a terminating signal, which ends it as safely as a close does.
// The terminal's stop request ends a run before the program stops.
int RunMainWindow(GuiShell& shell, QtPump& pump, SignalNotifier& signalNotifier);

}  // namespace tv82::ui
