/*
 * Each received byte joins the back of a vector and frames are cut from its front, which front_
 * marks so that a drop need not move the bytes behind it. append() yields at most one frame a
 * call; appendPadding() works out by arithmetic the state in which append() would leave a run
 * without a frame start.
 */
#include "link/ReplyAccumulator.h"

#include <algorithm>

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

// count must not exceed size(). Iterators into bytes_ may be invalid afterwards, so append()
// copies a frame out before calling this.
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

size_t ReplyAccumulator::appendPadding(std::span<const uint8_t> next)
{
    using namespace protocol;
    const auto held = bytes_.begin() + static_cast<std::ptrdiff_t>(front_);
    if (std::find(held, bytes_.end(), FrameStart) != bytes_.end()) return 0;
    const size_t run = static_cast<size_t>(std::find(next.begin(), next.end(), FrameStart) - next.begin());
    if (run == 0) return 0;
    // Byte by byte, with no frame start held, each append that brings the bytes held to
    // AccumulatorLookBytes drops all but the last two; fewer stay as they are.
    constexpr size_t Kept = 2;
    constexpr size_t Cycle = AccumulatorLookBytes - Kept;
    const size_t before = size();
    size_t after = before + run;
    if (after >= AccumulatorLookBytes) {
        const size_t toFirstDrop = before + 1 >= AccumulatorLookBytes ? 1 : AccumulatorLookBytes - before;
        // If the look size were 6, 11 bytes added to an empty store would drop to 2 at the sixth
        // and again at the tenth, leaving 2 + (11 - 6) % 4 = 3.
        after = Kept + (run - toFirstDrop) % Cycle;
    }
    // Every survivor then comes from the run, so the held bytes can go.
    if (after <= run) {
        clear();
        bytes_.assign(next.begin() + static_cast<std::ptrdiff_t>(run - after), next.begin() + static_cast<std::ptrdiff_t>(run));
    } else {
        bytes_.insert(bytes_.end(), next.begin(), next.begin() + static_cast<std::ptrdiff_t>(run));
        dropFront(size() - after);
    }
    return run;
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
    // The count leaves out two bytes: count 3 means five bytes, with the end byte at index 4.
    const size_t frameBytes = size_t{count} + 2;
    if (size() < frameBytes) return std::nullopt;

    const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(front_);
    if (at(frameBytes - 1) == FrameEnd) {
        std::vector<uint8_t> frame(first, first + static_cast<std::ptrdiff_t>(frameBytes));
        dropFront(frameBytes);
        return frame;
    }
    // The last two bytes of the failed frame stay, to be searched for a start on a later append.
    dropFront(count);
    return std::nullopt;
}

}  // namespace tv82
