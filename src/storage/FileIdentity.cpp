#include "storage/FileIdentity.h"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "storage/TextFile.h"

namespace tv82 {

namespace {

using DeviceAndInode = std::pair<dev_t, ino_t>;

struct Identity {
    std::optional<DeviceAndInode> inode;  // set when the file exists
    std::string place;                    // where a save writes it: absolute, links and ".." resolved
};

Identity IdentityOf(const std::filesystem::path& file)
{
    const std::filesystem::path target = SaveTarget(file);
    Identity identity;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) identity.inode = DeviceAndInode{info.st_dev, info.st_ino};
    std::error_code ec;
    std::filesystem::path place =
        std::filesystem::weakly_canonical(std::filesystem::absolute(target, ec), ec);
    if (ec) place = std::filesystem::absolute(target, ec).lexically_normal();
    identity.place = place.string();
    return identity;
}

}  // namespace

// The place counts as well as the inode: a save creates the folders a path names, so
// "missing/../a.STP" does not exist before the save and then writes over a.STP.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    const Identity first = IdentityOf(a);
    const Identity second = IdentityOf(b);
    if (first.inode && second.inode && *first.inode == *second.inode) return true;
    return first.place == second.place;
}

}  // namespace tv82
