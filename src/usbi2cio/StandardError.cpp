#include "usbi2cio/StandardError.h"

#include <poll.h>
#include <unistd.h>

namespace usbi2cio {

void ToStandardError(const std::string& line)
{
    const std::string text = "libUsbI2cIo: " + line + "\n";
    // A pipe that polls writable has room for a line this short; a stopped terminal
    // does not poll writable.
    pollfd error{STDERR_FILENO, POLLOUT, 0};
    if (::poll(&error, 1, 0) != 1 || (error.revents & POLLOUT) == 0) return;
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace usbi2cio
