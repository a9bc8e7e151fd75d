// SHA-256 of bytes, as 64 lower-case hex digits: what the archive chains runs and
// fingerprints files with.
#pragma once

#include <string>
#include <string_view>

namespace tv82::archive {

std::string Sha256Hex(std::string_view bytes);

}  // namespace tv82::archive
