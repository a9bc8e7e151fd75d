#include "link/ReplyAccumulator.h"

#include "link/Protocol.h"

namespace tv82 {

namespace {
// Dropped bytes are given back once this many have gathered in front of the rest.
constexpr size_t CompactAfterBytes = 512;
}  // namespace

void ReplyAccumulator::clear()
{
    bytes_.clear();
    front_ = 0;
}

std::vector<uint8_t> ReplyAccumulator::pending() const
{
    return {bytes_.begin() + static_cast<std::ptrdiff_t>(front_), bytes_.end()};
}

void ReplyAccumulator::dropFront(size_t count)
{
    front_ += count;
    if (front_ == bytes_.size()) {
        clear();
    } else if (front_ >= CompactAfterBytes) {
        bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(front_));
        front_ = 0;
    }
}

std::optional<std::vector<uint8_t>> ReplyAccumulator::append(uint8_t byte)
{
    using namespace protocol;
    bytes_.push_back(byte);
    if (size() < AccumulatorLookBytes) return std::nullopt;

    size_t leading = 0;
    while (leading < size() - 2 && at(leading) != FrameStart) ++leading;
    dropFront(leading);
    if (size() < ShortestFrameBytes) return std::nullopt;

    const uint8_t count = at(CountIndex);
    if (count < SmallestCount || count > LargestCount) {
        dropFront(1);
        return std::nullopt;
    }
    const size_t frameBytes = size_t{count} + 2;
    if (size() < frameBytes) return std::nullopt;

    const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(front_);
    if (at(frameBytes - 1) == FrameEnd) {
        std::vector<uint8_t> frame(first, first + static_cast<std::ptrdiff_t>(frameBytes));
        dropFront(frameBytes);
        return frame;
    }
    dropFront(count);
    return std::nullopt;
}

}  // namespace tv82
