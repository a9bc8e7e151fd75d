// The adapter library named in the settings file, read before the program loads it.
#include <gtest/gtest.h>

#include "app/AdapterSetting.h"
#include "support/TempFolder.h"

namespace tv82::test {
namespace {

TEST(AdapterSetting, IsTheLinkSectionsKeyOrNothing)
{
    TempFolder folder;
    const StorageLocations locations{folder.path() / "TV82.INI", folder.folder()};
    EXPECT_EQ(AdapterLibrarySetting(locations), "");

    folder.write("TV82.INI", "[Data]\r\nadapterlibrary=/wrong/section.so\r\n[Link]\r\nadapterlibrary = /opt/peer/libUsbI2cIo.so\r\n");
    EXPECT_EQ(AdapterLibrarySetting(locations), "/opt/peer/libUsbI2cIo.so");

    folder.write("TV82.INI", "[Data]\r\nstartfreq=10\r\n");
    EXPECT_EQ(AdapterLibrarySetting(locations), "");
}

}  // namespace
}  // namespace tv82::test
