// The built libUsbI2cIo.so, loaded the way the program loads it: its exports, a whole
// exchange with the simulated instrument in raw frames, and libraries that do not serve.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "link/AdapterLibrary.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Looked up with dlsym under exactly these names, so an export with a C++ mangled name would not
// be found.
constexpr const char* ExportedFunctions[] = {
    "DAPI_OpenDeviceInstance",
    "DAPI_CloseDeviceInstance",
    "DAPI_GetSerialId",
    "DAPI_ConfigIoPorts",
    "DAPI_ReadIoPorts",
    "DAPI_WriteI2c",
    "DAPI_ReadI2c",
};

// The simulator with its defaults, whatever the shell running the tests has set.
void UseDefaultSimulator()
{
    // The environment belongs to the whole process, and the profile test at the end leaves
    // TV82_SIM_PROFILE set, so a test that relies on the defaults clears both variables before it
    // loads the library.
    unsetenv("TV82_ADAPTER_BACKEND");
    unsetenv("TV82_SIM_PROFILE");
}

// Borrows the adapter and the handle: the adapter must outlive it, and it closes nothing. The
// exchange test uses that to send once more after the handle is closed.
class Exchange {
public:
    Exchange(tv82::Adapter& adapter, uint32_t handle) : adapter_(adapter), handle_(handle) {}

    int32_t send(const Bytes& frame)
    {
        UsbI2cIoTransaction t{};
        t.slaveAddress = 0x9A;
        t.byteCount = static_cast<uint16_t>(frame.size());
        // Bytes after the frame are filled with 0x01, while byteCount covers the frame alone. The
        // frame must fit in t.data, as its size is not checked here.
        std::memset(t.data, 0x01, sizeof t.data);
        std::memcpy(t.data, frame.data(), frame.size());
        return adapter_.WriteI2c(handle_, &t);
    }
    Bytes block()
    {
        UsbI2cIoTransaction t{};
        t.slaveAddress = 0x9A;
        t.byteCount = 64;
        const int32_t n = adapter_.ReadI2c(handle_, &t);
        // A read that does not deliver exactly 64 bytes gives an empty block, which ask reports as
        // a failed size check.
        return n == 64 ? Bytes(t.data, t.data + 64) : Bytes{};
    }
    // Sends a request and returns the first reply frame with the given code, reading
    // up to four blocks (enough for the longest reply).
    Bytes ask(const Bytes& request, uint8_t replyCode)
    {
        EXPECT_EQ(send(request), static_cast<int32_t>(request.size()));
        Bytes stream;
        for (int i = 0; i < 4; ++i) {
            const Bytes next = block();
            EXPECT_EQ(next.size(), 64u);
            // Blocks are joined before the search, and the search restarts at the front, so a
            // frame cut off at the end of one block is found once the next has arrived. A reply of
            // 173 bytes, for example, spans at least three blocks.
            stream.insert(stream.end(), next.begin(), next.end());
            // At least five bytes must remain from p, the size of the shortest frames used here,
            // which also keeps the reads at p + 1 and p + 2 inside the stream.
            for (size_t p = 0; p + 4 < stream.size(); ++p) {
                // The second byte is the length, two less than the whole frame. With 01 03 20 00
                // 04 it is 3, so end is p + 4, the closing 0x04.
                const size_t end = p + stream[p + 1] + 1;
                // The bound on end must come before stream[end] is read. Requiring 0x04 there
                // rejects most places where a 0x01 inside other data looks like a start.
                if (stream[p] == 0x01 && stream[p + 2] == replyCode && end < stream.size() &&
                    stream[end] == 0x04) {
                    return Bytes(stream.begin() + static_cast<std::ptrdiff_t>(p),
                                 stream.begin() + static_cast<std::ptrdiff_t>(end + 1));
                }
            }
        }
        // Empty when no such frame arrived, so callers check the size before they index into the
        // reply.
        return {};
    }

private:
    tv82::Adapter& adapter_;
    uint32_t handle_;
};

TEST(AdapterLibraryE2e, ExportsTheSevenFunctions)
{
    // RTLD_NOW resolves every function reference at load time, so an unresolved one fails here and
    // not at a first call. RTLD_LOCAL keeps the library's symbols out of the lookups of libraries
    // loaded later.
    void* library = dlopen(TV82_ADAPTER_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : ExportedFunctions) EXPECT_NE(dlsym(library, name), nullptr) << name;
    // The simulator's own code stays inside.
    EXPECT_EQ(dlsym(library, "CreateBackend"), nullptr);
    dlclose(library);
}

