#include "storage/FileIdentity.h"

#include <sys/stat.h>

#include <string>
#include <system_error>
#include <utility>
#include <variant>

#include "storage/TextFile.h"

namespace tv82 {

namespace {

using DeviceAndInode = std::pair<dev_t, ino_t>;
using Identity = std::variant<DeviceAndInode, std::string>;

Identity IdentityOf(const std::filesystem::path& file)
{
    const std::filesystem::path target = SaveTarget(file);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) return DeviceAndInode{info.st_dev, info.st_ino};
    std::error_code ec;
    std::filesystem::path place =
        std::filesystem::weakly_canonical(std::filesystem::absolute(target, ec), ec);
    if (ec) place = std::filesystem::absolute(target, ec).lexically_normal();
    return place.string();
}

}  // namespace

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    return IdentityOf(a) == IdentityOf(b);
}

}  // namespace tv82
