// The in-process simulated adapter runs on the test's fake clock and lets a test see and
// steer the instrument behind it.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "support/FakeClock.h"
#include "support/SimulatedAdapter.h"

namespace tv82::test {
namespace {

int32_t Send(Adapter& adapter, uint32_t handle, std::initializer_list<uint8_t> frame)
{
    UsbI2cIoTransaction t{};
    t.slaveAddress = 0x9A;
    t.byteCount = static_cast<uint16_t>(frame.size());
    std::memset(t.data, 0x01, sizeof t.data);
    std::copy(frame.begin(), frame.end(), t.data);
    return adapter.WriteI2c(handle, &t);
}

TEST(SimulatedAdapter, LevelsOnTheFakeClockAndRecordsTheWrites)
{
    FakeClock clock;
    SimulatedAdapter adapter(clock);
    const int32_t handle = adapter.OpenDeviceInstance("UsbI2cIo", 0);
    ASSERT_GT(handle, 0);
    const auto h = static_cast<uint32_t>(handle);
    Send(adapter, h, {0x01, 0x03, 0x4B, 0x80, 0x04});
    Send(adapter, h, {0x01, 0x09, 0x49, 0x80, 0x00, 0x00, 0x00, 0x00, 0x4E, 0x20, 0x04});
    EXPECT_TRUE(adapter.model().levelling());
    clock.advanceMs(adapter.model().settings().levellingMs);
    EXPECT_FALSE(adapter.model().levelling());
    EXPECT_EQ(adapter.model().levelControl().setPoint, 0x4E20);
    EXPECT_TRUE(adapter.model().outputOn());
    EXPECT_EQ(adapter.writes(),
              (std::vector<std::string>{"01,03,4B,80,04", "01,09,49,80,00,00,00,00,4E,20,04"}));

    // A frame of the test's own making arrives in the next block.
    adapter.model().injectReply({0x01, 0x03, 0xD0, 0x00, 0x04});
    UsbI2cIoTransaction block{};
    block.slaveAddress = 0x9A;
    block.byteCount = 64;
    EXPECT_EQ(adapter.ReadI2c(h, &block), 64);
    EXPECT_EQ(block.data[2], 0xC4);  // the end of levelling was reported first
    EXPECT_EQ(block.data[7], 0xD0);

    adapter.injectFault(usbi2cio::LinkFault::ShortWrite);
    EXPECT_EQ(Send(adapter, h, {0x01, 0x03, 0x4B, 0x00, 0x04}), 4);
    EXPECT_TRUE(adapter.model().outputOn());
}

TEST(SimulatedAdapter, ProfileTextChoosesTheDevicesAndBadTextIsRefused)
{
    FakeClock clock;
    SimulatedAdapter adapter(clock, "device.0 = birch\ndevice.2 = instrument\n");
    EXPECT_THROW(adapter.model(0), std::logic_error);
    EXPECT_NO_THROW(adapter.model(2));
    EXPECT_THROW(SimulatedAdapter(clock, "levelling_ms = soon\n"), std::invalid_argument);
}

}  // namespace
}  // namespace tv82::test