TEST(AdapterLibraryE2e, HoldsAWholeExchangeWithTheSimulatedInstrument)
{
    UseDefaultSimulator();
    tv82::AdapterLibrary adapter(TV82_ADAPTER_LIBRARY_PATH);
    ASSERT_TRUE(adapter.loaded()) << adapter.loadError();
    EXPECT_TRUE(adapter.loadError().empty());

    // Enumeration as at start-up: one device, the instrument, at instance 0.
    int32_t instrument = -1;
    for (uint8_t instance = 0; instance <= 20; ++instance) {
        const int32_t handle = adapter.OpenDeviceInstance("UsbI2cIo", instance);
        if (handle < 0) continue;
        EXPECT_EQ(instance, 0);
        const auto h = static_cast<uint32_t>(handle);
        EXPECT_TRUE(adapter.ConfigIoPorts(h, 0xFFFFF));
        uint32_t port = 0;
        ASSERT_TRUE(adapter.ReadIoPorts(h, &port));
        // The mask drops the two lowest bits, whose state does not matter here; 40 is 0x28, bits 3
        // and 5.
        EXPECT_EQ(port & 0xFC, 40u);
        // The nine characters of the serial fill the buffer and leave no room for a terminator,
        // hence the bounded strnlen below.
        char serial[9];
        ASSERT_TRUE(adapter.GetSerialId(h, serial));
        EXPECT_EQ(std::string(serial, strnlen(serial, 9)), "TV8210042");
        instrument = handle;
    }
    ASSERT_GT(instrument, 0);
    const auto handle = static_cast<uint32_t>(instrument);
    EXPECT_TRUE(adapter.ConfigIoPorts(handle, 0xF00FC));

    Exchange link(adapter, handle);
    EXPECT_EQ(link.send({0x01, 0x03, 0x31, 0x00, 0x04}), 5);
    EXPECT_EQ(link.ask({0x01, 0x03, 0x20, 0x00, 0x04}, 0xC0), (Bytes{0x01, 0x07, 0xC0, 0, 0, 0, 2, 4, 0x04}));
    EXPECT_EQ(link.send({0x01, 0x03, 0x3E, 0xA5, 0x04}), 5);
    EXPECT_EQ(link.ask({0x01, 0x03, 0x22, 0x00, 0x04}, 0xC3), (Bytes{0x01, 0x06, 0xC3, 0, 0, 0, 0x00, 0x04}));

    const Bytes idle = link.ask({0x01, 0x03, 0x25, 0x00, 0x04}, 0xC5);
    ASSERT_EQ(idle.size(), 17u);
    EXPECT_EQ(idle[3], 0xF3);
    // This value is sent low byte first, unlike the drive value further down, which has its high
    // byte first.
    EXPECT_EQ(idle[4] | idle[5] << 8, 0);  // no output, no stress

    const Bytes calibration = link.ask({0x01, 0x03, 0x4D, 0x01, 0x04}, 0xD1);
    // The reply is 28 bytes plus whole groups of 12. More than 28 means at least one group, and
    // the limit of 173 allows twelve, 28 + 144 = 172.
    ASSERT_GT(calibration.size(), 28u);
    EXPECT_LE(calibration.size(), 173u);
    EXPECT_EQ(calibration.size() % 12, 28u % 12);
    EXPECT_EQ(Bytes(calibration.end() - 4, calibration.end()), (Bytes{0, 0, 0, 0x04}));

    // 100 MHz, output on, a fixed drive of 1000; the amplifier settles within a moment.
    link.send({0x01, 0x03, 0x47, 0x00, 0x04});
    link.send({0x01, 0x06, 0x46, 0x48, 0x00, 0x00, 0x00, 0x04});
    link.send({0x01, 0x03, 0x48, 0x01, 0x04});
    link.send({0x01, 0x03, 0x4B, 0x80, 0x04});
    // 0x03 0xE8 is the drive, 3 * 256 + 232 = 1000, and is read back below from bytes 6 and 7 of
    // the 0xC6 reply.
    link.send({0x01, 0x09, 0x49, 0x81, 0x03, 0xE8, 0x00, 0x00, 0x00, 0x00, 0x04});
    Bytes status;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls in real time until bit 0x10 of the status clears, for about five seconds at most. The
    // size test comes first in the condition, so a missing reply ends the loop without reading
    // status[6].
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        status = link.ask({0x01, 0x03, 0x22, 0x00, 0x04}, 0xC3);
    } while (status.size() == 8 && (status[6] & 0x10) != 0 && std::chrono::steady_clock::now() < deadline);
    ASSERT_EQ(status.size(), 8u);
    EXPECT_EQ(status[6], 0x00);

    const Bytes drive = link.ask({0x01, 0x03, 0x26, 0x00, 0x04}, 0xC6);
    ASSERT_EQ(drive.size(), 9u);
    EXPECT_EQ(drive[6] << 8 | drive[7], 1000);
    const Bytes driven = link.ask({0x01, 0x03, 0x25, 0x00, 0x04}, 0xC5);
    ASSERT_EQ(driven.size(), 17u);
    // One count is 25.088 / 1024 = 0.0245 V, so the limits below accept counts from 205 (5.02 V)
    // to 612 (14.99 V).
    const double stressVolts = (driven[4] | driven[5] << 8) * 25.088 / 1024;
    EXPECT_GT(stressVolts, 5.0);
    EXPECT_LT(stressVolts, 15.0);

    link.send({0x01, 0x03, 0x4B, 0x00, 0x04});
    link.send({0x01, 0x03, 0x4C, 0x00, 0x04});
    adapter.CloseDeviceInstance(handle);
    // With the handle closed the write takes 0 bytes, where the same kind of frame gave 5 before.
    EXPECT_EQ(link.send({0x01, 0x03, 0x20, 0x00, 0x04}), 0);
}

