// The library's lines on standard error. The program calling it may be in the middle of a
// run with the RF output on, so a line is written only when standard error takes it at
// once: a reader who has stopped reading (a full pipe, a stopped terminal) loses it
// rather than holding up the call.
#pragma once

#include <string>

namespace usbi2cio {

// "libUsbI2cIo: LINE" and a line feed.
void ToStandardError(const std::string& line);

}  // namespace usbi2cio
