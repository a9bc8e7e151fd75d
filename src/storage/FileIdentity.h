// Whether two paths name the same file, however they are spelt: through symbolic
// links, "dir/../" or a relative path.
#pragma once

#include <filesystem>

namespace tv82 {

// A file that exists is known by its device and inode; one that does not yet, by the
// place a save to it would write (links and "dir/../" resolved).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace tv82
