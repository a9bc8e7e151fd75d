// Whether two paths name the same file, however they are spelt: through symbolic
// links, "dir/../" or a relative path.
#pragma once

#include <filesystem>

namespace tv82 {

// The same file when both exist with one device and inode (a hard link too), or when
// a save to either would write the same place (links and "dir/../" resolved, also
// through folders that do not exist yet).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace tv82
