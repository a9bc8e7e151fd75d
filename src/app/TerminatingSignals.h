// The signals that end a process unless it catches them: the polite ones (SIGTERM,
// SIGINT, SIGHUP), the timers and resource limits, the user and real-time signals, and
// SIGPIPE. The program catches them all, so that none of them can end it with the
// instrument's RF output on: each goes the way of "STOP". The fatal signals of a crash
// are the emergency stop's (link/EmergencyStop.h).
#pragma once

#include <vector>

namespace tv82 {

std::vector<int> TerminatingSignals();

// Installs `handler` (which must be async-signal-safe, SIG_DFL or SIG_IGN) for every signal given.
void CatchSignals(const std::vector<int>& signals, void (*handler)(int));

// Holds the signals back in the calling thread, and in the threads it starts from then on:
// one that arrives meanwhile waits until they are let through again, and is delivered then.
void HoldSignals(const std::vector<int>& signals);
void LetSignalsThrough(const std::vector<int>& signals);

}  // namespace tv82
