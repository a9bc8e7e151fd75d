// The last resort of a dying program: the output-off and zero-output frames, encoded in
// advance as transaction records, written straight through the adapter library's write
// function when a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS,
// SIGTRAP) or std::terminate ends the process.
//
// The handler only reads what Arm prepared and calls the write function: no allocation,
// no locks, no stdio. Whether the adapter library itself can write from a signal handler
// is not ours to promise, so this is best effort; the ordinary end of every run and the
// shutdown remain the ways the output is switched off.
#pragma once

#include <cstdint>

#include "ports/Adapter.h"

namespace tv82::emergency {

// Prepares the frames for the instrument's handle; the zero-output frame is the one of
// the test type (conventional or enhanced input). A null write function disarms.
void Arm(RawI2cWrite write, uint32_t handle, uint8_t testtype) noexcept;
// Nothing more is written in an emergency (the link has been closed).
void Disarm() noexcept;
bool Armed() noexcept;

// Writes output off, then zero output, once; does nothing when not armed. Async-signal-safe.
void SwitchOutputOff() noexcept;

// Fatal signals and std::terminate switch the output off, then the process dies as the
// signal (or abort) would have it.
void InstallFatalHandlers();

}  // namespace tv82::emergency
