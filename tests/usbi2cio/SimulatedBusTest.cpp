// The simulated adapter: devices at their instances, identities and failing calls, 64-byte
// reads, and the link faults a receiver must survive.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestBytes.h"
#include "usbi2cio/ProfileParser.h"
#include "usbi2cio/SimulatedBus.h"

namespace usbi2cio::test {
namespace {

// Drives the simulated bus through its adapter calls: open an instance, configure and read its
// ports, fetch the serial, write frames and read 64-byte blocks. The fixture builds the bus from
// profile text and gives it a clock that returns nowNs, so simulated time moves only when a test
// moves it. SetUp builds a bus with the defaults; a test that needs other settings calls make
// again, which replaces the bus, and must open its handles after that. Replies wait in the bus
// between a write and the reads that fetch them, and link faults are either injected for an
// instance or numbered in the profile.
class SimulatedBusTest : public ::testing::Test {
protected:
    void make(const std::string& profileText = "")
    {
        std::vector<std::string> errors;
        // The lambda captures this and not the value, so a later change of nowNs is seen without a
        // new bus.
        bus = std::make_unique<SimulatedBus>(ParseProfile(profileText, errors), [this] { return nowNs; });
        ASSERT_TRUE(errors.empty()) << errors[0];
    }
    void SetUp() override { make(); }

    // Returns the count of bytes taken: all of them on success, one less for a short write, and 0
    // when nobody answers or the handle is closed.
    int32_t write(uint32_t handle, const std::string& hex, uint8_t address = InstrumentSlaveAddress)
    {
        const Bytes bytes = Hex(hex);
        UsbI2cIoTransaction t{};
        t.slaveAddress = address;
        t.byteCount = static_cast<uint16_t>(bytes.size());
        // The bytes behind the frame are set to 01, the byte that starts a frame, so a bus that
        // read past byteCount would not find harmless zeros there.
        std::memset(t.data, 0x01, sizeof t.data);
        std::memcpy(t.data, bytes.data(), bytes.size());
        return bus->writeI2c(handle, &t);
    }
    // One 64-byte read; empty when it failed.
    Bytes read(uint32_t handle)
    {
        UsbI2cIoTransaction t{};
        t.slaveAddress = InstrumentSlaveAddress;
        t.byteCount = BlockBytes;
        // Filled with a nonzero pattern so that zeros in the result must have been written by
        // readI2c.
        std::memset(t.data, 0xAA, sizeof t.data);
        const int32_t n = bus->readI2c(handle, &t);
        // A read with nothing waiting still succeeds and gives 64 zeros, so an empty result means
        // failure only.
        return n == static_cast<int32_t>(BlockBytes) ? Bytes(t.data, t.data + BlockBytes) : Bytes{};
    }
    uint32_t openInstrument()
    {
        const int32_t handle = bus->openDeviceInstance("UsbI2cIo", 0);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_GE(handle, 0);
        return static_cast<uint32_t>(handle);
    }

