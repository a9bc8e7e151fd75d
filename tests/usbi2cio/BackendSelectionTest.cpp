// The library's backend choice by environment: the simulator with or without a profile,
// the i2c-dev bus, and choices that cannot be honoured.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "usbi2cio/BackendSelection.h"
#include "usbi2cio/Protocol.h"

namespace usbi2cio::test {
namespace {

// Runs the backend choice on a map in place of the process environment, so tests neither depend on
// nor alter real variables. Errors gather across create() calls until a test clears them.
class BackendSelectionTest : public ::testing::Test {
protected:
    std::unique_ptr<AdapterBackend> create()
    {
        return CreateBackend(
            [this](const char* name) {
                // A missing name gives a null pointer and an empty value gives "", so the two
                // cases can be tested apart. The pointer leads into the map's own string and lasts
                // only while that entry is unchanged.
                const auto found = environment.find(name);
                return found == environment.end() ? nullptr : found->second.c_str();
            },
            [] { return int64_t{0}; }, errors);
    }
    static uint32_t IdentityAt(AdapterBackend& backend, uint8_t instance)
    {
        const int32_t handle = backend.openDeviceInstance("UsbI2cIo", instance);
        // All ones to begin with: if the open or the port read fails, the result is 0xFC, which
        // matches neither identity the tests expect (40 and 8).
        uint32_t port = 0xFFFFFFFF;
        if (handle >= 0) backend.readIoPorts(static_cast<uint32_t>(handle), &port);
        return port & 0xFC;
    }
    std::string tempFile(const std::string& name, const std::string& content)
    {
        const std::string path = ::testing::TempDir() + name;
        std::ofstream(path) << content;
        // Remembered so that TearDown removes the file even when an assertion ends the test early.
        created.push_back(path);
        return path;
    }
    void TearDown() override
    {
        for (const std::string& path : created) std::remove(path.c_str());
    }

    std::map<std::string, std::string> environment;
    std::vector<std::string> errors;
    std::vector<std::string> created;
};

TEST_F(BackendSelectionTest, SimulatorIsTheDefault)
{
    for (const char* choice : {"", "sim"}) {
        environment[BackendVariable] = choice;
        auto backend = create();
        EXPECT_EQ(IdentityAt(*backend, 0), 40u) << choice;
        EXPECT_LT(backend->openDeviceInstance("UsbI2cIo", 1), 0);
    }
    // With the variable absent rather than empty, the choice must be the same.
    environment.clear();
    EXPECT_EQ(IdentityAt(*create(), 0), 40u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(BackendSelectionTest, ProfileNamedByTheEnvironmentChoosesTheDevices)
{
    // The first line takes away the default device at 0 and the second puts one at 4. The third
    // cannot be parsed: it costs one error naming file and line, while the two good lines still
    // count.
    environment[ProfileVariable] =
        tempFile("selection_profile.txt", "device.0 = none\ndevice.4 = cedar\nnonsense\n");
    auto backend = create();
    EXPECT_LT(backend->openDeviceInstance("UsbI2cIo", 0), 0);
    EXPECT_EQ(IdentityAt(*backend, 4), 8u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("selection_profile.txt: line 3"), std::string::npos);

    errors.clear();
    // An unreadable profile falls back to the default device at instance 0 and is reported once,
    // rather than leaving no device.
    environment[ProfileVariable] = ::testing::TempDir() + "no_such_profile.txt";
    EXPECT_EQ(IdentityAt(*create(), 0), 40u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no_such_profile.txt"), std::string::npos);
}

TEST_F(BackendSelectionTest, I2cDevOpensTheNamedBusNode)
{
    environment[BackendVariable] = "i2c-dev";
    // The open fails here, as no such path exists; the next case gets past the open and must fail
    // on a later check.
    environment[I2cDeviceVariable] = ::testing::TempDir() + "no_such_i2c_bus";
    EXPECT_LT(create()->openDeviceInstance("UsbI2cIo", 0), 0);

    // A plain file opens like a bus node, but is no I2C bus: no instrument is reported.
    environment[I2cDeviceVariable] = tempFile("fake_i2c_node", "");
    EXPECT_LT(create()->openDeviceInstance("UsbI2cIo", 0), 0);
    EXPECT_TRUE(errors.empty());  // the reasons are the backend's own lines, at the time
}

TEST_F(BackendSelectionTest, UnknownBackendPresentsNoDeviceAndSaysWhy)
{
    environment[BackendVariable] = "serial";
    auto backend = create();
    // Every instance is tried, which shows that a mistyped backend name does not quietly become
    // the simulator.
    for (uint8_t instance = 0; instance < InstanceCount; ++instance) {
        EXPECT_LT(backend->openDeviceInstance("UsbI2cIo", instance), 0);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TV82_ADAPTER_BACKEND=serial"), std::string::npos);
}

}  // namespace
}  // namespace usbi2cio::test
