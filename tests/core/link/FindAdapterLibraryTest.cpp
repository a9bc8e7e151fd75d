// Which adapter library file the program loads: the environment, then the setting, then
// the library beside the executable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "link/AdapterLibrary.h"
#include "support/TempFolder.h"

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

TEST(FindAdapterLibrary, AnInstalledProgramFindsItsPackagedCopy)
{
    unsetenv("TV82_ADAPTER_LIBRARY");
    tv82::test::TempFolder root;
    const std::string bin = root.folder() + "usr/bin";
    root.write("usr/bin/.keep", "");
    const std::filesystem::path packaged =
        (std::filesystem::path(bin) / tv82::InstalledLibraryFolder() / "libUsbI2cIo.so").lexically_normal();
    EXPECT_EQ(packaged.parent_path().filename(), "tv82");
    // Neither copy there: the problem names the file beside the program.
    EXPECT_EQ(tv82::FindAdapterLibrary("", bin), bin + "/libUsbI2cIo.so");

    root.write(std::filesystem::relative(packaged, root.path()).string(), "");
    EXPECT_EQ(tv82::FindAdapterLibrary("", bin), packaged.string());

    // A copy beside the program (a build tree, an unpacked folder) comes first.
    root.write("usr/bin/libUsbI2cIo.so", "");
    EXPECT_EQ(tv82::FindAdapterLibrary("", bin), bin + "/libUsbI2cIo.so");
    // The setting and the environment still come before both.
    EXPECT_EQ(tv82::FindAdapterLibrary("/opt/vendor/libUsbI2cIo.so", bin), "/opt/vendor/libUsbI2cIo.so");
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
