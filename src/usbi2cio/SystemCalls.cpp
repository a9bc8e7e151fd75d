// The real system calls.
#include "usbi2cio/SystemCalls.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace usbi2cio {

namespace {

class Posix final : public SystemCalls {
public:
    // No mode is passed on, so the flags must not include O_CREAT or O_TMPFILE: either makes open
    // read a third argument, and the new file's permissions would be arbitrary.
    int open(const char* path, int flags) override { return ::open(path, flags); }
    int ioctl(int fd, unsigned long request, void* argument) override
    {
        return ::ioctl(fd, request, argument);
    }
    int close(int fd) override { return ::close(fd); }
};

}  // namespace

std::unique_ptr<SystemCalls> RealSystemCalls()
{
    return std::make_unique<Posix>();
}

}  // namespace usbi2cio
