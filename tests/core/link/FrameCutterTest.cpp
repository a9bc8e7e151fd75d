#include <gtest/gtest.h>

#include <random>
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
        ReplyAccumulator accumulator;
        EXPECT_EQ(Cut(accumulator, c.bytes), c.frames) << c.name;
    }
}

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
    std::mt19937 random(82);
    std::uniform_int_distribution<int> byte(0, 255);
    ReplyAccumulator accumulator;
    for (int i = 0; i < 200000; ++i) {
        // Start bytes often, so that counts of every size get looked at.
        const uint8_t next = i % 7 == 0 ? 0x01 : static_cast<uint8_t>(byte(random));
        if (auto frame = accumulator.append(next)) {
            ASSERT_GE(frame->size(), 5u);
            ASSERT_LE(frame->size(), 173u);
        }
        ASSERT_LE(accumulator.pending().size(), 173u);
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
            ASSERT_EQ(byte, static_cast<uint8_t>(i));
        }
    }
    for (int i = 0; i < 10000; ++i) ASSERT_TRUE(ring.push(0x55));
    EXPECT_FALSE(ring.push(0x66));  // caught up with the unread bytes: all lost
    EXPECT_TRUE(ring.empty());
    EXPECT_FALSE(ring.pop(byte));
}

}  // namespace
}  // namespace tv82
