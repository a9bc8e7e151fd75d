// Which adapter library file the program loads: the environment, then the setting, then
// the library beside the executable.
#include <gtest/gtest.h>

#include <cstdlib>

#include "link/AdapterLibrary.h"

namespace {

TEST(FindAdapterLibrary, EnvironmentThenSettingThenBesideTheExecutable)
{
    unsetenv("TV82_ADAPTER_LIBRARY");
    EXPECT_EQ(tv82::FindAdapterLibrary("", "/opt/tv82/bin"), "/opt/tv82/bin/libUsbI2cIo.so");
    EXPECT_EQ(tv82::FindAdapterLibrary("/usr/lib/vendor/libUsbI2cIo.so", "/opt/tv82/bin"),
              "/usr/lib/vendor/libUsbI2cIo.so");

    setenv("TV82_ADAPTER_LIBRARY", "/tmp/peer.so", 1);
    EXPECT_EQ(tv82::FindAdapterLibrary("/usr/lib/vendor/libUsbI2cIo.so", "/opt/tv82/bin"), "/tmp/peer.so");

    // Set but empty counts as not set.
    setenv("TV82_ADAPTER_LIBRARY", "", 1);
    EXPECT_EQ(tv82::FindAdapterLibrary("", "/opt/tv82/bin"), "/opt/tv82/bin/libUsbI2cIo.so");
    unsetenv("TV82_ADAPTER_LIBRARY");
}

TEST(AdapterLibrary, UnnamedLibraryIsRefusedRatherThanOpeningTheProgramItself)
{
    // dlopen of an empty name would hand back the running program.
    tv82::AdapterLibrary adapter("");
    EXPECT_FALSE(adapter.loaded());
    EXPECT_FALSE(adapter.loadError().empty());
    EXPECT_LT(adapter.OpenDeviceInstance("UsbI2cIo", 0), 0);
}

}  // namespace
