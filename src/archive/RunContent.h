// A run's canonical content: one "key: value" line per field, in a fixed order, every
// value escaped so that no value can add a line of its own. The content is what the
// archive keeps as the record and what its SHA-256 (the run's content hash, which the
// next run on the station chains to) is taken over; files enter it by their hash.
#pragma once

#include <string>
#include <string_view>

#include "archive/ArchivedRun.h"

namespace tv82::archive {

inline constexpr const char* ContentFormat = "TV82 ARCHIVED RUN 1";

// The content of everything but the id, the content hash and the files' bytes.
std::string CanonicalContent(const ArchivedRun& run);
// The run a content describes (files without their bytes). Throws std::runtime_error,
// saying why, for a content this program cannot read.
ArchivedRun ParseContent(std::string_view content);

// SHA-256 of the canonical content.
std::string ContentHash(const ArchivedRun& run);

}  // namespace tv82::archive