TEST(AdapterLibraryE2e, LibraryWithoutTheFunctionsPresentsNoDevice)
{
    // The C maths library does load but lacks the DAPI_ functions, so the failure arises in
    // looking them up, and the error has to name both the library and a function.
    tv82::AdapterLibrary adapter("libm.so.6");
    EXPECT_FALSE(adapter.loaded());
    EXPECT_NE(adapter.loadError().find("libm.so.6"), std::string::npos) << adapter.loadError();
    EXPECT_NE(adapter.loadError().find("DAPI_"), std::string::npos) << adapter.loadError();
    for (uint8_t instance = 0; instance <= 20; ++instance) {
        EXPECT_LT(adapter.OpenDeviceInstance("UsbI2cIo", instance), 0);
    }
    uint32_t port = 0;
    EXPECT_FALSE(adapter.ReadIoPorts(0, &port));
    UsbI2cIoTransaction t{};
    // Asks for a full block, so that the 0 below means nothing was read and not that nothing was
    // requested.
    t.byteCount = 64;
    EXPECT_EQ(adapter.ReadI2c(0, &t), 0);
}

TEST(AdapterLibraryE2e, MissingLibraryPresentsNoDeviceAndNamesThePath)
{
    // The path contains a slash, so dlopen takes it as it stands and does not search the library
    // folders.
    const std::string path = std::string(TV82_PROGRAM_DIR) + "/no-such-adapter.so";
    tv82::AdapterLibrary adapter(path);
    EXPECT_FALSE(adapter.loaded());
    EXPECT_NE(adapter.loadError().find(path), std::string::npos) << adapter.loadError();
    EXPECT_LT(adapter.OpenDeviceInstance("UsbI2cIo", 0), 0);
}

TEST(AdapterLibraryE2e, ProfileFromTheEnvironmentReachesTheLoadedLibrary)
{
    const std::string profile = ::testing::TempDir() + "e2e_profile.txt";
    {
        // The file is closed before the library is loaded, so the whole text is on disk when the
        // profile is read.
        FILE* file = std::fopen(profile.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("device.0 = none\ndevice.7 = instrument serial=TV8207777\n", file);
        std::fclose(file);
    }
    unsetenv("TV82_ADAPTER_BACKEND");
    setenv("TV82_SIM_PROFILE", profile.c_str(), 1);
    tv82::AdapterLibrary adapter(TV82_ADAPTER_LIBRARY_PATH);
    ASSERT_TRUE(adapter.loaded());
    // Instance 0 holds the instrument by default, so its absence shows that the profile was
    // applied.
    EXPECT_LT(adapter.OpenDeviceInstance("UsbI2cIo", 0), 0);
    const int32_t handle = adapter.OpenDeviceInstance("UsbI2cIo", 7);
    ASSERT_GE(handle, 0);
    // Ten zeroed bytes leave a terminator after the nine characters, which EXPECT_STREQ needs.
    char serial[10] = {};
    EXPECT_TRUE(adapter.GetSerialId(static_cast<uint32_t>(handle), serial));
    EXPECT_STREQ(serial, "TV8207777");
    std::remove(profile.c_str());
}

}  // namespace
