// The three system calls the i2c-dev backend makes, behind a seam so that tests can
// stand in for a bus that is not there.
#pragma once

#include <memory>

namespace usbi2cio {

class SystemCalls {
public:
    virtual ~SystemCalls() = default;
    virtual int open(const char* path, int flags) = 0;
    virtual int ioctl(int fd, unsigned long request, void* argument) = 0;
    virtual int close(int fd) = 0;
};

std::unique_ptr<SystemCalls> RealSystemCalls();

}  // namespace usbi2cio
