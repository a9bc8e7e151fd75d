// The runner's signals. Every signal that would end the process presses STOP (the run
// ends as stopped by the user, through the end that switches the instrument's output
// off, and what was measured is written), and so does the terminal's stop request
// (Ctrl-Z, SIGTSTP): a run cannot be paused with the output on, so the runner ends
// instead of stopping. A background job's terminal reads and writes (SIGTTIN, SIGTTOU)
// never stop it: they are ignored. SIGSTOP cannot be caught.
#pragma once

namespace tv82::cli {

// Installs the handlers; calling it again changes nothing. The program calls it before
// anything else it does, so that no signal finds the default action in place.
void CatchRunnerSignals();

// How many signals have been caught so far: the run is to stop once there is one, and a
// later one can be told from those before it.
int RunnerSignalCount();

// A stop request from the terminal (Ctrl-Z) has been caught.
bool TerminalStopRequested();

// A descriptor that becomes readable when a signal is caught (-1 before the handlers are
// installed), so that a sleep can end at once instead of at its deadline.
int RunnerSignalWakeFd();

}  // namespace tv82::cli