    int64_t nowNs = 1'000'000'000;
    std::unique_ptr<SimulatedBus> bus;
};

TEST_F(SimulatedBusTest, DefaultsPresentTheInstrumentAloneAtInstanceZero)
{
    // A negative result means that no device was opened.
    for (int instance = 1; instance < InstanceCount; ++instance) {
        EXPECT_LT(bus->openDeviceInstance("UsbI2cIo", static_cast<uint8_t>(instance)), 0) << instance;
    }
    EXPECT_LT(bus->openDeviceInstance("UsbI2cIo", 21), 0);
    EXPECT_LT(bus->openDeviceInstance("OtherClass", 0), 0);
    EXPECT_LT(bus->openDeviceInstance(nullptr, 0), 0);

    const uint32_t handle = openInstrument();
    EXPECT_NE(handle, 0u);  // 0 means "no instrument" to the program
    EXPECT_TRUE(bus->configIoPorts(handle, 0xFFFFF));
    uint32_t port = 0;
    EXPECT_TRUE(bus->readIoPorts(handle, &port));
    EXPECT_EQ(port, 0x2Bu);
    // The mask clears the two lowest bits: 0x2B is 43, and 43 without its low 3 is 40.
    EXPECT_EQ(port & 0xFC, 40u);
    // The nine characters fill the array and leave no room for a terminator, hence the explicit
    // length when the string is built.
    char serial[9];
    EXPECT_TRUE(bus->getSerialId(handle, serial));
    EXPECT_EQ(std::string(serial, 9), "TV8210042");
    EXPECT_TRUE(bus->configIoPorts(handle, 0xF00FC));
    // The new mask replaces the one set earlier; combined with 0xFFFFF it would have stayed
    // 0xFFFFF.
    EXPECT_EQ(bus->device(0)->portMask, 0xF00FCu);
}

TEST_F(SimulatedBusTest, ReopeningGivesTheSameHandleAndClosedHandlesFail)
{
    const uint32_t handle = openInstrument();
    EXPECT_EQ(openInstrument(), handle);
    // One close is enough after two opens, so opens are not counted.
    EXPECT_EQ(bus->closeDeviceInstance(handle), 1);
    uint32_t port = 0;
    EXPECT_FALSE(bus->readIoPorts(handle, &port));
    EXPECT_EQ(write(handle, "01 03 20 00 04"), 0);
    EXPECT_EQ(bus->closeDeviceInstance(handle), 0);
    EXPECT_FALSE(bus->readIoPorts(12345, &port));
}

TEST_F(SimulatedBusTest, OtherDevicesShowTheirIdentityAndTheirFailures)
{
    // Instance 0 is not named, and the default instrument stays there beside the listed devices.
    make(
        "device.1 = alder\n"
        "device.2 = damson serial=DAM\n"
        "device.3 = 0x91 fails=serial\n"
        "device.4 = fennel fails=config,ports\n");
    struct Expect {
        uint8_t instance;
        uint32_t identity;
        const char* serial;  // nullptr: the serial read fails
        bool config;
        bool ports;
    };
    // identity is what remains of the port value under 0xFC, so 0x91 is expected as 0x90.
    const Expect expected[] = {
        {0, 40, "TV8210042", true, true}, {1, 0, "SIM001000", true, true},    {2, 12, "DAM", true, true},
        {3, 0x90, nullptr, true, true},   {4, 36, "SIM004036", false, false},
    };
    for (const Expect& e : expected) {
        const int32_t handle = bus->openDeviceInstance("UsbI2cIo", e.instance);
        ASSERT_GE(handle, 0);
        EXPECT_EQ(bus->configIoPorts(static_cast<uint32_t>(handle), 0xFFFFF), e.config);
        uint32_t port = 0;
        EXPECT_EQ(bus->readIoPorts(static_cast<uint32_t>(handle), &port), e.ports);
        if (e.ports) {
            EXPECT_EQ(port & 0xFC, e.identity);
        }
        char serial[9];
        // A serial shorter than nine characters must bring its own terminator. Without one, DAM
        // would read back with the x filling behind it.
        std::memset(serial, 'x', sizeof serial);
        ASSERT_EQ(bus->getSerialId(static_cast<uint32_t>(handle), serial), e.serial != nullptr);
        if (e.serial != nullptr) {
            EXPECT_EQ(std::string(serial, strnlen(serial, 9)), e.serial);
        }
    }
    // Only the instrument answers on I2C.
    const int32_t alder = bus->openDeviceInstance("UsbI2cIo", 1);
    EXPECT_EQ(write(static_cast<uint32_t>(alder), "01 03 20 00 04"), 0);
    EXPECT_TRUE(read(static_cast<uint32_t>(alder)).empty());
}

TEST_F(SimulatedBusTest, RepliesComeInZeroPaddedBlocksAndLongOnesRunOn)
{
    const uint32_t handle = openInstrument();
    // The second byte of a frame counts all bytes after it: 03 covers 20, 00 and the closing 04.
    EXPECT_EQ(write(handle, "01 03 20 00 04"), 5);
    EXPECT_EQ(write(handle, "01 03 20 00 04", 0x9C), 0);  // nobody at that address
    const Bytes block = read(handle);
    ASSERT_EQ(block.size(), 64u);
    EXPECT_EQ(HexText(Bytes(block.begin(), block.begin() + 9)), "01 07 C0 00 00 00 02 04 04");
    EXPECT_EQ(Bytes(block.begin() + 9, block.end()), Bytes(55, 0));
    // The reply was used up by the first read, so only padding is left.
    EXPECT_EQ(read(handle), Bytes(64, 0));

    // The calibration reply needs three blocks.
    write(handle, "01 03 4D 01 04");
    Bytes stream;
    for (int i = 0; i < 3; ++i) {
        // The frame runs across block borders, so the blocks are joined in order before they are
        // searched for frames.
        const Bytes next = read(handle);
        stream.insert(stream.end(), next.begin(), next.end());
    }
    const auto frames = Frames(stream);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, ReplyCalibration);
    // The length byte also counts the code and the closing byte, which are not payload, hence
    // minus 2.
    EXPECT_EQ(frames[0].payload.size(), stream[1] - 2u);
}

TEST_F(SimulatedBusTest, ShortWriteIsNotCarriedOut)
{
    const uint32_t handle = openInstrument();
    // The fault hits one write only: the next one is short, and the same frame sent again goes
    // through whole.
    bus->injectFault(0, LinkFault::ShortWrite);
    EXPECT_EQ(write(handle, "01 03 4B 80 04"), 4);
    EXPECT_FALSE(bus->instrument(0)->outputOn());
    EXPECT_EQ(write(handle, "01 03 4B 80 04"), 5);
    EXPECT_TRUE(bus->instrument(0)->outputOn());
}

TEST_F(SimulatedBusTest, TheFrameLogHoldsEveryWriteTheInstrumentTookAsItTookIt)
{
    // The process id keeps test runs at the same time from sharing a log.
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("usbi2cio-frames-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(log);
    // This replaces the bus from SetUp, so the handle and the fault below have to come after it.
    make("frame_log = " + log.string() + "\n");
    const uint32_t handle = openInstrument();
    bus->injectFault(0, LinkFault::ShortWrite);
    write(handle, "01 03 4B 80 04");  // one byte short: not taken
    write(handle, "01 03 4B 80 04");
    write(handle, "01 03 4B 00 04", InstrumentSlaveAddress + 2);  // nobody there
    write(handle, "01 03 4B 00 04");
    // The bus is still alive here, so each line must reach the file by the time its write returns.
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Of four writes only the second and fourth are logged; the short one and the one to another
    // address leave no line.
    EXPECT_EQ(text, "01,03,4B,80,04\n01,03,4B,00,04\n");
    std::filesystem::remove(log);
}

TEST_F(SimulatedBusTest, FailedReadKeepsTheRepliesForTheNextRead)
{
    const uint32_t handle = openInstrument();
    write(handle, "01 03 22 00 04");
    bus->injectFault(0, LinkFault::FailedRead);
    EXPECT_TRUE(read(handle).empty());
    const auto frames = Frames(read(handle));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, ReplyStatus);
}

TEST_F(SimulatedBusTest, GarbageComesBeforeTheReplyAndHoldsNoStartByte)
{
    const uint32_t handle = openInstrument();
    // Repeated because the garbage may differ from round to round; each round must keep within 1
    // to 6 bytes.
    for (int i = 0; i < 20; ++i) {
        write(handle, "01 03 22 00 04");
        bus->injectFault(0, LinkFault::GarbageRead);
        const Bytes block = read(handle);
        const auto start = std::find(block.begin(), block.end(), FrameStart);
        ASSERT_NE(start, block.end());
        EXPECT_GE(start - block.begin(), 1);
        EXPECT_LE(start - block.begin(), 6);
        // The search stops at the first start byte, so one inside the garbage would make these
        // eight bytes differ from the status reply.
        EXPECT_EQ(HexText(Bytes(start, start + 8)), "01 06 C3 00 00 00 00 04");
    }
}

TEST_F(SimulatedBusTest, SplitReadLeavesTheStartOfAReplyAtTheEndOfTheBlock)
{
    const uint32_t handle = openInstrument();
    write(handle, "01 03 22 00 04");
    bus->injectFault(0, LinkFault::SplitRead);
    const Bytes first = read(handle);
    const Bytes second = read(handle);
    // The eight-byte reply is cut after three: 61 zeros and 3 bytes fill the first block, and the
    // other 5 open the second.
    EXPECT_EQ(Bytes(first.begin(), first.end() - 3), Bytes(61, 0));
    EXPECT_EQ(HexText(Bytes(first.end() - 3, first.end())), "01 06 C3");
    EXPECT_EQ(HexText(Bytes(second.begin(), second.begin() + 5)), "00 00 00 00 04");
    Bytes stream = first;
    stream.insert(stream.end(), second.begin(), second.end());
    EXPECT_EQ(Frames(stream).size(), 1u);
}

TEST_F(SimulatedBusTest, ProfileFaultsHitTheNumberedTransfers)
{
    // Writes and reads are counted separately, each from 1, so the first read is number 1 even
    // after three writes.
    make("fault.short_writes = 2\nfault.failed_reads = 1, 3\n");
    const uint32_t handle = openInstrument();
    EXPECT_EQ(write(handle, "01 03 20 00 04"), 5);
    EXPECT_EQ(write(handle, "01 03 20 00 04"), 4);
    EXPECT_EQ(write(handle, "01 03 20 00 04"), 5);
    EXPECT_TRUE(read(handle).empty());
    // Two replies, not three: the short write was not carried out, and the failed read before this
    // one lost nothing.
    EXPECT_EQ(Frames(read(handle)).size(), 2u);
    EXPECT_TRUE(read(handle).empty());
    // Read 4 has no fault and no reply waiting, so it returns a block of zeros, which is not
    // empty.
    EXPECT_FALSE(read(handle).empty());
}

TEST_F(SimulatedBusTest, UnsolicitedReportsArriveInTheBlocksReadAfterLevelling)
{
    const uint32_t handle = openInstrument();
    write(handle, "01 03 4B 80 04");
    write(handle, "01 09 49 80 00 00 00 00 4E 20 04");
    // Neither command is answered at once; with the clock standing still there is nothing to read.
    EXPECT_EQ(read(handle), Bytes(64, 0));
    // Two seconds pass with no further write, so the frame read next was not asked for.
    nowNs += 2'000'000'000;
    const auto frames = Frames(read(handle));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, ReplyStatusReport);
}

}  // namespace
}  // namespace usbi2cio::test
