// The engineering window's data transfer cuts its text into blocks: the lines of the
// text box joined without separators, then 192 characters at a time (64 digit pairs
// with their separators, one I2C write each).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tv82 {

inline constexpr size_t TransferChunkCharacters = 192;

// The text with every line break removed.
std::string JoinTransferLines(std::string_view text);

// Characters 1-192, 193-384, ... of the text; the last chunk may be shorter.
std::vector<std::string_view> TransferChunks(std::string_view text);

}  // namespace tv82
