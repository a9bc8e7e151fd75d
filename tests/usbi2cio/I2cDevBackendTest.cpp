// The i2c-dev backend against fake system calls: the node it opens, one I2C_RDWR message
// per write and per 64-byte read to the 7-bit address, and how failures come back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>

#include <cstring>

#include "TestBytes.h"
#include "usbi2cio/I2cDevBackend.h"

namespace usbi2cio::test {
namespace {

struct Message {
    uint16_t addr = 0;
    uint16_t flags = 0;
    uint16_t len = 0;
    Bytes written;
};

struct BusRecord {
    std::string openedPath;
    int openFlags = 0;
    int closes = 0;
    std::vector<std::vector<Message>> transfers;  // the messages of each I2C_RDWR
    bool failOpen = false;
    bool failTransfers = false;
    Bytes nextRead;
};

class FakeSystemCalls final : public SystemCalls {
public:
    explicit FakeSystemCalls(BusRecord& record) : record_(record) {}
    int open(const char* path, int flags) override
    {
        record_.openedPath = path;
        record_.openFlags = flags;
        return record_.failOpen ? -1 : FakeFd;
    }
    int ioctl(int fd, unsigned long request, void* argument) override
    {
        if (fd != FakeFd || request != I2C_RDWR) return -1;
        const auto* data = static_cast<i2c_rdwr_ioctl_data*>(argument);
        std::vector<Message> messages;
        for (uint32_t i = 0; i < data->nmsgs; ++i) {
            const i2c_msg& m = data->msgs[i];
            Message copy{m.addr, m.flags, m.len, {}};
            if ((m.flags & I2C_M_RD) == 0) copy.written.assign(m.buf, m.buf + m.len);
            if ((m.flags & I2C_M_RD) != 0 && !record_.failTransfers) {
                std::memcpy(m.buf, record_.nextRead.data(), std::min<size_t>(m.len, record_.nextRead.size()));
            }
            messages.push_back(copy);
        }
        record_.transfers.push_back(messages);
        return record_.failTransfers ? -1 : static_cast<int>(data->nmsgs);
    }
    int close(int fd) override
    {
        if (fd == FakeFd) ++record_.closes;
        return 0;
    }

    static constexpr int FakeFd = 7;

private:
    BusRecord& record_;
};

class I2cDevBackendTest : public ::testing::Test {
protected:
    BusRecord record;  // declared first: the backend closes the node through it when destroyed
    I2cDevBackend backend{"/dev/i2c-3", std::make_unique<FakeSystemCalls>(record)};

    uint32_t open()
    {
        const int32_t handle = backend.openDeviceInstance("UsbI2cIo", 0);
        EXPECT_GE(handle, 0);
        return static_cast<uint32_t>(handle);
    }
};

TEST_F(I2cDevBackendTest, PresentsOneInstrumentAtInstanceZero)
{
    EXPECT_LT(backend.openDeviceInstance("UsbI2cIo", 1), 0);
    EXPECT_LT(backend.openDeviceInstance("Other", 0), 0);
    EXPECT_TRUE(record.openedPath.empty());

    const uint32_t handle = open();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(record.openedPath, "/dev/i2c-3");
    EXPECT_EQ(record.openFlags & O_ACCMODE, O_RDWR);
    EXPECT_EQ(open(), handle);  // no second open of the node
    EXPECT_TRUE(backend.configIoPorts(handle, 0xFFFFF));
    uint32_t port = 0;
    EXPECT_TRUE(backend.readIoPorts(handle, &port));
    EXPECT_EQ(port & 0xFC, 40u);
    char serial[9];
    EXPECT_TRUE(backend.getSerialId(handle, serial));
    EXPECT_STREQ(serial, "i2c-3");

    EXPECT_EQ(backend.closeDeviceInstance(handle), 1);
    EXPECT_EQ(record.closes, 1);
    EXPECT_FALSE(backend.readIoPorts(handle, &port));
}

TEST_F(I2cDevBackendTest, WriteIsOneMessageToTheSevenBitAddress)
{
    const uint32_t handle = open();
    UsbI2cIoTransaction t{};
    t.slaveAddress = 0x9A;
    t.byteCount = 5;
    std::memset(t.data, 0x01, sizeof t.data);
    std::memcpy(t.data, Hex("01 03 25 00 04").data(), 5);
    EXPECT_EQ(backend.writeI2c(handle, &t), 5);
    ASSERT_EQ(record.transfers.size(), 1u);
    ASSERT_EQ(record.transfers[0].size(), 1u);
    const Message& m = record.transfers[0][0];
    EXPECT_EQ(m.addr, 0x4D);
    EXPECT_EQ(m.flags, 0);
    EXPECT_EQ(HexText(m.written), "01 03 25 00 04");
}

TEST_F(I2cDevBackendTest, ReadIsOneSixtyFourByteMessage)
{
    const uint32_t handle = open();
    record.nextRead = Hex("01 06 C3 00 00 00 10 04");
    UsbI2cIoTransaction t{};
    t.slaveAddress = 0x9A;
    t.byteCount = 64;
    std::memset(t.data, 0xAA, sizeof t.data);
    EXPECT_EQ(backend.readI2c(handle, &t), 64);
    ASSERT_EQ(record.transfers.size(), 1u);
    ASSERT_EQ(record.transfers[0].size(), 1u);
    EXPECT_EQ(record.transfers[0][0].addr, 0x4D);
    EXPECT_EQ(record.transfers[0][0].flags, I2C_M_RD);
    EXPECT_EQ(record.transfers[0][0].len, 64);
    EXPECT_EQ(HexText(Bytes(t.data, t.data + 8)), "01 06 C3 00 00 00 10 04");
}

TEST_F(I2cDevBackendTest, FailuresReturnNothingTransferred)
{
    record.failOpen = true;
    EXPECT_LT(backend.openDeviceInstance("UsbI2cIo", 0), 0);
    record.failOpen = false;
    const uint32_t handle = open();

    UsbI2cIoTransaction t{};
    t.slaveAddress = 0x9A;
    t.byteCount = 64;
    record.failTransfers = true;
    EXPECT_EQ(backend.writeI2c(handle, &t), 0);
    std::memset(t.data, 0xAA, sizeof t.data);
    EXPECT_EQ(backend.readI2c(handle, &t), 0);
    EXPECT_EQ(Bytes(t.data, t.data + 64), Bytes(64, 0));  // nothing stale is left in the block

    record.failTransfers = false;
    t.byteCount = 65;
    const size_t before = record.transfers.size();
    EXPECT_EQ(backend.writeI2c(handle, &t), 0);
    EXPECT_EQ(backend.writeI2c(handle + 1, &t), 0);
    EXPECT_EQ(backend.writeI2c(handle, nullptr), 0);
    EXPECT_EQ(record.transfers.size(), before);
}

}  // namespace
}  // namespace usbi2cio::test
