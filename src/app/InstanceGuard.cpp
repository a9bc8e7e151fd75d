#include "app/InstanceGuard.h"

#include "ports/Operator.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace tv82 {

std::string InstanceLockPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/" + InstanceGuardName + ".lock";
    return "/tmp/" + std::string(InstanceGuardName) + "-" + std::to_string(getuid()) + ".lock";
}

InstanceGuard::InstanceGuard(std::string lockPath) : path_(std::move(lockPath)) {}

InstanceGuard::~InstanceGuard()
{
    if (fd_ >= 0) close(fd_);
}

bool InstanceGuard::acquire()
{
    if (fd_ >= 0) return true;
    // No symlinks followed: in a shared folder like /tmp the name could be planted.
    int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool ClaimSingleInstance(InstanceGuard& guard, Operator& operatorBox)
{
    if (guard.acquire()) return true;
    operatorBox.warning(AnotherCopyRunningText);
    return false;
}

}  // namespace tv82
