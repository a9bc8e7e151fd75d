/*
 * Takes an exclusive lock on a file and holds it by keeping the descriptor open for as long as the
 * guard lives. acquire opens the file, checks its kind and then locks it; a step that fails closes
 * what was opened and leaves its reason in refusal_. ClaimSingleInstance passes that reason to the
 * operator.
 */
#include "app/InstanceGuard.h"

#include "ports/Operator.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace tv82 {

std::string InstanceLockPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative value is ignored, since the lock's place would then depend on the working folder.
    // The fallback name carries the user id, so that users sharing /tmp do not block each other.
    if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/" + InstanceGuardName + ".lock";
    return "/tmp/" + std::string(InstanceGuardName) + "-" + std::to_string(getuid()) + ".lock";
}

InstanceGuard::InstanceGuard(std::string lockPath) : path_(std::move(lockPath)) {}

InstanceGuard::~InstanceGuard()
{
    // Closing releases the lock. The file stays on disk: if it were deleted while another copy had
    // it open, a new file of the same name would carry a separate lock.
    if (fd_ >= 0) close(fd_);
}

void InstanceGuard::refuse(const std::string& problem)
{
    refusal_ = "The lock file \"" + path_ + "\", which keeps a second copy of the program from driving " +
               "the instrument, cannot be used: " + problem + ". Remove or repair it, then start again.";
}

bool InstanceGuard::acquire()
{
    if (fd_ >= 0) return true;
    refusal_.clear();
    // No symlinks followed: in a shared folder like /tmp the name could be planted.
    int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        // Saved at once, because the lstat below can overwrite errno.
        const int error = errno;
        struct stat info {};
        // ELOOP can also come from too many links in the folder part of the path, so lstat
        // confirms that the last name is itself a link.
        if (error == ELOOP && lstat(path_.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            refuse("it is a symbolic link, which is not followed");
        else if (error == EISDIR)
            refuse("it is a folder, not a file");
        else
            refuse(std::strerror(error));
        return false;
    }
    struct stat info {};
    // Something other than a file, such as a device, can open without an error. The check uses the
    // descriptor, since the path could name something else by now.
    if (fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
        close(fd);
        refuse("it is not a plain file");
        return false;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK; without it, this copy
    // would wait until the other one ended.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK)
            refusal_ = AnotherCopyRunningText;
        else
            refuse(std::strerror(error));
        return false;
    }
    // Set only once the lock is taken, so held() is not true for a file that is merely open.
    fd_ = fd;
    return true;
}

bool ClaimSingleInstance(InstanceGuard& guard, Operator& operatorBox)
{
    if (guard.acquire()) return true;
    operatorBox.warning(guard.refusal());
    return false;
}

}  // namespace tv82
