/*
 * Joins the transfer text's lines and slices the result into pieces for sending.
 */
#include "service/TransferChunks.h"

namespace tv82 {

std::string JoinTransferLines(std::string_view text)
{
    std::string joined;
    for (char c : text)
        if (c != '\r' && c != '\n') joined += c;
    return joined;
}

// The chunks are views into text, whose characters must outlive them.
std::vector<std::string_view> TransferChunks(std::string_view text)
{
    std::vector<std::string_view> chunks;
    // 400 characters give 192, 192 and 16; empty text gives no chunk.
    for (size_t start = 0; start < text.size(); start += TransferChunkCharacters)
        chunks.push_back(text.substr(start, TransferChunkCharacters));
    return chunks;
}

}  // namespace tv82
