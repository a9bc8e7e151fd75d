// The frame cutter: gathers received bytes until a whole frame (01, count, code,
// payload, 04) stands at its front, then hands that frame out. It looks only when
// a byte has just been added, so a frame is cut once the byte after it arrives.
// A wrong end byte discards count bytes; a count that cannot be a frame (below 3,
// or above what the dispatch buffer holds) discards the start byte; either way
// cutting resynchronises on the next 0x01.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tv82 {

class ReplyAccumulator {
public:
    // Adds one byte; returns the frame it completed, if any, already removed from the front.
    std::optional<std::vector<uint8_t>> append(uint8_t byte);
    // Most of a read block is zero padding after the reply, which append only gathers and
    // drops again. Takes the leading bytes of `next` that append would treat so (bytes
    // other than the frame start, while none is held), leaving exactly what appending them
    // one by one leaves; returns how many it took, 0 when the next byte needs append.
    size_t appendPadding(std::span<const uint8_t> next);
    void clear();
    // The bytes gathered and not yet cut or dropped, oldest first.
    std::vector<uint8_t> pending() const;

private:
    // Every byte of a 64-byte block passes through here, most of them padding that is
    // dropped again at once: dropping moves the front instead of shifting what follows.
    size_t size() const { return bytes_.size() - front_; }
    uint8_t at(size_t index) const { return bytes_[front_ + index]; }
    void dropFront(size_t count);

    std::vector<uint8_t> bytes_;
    size_t front_ = 0;  // bytes_[0 .. front_) are dropped already
};

}  // namespace tv82
