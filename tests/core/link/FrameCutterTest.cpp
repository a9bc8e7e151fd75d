/*
 * Feeds byte streams to the frame cutter and the receive ring and checks what comes out. A frame
 * is 01, a count, then as many bytes as the count says, the last of them 04, so a frame is two
 * bytes longer than its count. The cutter keeps unfinished bytes between calls and hands out a
 * frame only when a further byte follows it, so most streams here end in zeros. The ring stands on
 * its own: bytes leave in the order they went in, until an overrun empties it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <utility>
#include <string>
#include <vector>

#include "link/CommandText.h"
#include "link/ReceiveBuffer.h"
#include "link/ReplyAccumulator.h"

namespace tv82 {
namespace {

// Feeds the bytes one by one; returns each frame cut, as text.
std::vector<std::string> Cut(ReplyAccumulator& accumulator, const std::vector<uint8_t>& bytes)
{
    std::vector<std::string> frames;
    for (uint8_t byte : bytes)
        if (auto frame = accumulator.append(byte)) frames.push_back(BytesToCommandString(*frame));
    return frames;
}

// The default of eight zeros gives the last frame the following byte it needs to be cut, and room
// to skip on after a bad count.
std::vector<uint8_t> WithZeros(std::vector<uint8_t> bytes, size_t zeros = 8)
{
    bytes.insert(bytes.end(), zeros, 0x00);
    return bytes;
}

struct CutCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<std::string> frames;
};

TEST(FrameCutter, CutsFramesAndResynchronises)
{
    // Each bad start is followed by the same good frame, which must still come out. Count 5 with
    // 99 in the seventh place fails on its end byte; count 2 gives 01,02,C3,04, which ends in 04
    // and is still no frame, since the shortest has five bytes.
    const std::vector<CutCase> cases = {
        {"one frame then zeros", WithZeros({0x01, 0x03, 0xC4, 0x05, 0x04}), {"01,03,C4,05,04"}},
        {"leading zeros skipped",
         WithZeros({0x00, 0x00, 0x00, 0x01, 0x03, 0xC4, 0x05, 0x04}),
         {"01,03,C4,05,04"}},
        {"two frames in a row",
         WithZeros({0x01, 0x03, 0xD0, 0x00, 0x04, 0x01, 0x03, 0xD0, 0x00, 0x04}),
         {"01,03,D0,00,04", "01,03,D0,00,04"}},
        {"wrong end byte drops count bytes",
         WithZeros({0x01, 0x05, 0xC3, 0x00, 0x00, 0x00, 0x99, 0x01, 0x03, 0xC4, 0x05, 0x04}),
         {"01,03,C4,05,04"}},
        {"count above 171 is dropped",
         WithZeros({0x01, 0xFF, 0x01, 0x03, 0xC4, 0x05, 0x04}),
         {"01,03,C4,05,04"}},
        {"count 172 is dropped", WithZeros({0x01, 0xAC, 0x01, 0x03, 0xC4, 0x05, 0x04}), {"01,03,C4,05,04"}},
        {"count 0 does not stall",
         WithZeros({0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0xC4, 0x05, 0x04}),
         {"01,03,C4,05,04"}},
        {"count 1 is no frame",
         WithZeros({0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0xC4, 0x05, 0x04}),
         {"01,03,C4,05,04"}},
        {"count 2 is no frame",
         WithZeros({0x01, 0x02, 0xC3, 0x04, 0x01, 0x03, 0xC4, 0x05, 0x04}),
         {"01,03,C4,05,04"}},
    };
    for (const auto& c : cases) {
        // A fresh accumulator for each case, or bytes held from one would run into the next.
        ReplyAccumulator accumulator;
        EXPECT_EQ(Cut(accumulator, c.bytes), c.frames) << c.name;
    }
}

// Count 3 makes a frame of 3 + 2 = 5 bytes, so the cut falls on the sixth byte and not on the 04
// itself.
TEST(FrameCutter, FrameIsCutWhenTheByteAfterItArrives)
{
    ReplyAccumulator accumulator;
    EXPECT_TRUE(Cut(accumulator, {0x01, 0x03, 0xC4, 0x05}).empty());
    EXPECT_TRUE(Cut(accumulator, {0x04}).empty());
    EXPECT_EQ(Cut(accumulator, {0x00}), std::vector<std::string>{"01,03,C4,05,04"});
    EXPECT_EQ(accumulator.pending(), std::vector<uint8_t>{0x00});  // the byte after stays
}

TEST(FrameCutter, LongestFrameFillsTheDispatchBuffer)
{
    std::vector<uint8_t> frame{0x01, 171, 0xD1};
    // Filled up to 172 bytes, the end byte makes it 173, which is the largest accepted count, 171,
    // plus two.
    frame.resize(172, 0x22);
    frame.push_back(0x04);
    ReplyAccumulator accumulator;
    std::vector<std::vector<uint8_t>> cut;
    for (uint8_t byte : WithZeros(frame))
        if (auto f = accumulator.append(byte)) cut.push_back(*f);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0], frame);
}

TEST(FrameCutter, NeverHoldsMoreThanOneDispatchBuffer)
{
    // The fixed seed gives a repeatable stream, so a failure can be run again.
    std::mt19937 random(82);
    std::uniform_int_distribution<int> byte(0, 255);
    ReplyAccumulator accumulator;
    for (int i = 0; i < 200000; ++i) {
        // Start bytes often, so that counts of every size get looked at.
        const uint8_t next = i % 7 == 0 ? 0x01 : static_cast<uint8_t>(byte(random));
        if (auto frame = accumulator.append(next)) {
            // The limits are the smallest and largest accepted counts, 3 and 171, plus two.
            ASSERT_GE(frame->size(), 5u);
            ASSERT_LE(frame->size(), 173u);
        }
        ASSERT_LE(accumulator.pending().size(), 173u);
    }
}

// Padding taken in one step leaves the cutter as byte by byte would: the same frames, at
// the same bytes, and the same bytes held between blocks, whatever the blocks bring.
TEST(FrameCutter, PaddingInOneStepCutsAsByteByByte)
{
    std::mt19937 random(26);
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int> any(0, 255);
    const std::vector<uint8_t> frames[] = {{0x01, 0x03, 0xC4, 0x05, 0x04},
                                           {0x01, 0x07, 0xC0, 0x00, 0x00, 0x00, 0x02, 0x04, 0x04},
                                           {0x01, 0x05, 0xC3, 0x00, 0x00, 0x00, 0x99}};  // wrong end
    ReplyAccumulator oneByOne;
    ReplyAccumulator padded;
    for (int block = 0; block < 20000; ++block) {
        std::vector<uint8_t> bytes;
        while (bytes.size() < 64) {
            const int p = pick(random);
            // Values 0 to 5 pick each of the three frames twice in a hundred; the rest gives 69
            // zeros, 5 start bytes and 20 bytes of any value, so that padding also meets half-read
            // and false frames.
            if (p < 6) {
                const auto& frame = frames[static_cast<size_t>(p % 3)];
                bytes.insert(bytes.end(), frame.begin(), frame.end());
            } else {
                bytes.push_back(p < 75 ? 0x00 : p < 80 ? 0x01 : static_cast<uint8_t>(any(random)));
            }
        }
        // Cutting at 64 may split the last frame, whose tail is then lost, so the cutters also
        // carry unfinished bytes into the next block.
        bytes.resize(64);

        // Each frame is kept with the index of the byte that released it, so a cut that comes
        // early or late fails even if the frame is right.
        std::vector<std::pair<size_t, std::vector<uint8_t>>> expected;
        for (size_t i = 0; i < bytes.size(); ++i)
            if (auto frame = oneByOne.append(bytes[i])) expected.emplace_back(i, *frame);
        std::vector<std::pair<size_t, std::vector<uint8_t>>> cut;
        for (size_t i = 0; i < bytes.size();) {
            // A result of 0 means that the next byte has to go through append. Only append hands
            // out frames, so padding that swallowed a releasing byte would leave a pair missing
            // from the comparison.
            if (size_t taken = padded.appendPadding(std::span(bytes).subspan(i))) {
                i += taken;
                continue;
            }
            if (auto frame = padded.append(bytes[i])) cut.emplace_back(i, *frame);
            ++i;
        }
        ASSERT_EQ(cut, expected) << "block " << block;
        ASSERT_EQ(padded.pending(), oneByOne.pending()) << "block " << block;
    }
}

TEST(ReceiveBuffer, KeepsOrderAcrossTheWrapAndOverrunsAtTenThousandAndOne)
{
    ReceiveBuffer ring;
    uint8_t byte = 0;
    EXPECT_FALSE(ring.pop(byte));
    for (int round = 0; round < 3; ++round) {  // 3 x 6000 bytes: the positions wrap
        for (int i = 0; i < 6000; ++i) ASSERT_TRUE(ring.push(static_cast<uint8_t>(i)));
        for (int i = 0; i < 6000; ++i) {
            ASSERT_TRUE(ring.pop(byte));
            // The pushed values repeat every 256, so the comparison narrows the counter in the
            // same way.
            ASSERT_EQ(byte, static_cast<uint8_t>(i));
        }
    }
    // Ten thousand unread bytes still fit; it is the one after them that empties the ring.
    for (int i = 0; i < 10000; ++i) ASSERT_TRUE(ring.push(0x55));
    EXPECT_FALSE(ring.push(0x66));  // caught up with the unread bytes: all lost
    EXPECT_TRUE(ring.empty());
    EXPECT_FALSE(ring.pop(byte));
}

TEST(ReceiveBuffer, ABlockGoesInWholeOnlyWhenItCannotOverrun)
{
    ReceiveBuffer ring;
    std::vector<uint8_t> block(64);
    uint8_t next = 0;
    // Each round puts in 64 bytes and takes out 60, leaving 4 more. After 2485 rounds 9940 are
    // unread, and another block would make 10004, so it is refused.
    uint8_t expected = 0;
    // Blocks in, a little less taken out each time: the unread bytes grow across the wrap.
    for (;;) {
        for (uint8_t& byte : block) byte = next++;
        if (!ring.pushAll(block)) break;
        for (size_t taken = 0; taken < 60;) {
            const std::span<const uint8_t> unread = ring.unread();
            ASSERT_FALSE(unread.empty());
            // The span may be shorter than what is still wanted, as at the wrap, so the loop asks
            // again after each drop.
            const size_t count = std::min<size_t>(unread.size(), 60 - taken);
            for (size_t i = 0; i < count; ++i) ASSERT_EQ(unread[i], expected++);
            ring.drop(count);
            taken += count;
        }
    }
    // Refused whole, the block would have overrun by its last bytes: nothing of it went in.
    size_t unread = 0;
    uint8_t byte = 0;
    while (ring.pop(byte)) {
        ASSERT_EQ(byte, expected++);
        ++unread;
    }
    EXPECT_GT(unread + 64, 10000u);
    EXPECT_LE(unread, 10000u);
    // The refused block had already moved next on by 64; taking that off gives the first value
    // that never went in, modulo 256.
    EXPECT_EQ(expected, static_cast<uint8_t>(next - 64));
}

}  // namespace
}  // namespace tv82
