// The emergency stop of a dying program: a fatal signal or std::terminate writes the
// output-off and zero-output frames through the adapter's own write function, then the
// process dies as it would have. Each case dies in a child process; the frames it wrote
// come back through a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "link/CommandText.h"
#include "link/EmergencyStop.h"
#include "support/TempFolder.h"

namespace tv82::test {
namespace {

int framesFile = -1;
uint32_t lastHandle = 0;

// What the adapter library's write would do in a signal handler: nothing but a system call.
int32_t RecordingWrite(uint32_t handle, UsbI2cIoTransaction* trans)
{
    lastHandle = handle;
    const uint8_t count = static_cast<uint8_t>(trans->byteCount);
    if (::write(framesFile, &count, 1) < 0 || ::write(framesFile, trans->data, count) < 0) return 0;
    return trans->byteCount;
}

std::vector<std::string> FramesIn(const std::string& bytes)
{
    std::vector<std::string> frames;
    for (size_t at = 0; at < bytes.size();) {
        const size_t count = static_cast<uint8_t>(bytes[at]);
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data() + at + 1);
        frames.push_back(BytesToCommandString(std::span<const uint8_t>(data, count)));
        at += 1 + count;
    }
    return frames;
}

class EmergencyStopDeathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = folder_.write("frames.bin", "").string();
    }
    void TearDown() override { emergency::Disarm(); }

    // Runs `dying` in a child with the handlers installed and the stop armed (or not).
    void DieWith(void (*dying)(), bool armed, int signal)
    {
        EXPECT_EXIT(
            {
                framesFile = ::open(path_.c_str(), O_WRONLY | O_APPEND);
                emergency::InstallFatalHandlers();
                emergency::Arm(RecordingWrite, 7, 1);  // enhanced: its own zero-output frame
                if (!armed) emergency::Disarm();
                dying();
            },
            ::testing::KilledBySignal(signal), "");
    }
    std::vector<std::string> Written() const { return FramesIn(TempFolder::read(path_)); }

    TempFolder folder_;
    std::string path_;
};

const std::vector<std::string> SwitchOff{"01,03,4B,00,04", "01,09,49,01,00,00,00,00,00,00,04"};

TEST_F(EmergencyStopDeathTest, AFatalSignalSwitchesTheOutputOffThenTheProcessDies)
{
    struct Case {
        int signal;
        void (*dying)();
    } cases[] = {
        {SIGSEGV, [] { std::raise(SIGSEGV); }},
        {SIGBUS, [] { std::raise(SIGBUS); }},
        {SIGFPE, [] { std::raise(SIGFPE); }},
        {SIGABRT, [] { std::abort(); }},
        {SIGABRT, [] { std::terminate(); }},  // once, although abort follows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        folder_.write("frames.bin", "");
        DieWith(c.dying, true, c.signal);
        EXPECT_EQ(Written(), SwitchOff);
    }
}

TEST_F(EmergencyStopDeathTest, NothingIsWrittenWhenDisarmed)
{
    DieWith([] { std::raise(SIGSEGV); }, false, SIGSEGV);
    EXPECT_TRUE(Written().empty());
}

TEST(EmergencyStop, WritesOnceWithTheHandleItWasArmedWith)
{
    TempFolder folder;
    const std::string path = folder.write("frames.bin", "").string();
    framesFile = ::open(path.c_str(), O_WRONLY | O_APPEND);
    emergency::Arm(RecordingWrite, 7, 0);
    emergency::SwitchOutputOff();
    emergency::SwitchOutputOff();
    ::close(framesFile);
    emergency::Disarm();
    EXPECT_EQ(lastHandle, 7u);
    EXPECT_EQ(FramesIn(TempFolder::read(path)),
              (std::vector<std::string>{"01,03,4B,00,04", "01,09,49,81,00,00,00,00,00,00,04"}));
}

}  // namespace
}  // namespace tv82::test
