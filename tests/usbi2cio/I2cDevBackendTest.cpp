// The i2c-dev backend against fake system calls: the node it opens and the checks before
// it reports the instrument, one I2C_RDWR message per write and per 64-byte read to the
// 7-bit address, and how failures come back and are reported.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestBytes.h"
#include "usbi2cio/I2cDevBackend.h"

namespace usbi2cio::test {
namespace {

// A copy of one i2c_msg, taken during the call because the message's buffer belongs to the caller.
// The bytes are kept for writes only; a read leaves them empty.
struct Message {
    uint16_t addr = 0;
    uint16_t flags = 0;
    uint16_t len = 0;
    Bytes written;
};

// The state shared by a test and the fake calls: the test sets the errors and read data, and the
// fake notes what the backend did. It lives outside the fake because the backend takes ownership
// of that object.
struct BusRecord {
    std::string openedPath;
    int openFlags = 0;
    int closes = 0;
    std::vector<std::vector<Message>> transfers;  // the messages of each I2C_RDWR
    int openError = 0;          // errno of a failing open; 0: it opens
    unsigned long functions = I2C_FUNC_I2C | I2C_FUNC_SMBUS_EMUL;
    int transferError = 0;      // errno of failing transfers; 0: they go through
    bool nobodyAnswers = false; // the probe at 0x4D is not acknowledged
    Bytes nextRead;
};

// Stands in for the system calls behind the backend and follows their convention of -1 with errno
// set. It holds the record by reference, so the record must outlive it.
class FakeSystemCalls final : public SystemCalls {
public:
    explicit FakeSystemCalls(BusRecord& record) : record_(record) {}
    int open(const char* path, int flags) override
    {
        record_.openedPath = path;
        record_.openFlags = flags;
        errno = record_.openError;
        return record_.openError != 0 ? -1 : FakeFd;
    }
    int ioctl(int fd, unsigned long request, void* argument) override
    {
        // Answered before anything is recorded, so the transfer list holds I2C_RDWR calls alone.
        if (fd == FakeFd && request == I2C_FUNCS) {
            *static_cast<unsigned long*>(argument) = record_.functions;
            return 0;
        }
        if (fd != FakeFd || request != I2C_RDWR) {
            errno = EINVAL;
            return -1;
        }
        const auto* data = static_cast<i2c_rdwr_ioctl_data*>(argument);
        std::vector<Message> messages;
        for (uint32_t i = 0; i < data->nmsgs; ++i) {
            const i2c_msg& m = data->msgs[i];
            Message copy{m.addr, m.flags, m.len, {}};
            if ((m.flags & I2C_M_RD) == 0) copy.written.assign(m.buf, m.buf + m.len);
            // A failing transfer leaves the caller's buffer untouched, which lets a test see
            // whether the backend clears it. On success at most nextRead's bytes are copied, and
            // the rest of the buffer keeps what it held.
            if ((m.flags & I2C_M_RD) != 0 && record_.transferError == 0 && !record_.nextRead.empty()) {
                std::memcpy(m.buf, record_.nextRead.data(), std::min<size_t>(m.len, record_.nextRead.size()));
            }
            messages.push_back(copy);
        }
        record_.transfers.push_back(messages);
        // The probe is known by its shape, a single message of one byte. With nobodyAnswers set it
        // alone fails with ENXIO; a transferError would hit it too, so tests set that error after
        // opening.
        const bool probe = data->nmsgs == 1 && data->msgs[0].len == 1;
        const int error = probe && record_.nobodyAnswers ? ENXIO : record_.transferError;
        errno = error;
        // As with the real I2C_RDWR, success returns the number of messages, not of bytes.
        return error != 0 ? -1 : static_cast<int>(data->nmsgs);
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
    std::vector<std::string> reports;
    I2cDevBackend backend{"/dev/i2c-3", std::make_unique<FakeSystemCalls>(record),
                          [this](const std::string& line) { reports.push_back(line); }};

    // Opens the instrument; the probe of its address is forgotten.
    uint32_t open()
    {
        const int32_t handle = backend.openDeviceInstance("UsbI2cIo", 0);
        EXPECT_GE(handle, 0);
        // The probe counts as a transfer; without this, the tests that expect exactly one transfer
        // would find two.
        record.transfers.clear();
        return static_cast<uint32_t>(handle);
    }
};

TEST_F(I2cDevBackendTest, PresentsOneInstrumentAtInstanceZero)
{
    // A wrong instance or class is refused before the node is touched, as the empty path shows.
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
    // Bits 2 to 7 carry the identity. The backend has no real port to read, yet must present the
    // same value, 40, that the default simulator gives.
    EXPECT_EQ(port & 0xFC, 40u);
    char serial[9];
    EXPECT_TRUE(backend.getSerialId(handle, serial));
    // The serial is the node's name without its folder, and here it fits the 9 bytes with its
    // terminating zero.
    EXPECT_STREQ(serial, "i2c-3");

    EXPECT_EQ(backend.closeDeviceInstance(handle), 1);
    // Two opens and one close end in a single close of the node: opens of the same handle are not
    // counted, and the first close ends it.
    EXPECT_EQ(record.closes, 1);
    EXPECT_FALSE(backend.readIoPorts(handle, &port));
}

TEST_F(I2cDevBackendTest, WriteIsOneMessageToTheSevenBitAddress)
{
    const uint32_t handle = open();
    UsbI2cIoTransaction t{};
    t.slaveAddress = 0x9A;
    t.byteCount = 5;
    // The bytes after the fifth are set to a non-zero value and the frame is then laid over the
    // start, so a message longer than byteCount would show in the compared text.
    std::memset(t.data, 0x01, sizeof t.data);
    std::memcpy(t.data, Hex("01 03 25 00 04").data(), 5);
    EXPECT_EQ(backend.writeI2c(handle, &t), 5);
    ASSERT_EQ(record.transfers.size(), 1u);
    ASSERT_EQ(record.transfers[0].size(), 1u);
    const Message& m = record.transfers[0][0];
    // slaveAddress is the 8-bit form with the read/write bit lowest, while i2c_msg wants 7 bits:
    // 0x9A >> 1 = 0x4D. The direction goes in the flags instead.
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
    // The 0xAA fill differs from the expected reply, so the bytes compared below must have come
    // from the read.
    std::memset(t.data, 0xAA, sizeof t.data);
    EXPECT_EQ(backend.readI2c(handle, &t), 64);
    ASSERT_EQ(record.transfers.size(), 1u);
    ASSERT_EQ(record.transfers[0].size(), 1u);
    EXPECT_EQ(record.transfers[0][0].addr, 0x4D);
    EXPECT_EQ(record.transfers[0][0].flags, I2C_M_RD);
    EXPECT_EQ(record.transfers[0][0].len, 64);
    EXPECT_EQ(HexText(Bytes(t.data, t.data + 8)), "01 06 C3 00 00 00 10 04");
}

TEST_F(I2cDevBackendTest, TheInstrumentIsReportedOnlyWhereTheBusCanReachIt)
{
    struct Case {
        const char* name;
        std::function<void(BusRecord&)> arrange;
        std::string report;
    };
    // The cases follow the order of the checks: opening the node, asking for its functions, then
    // probing the address. Each passes the checks before the one it fails. The whole line is
    // compared, including the system's error text, so rewording a message means changing it here.
    const std::vector<Case> cases{
        {"missing node", [](BusRecord& r) { r.openError = ENOENT; },
         "cannot open the I2C bus /dev/i2c-3: No such file or directory (the node needs the i2c-dev module and "
         "read and write permission for this user)"},
        {"not permitted", [](BusRecord& r) { r.openError = EACCES; },
         "cannot open the I2C bus /dev/i2c-3: Permission denied (the node needs the i2c-dev module and read "
         "and write permission for this user)"},
        {"SMBus only", [](BusRecord& r) { r.functions = I2C_FUNC_SMBUS_BYTE; },
         "the adapter of /dev/i2c-3 cannot carry plain I2C transfers, which the instrument needs"},
        {"nobody at 0x4D", [](BusRecord& r) { r.nobodyAnswers = true; },
         "no device answers at address 0x4D on /dev/i2c-3: No such device or address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own record and backend, so closes and lines from one cannot count in
        // the next. The record is declared before the backend that refers to it.
        BusRecord bus;
        c.arrange(bus);
        std::vector<std::string> said;
        I2cDevBackend lone("/dev/i2c-3", std::make_unique<FakeSystemCalls>(bus),
                           [&said](const std::string& line) { said.push_back(line); });
        EXPECT_LT(lone.openDeviceInstance("UsbI2cIo", 0), 0);
        EXPECT_EQ(said, std::vector<std::string>{c.report});
        EXPECT_EQ(bus.closes, bus.openError == 0 ? 1 : 0);  // a node that was opened is closed again
    }

    // The probe is a one-byte read at the instrument's address.
    EXPECT_GE(backend.openDeviceInstance("UsbI2cIo", 0), 0);
    // The fixture's backend has not been opened before this, so the single transfer recorded is
    // the probe itself.
    ASSERT_EQ(record.transfers.size(), 1u);
    EXPECT_EQ(record.transfers[0][0].addr, 0x4D);
    EXPECT_EQ(record.transfers[0][0].flags, I2C_M_RD);
    EXPECT_EQ(record.transfers[0][0].len, 1);
    EXPECT_TRUE(reports.empty());

    // Asked again (a reconnect) with the instrument gone, it is no longer reported.
    record.nobodyAnswers = true;
    // The node is already open at this point. Opening again must repeat the probe instead of
    // handing back the old handle, and its failure closes the node.
    EXPECT_LT(backend.openDeviceInstance("UsbI2cIo", 0), 0);
    EXPECT_EQ(record.closes, 1);
}

TEST_F(I2cDevBackendTest, FailuresReturnNothingTransferredAndSayWhyOnce)
{
    const uint32_t handle = open();

    UsbI2cIoTransaction t{};
    t.slaveAddress = 0x9A;
    t.byteCount = 64;
    // Set after open(), since the probe would fail with this error as well.
    record.transferError = EREMOTEIO;
    EXPECT_EQ(backend.writeI2c(handle, &t), 0);
    EXPECT_EQ(backend.writeI2c(handle, &t), 0);
    std::memset(t.data, 0xAA, sizeof t.data);
    EXPECT_EQ(backend.readI2c(handle, &t), 0);
    EXPECT_EQ(Bytes(t.data, t.data + 64), Bytes(64, 0));  // nothing stale is left in the block
    // Three failures give two lines: the second write repeats the first and is left out, while the
    // read differs from the write and gets its own line.
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "I2C write of 64 bytes at 0x4D on /dev/i2c-3 failed: Remote I/O error",
                           "I2C read of 64 bytes at 0x4D on /dev/i2c-3 failed: Remote I/O error"}));

    // After a transfer that went through, the next failure is said again.
    record.transferError = 0;
    // One good transfer is enough to make the same read failure news again, which brings the count
    // to three.
    EXPECT_EQ(backend.readI2c(handle, &t), 64);
    record.transferError = EREMOTEIO;
    EXPECT_EQ(backend.readI2c(handle, &t), 0);
    EXPECT_EQ(reports.size(), 3u);

    record.transferError = 0;
    // One byte more than the block holds. The bus is made to work again first, so the zeros below
    // come from the backend's own checks of length, handle and pointer; the unchanged transfer
    // count confirms that nothing reached it.
    t.byteCount = 65;
    const size_t before = record.transfers.size();
    EXPECT_EQ(backend.writeI2c(handle, &t), 0);
    EXPECT_EQ(backend.writeI2c(handle + 1, &t), 0);
    EXPECT_EQ(backend.writeI2c(handle, nullptr), 0);
    EXPECT_EQ(record.transfers.size(), before);
}

}  // namespace
}  // namespace usbi2cio::test
