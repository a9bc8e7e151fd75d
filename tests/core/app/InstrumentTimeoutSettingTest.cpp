/*
 * Writes each settings text to a fresh folder, reads the timeout from it and checks both the
 * seconds returned and the warnings shown, so that falling back to 30 for a missing value is told
 * apart from falling back for a refused one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InstrumentTimeoutSetting.h"
#include "support/ScriptedOperator.h"
#include "support/TempFolder.h"

namespace tv82::test {
namespace {

TEST(InstrumentTimeoutSetting, ReadFromTheLinkSectionWithItsDefault)
{
    struct Case {
        const char* file;  // nullptr: no settings file
        int32_t seconds;
        // True where the key is present but refused, as with 0, 3601, 12.5 or soon; a missing
        // file, section or key gives 30 silently.
        bool warned;
    } cases[] = {
        {nullptr, 30, false},
        {"[Data]\r\nstartfreq=10\r\n", 30, false},
        {"[Link]\r\ninstrumenttimeout=45\r\n", 45, false},
        {"[link]\r\nInstrumentTimeout = 3600\r\n", 3600, false},
        {"[Link]\r\ninstrumenttimeout=0\r\n", 30, true},
        {"[Link]\r\ninstrumenttimeout=3601\r\n", 30, true},
        {"[Link]\r\ninstrumenttimeout=12.5\r\n", 30, true},
        {"[Link]\r\ninstrumenttimeout=soon\r\n", 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        TempFolder folder;
        StorageLocations locations{folder.path() / "TV82.INI", folder.folder()};
        if (c.file) folder.write("TV82.INI", c.file);
        ScriptedOperator op;
        EXPECT_EQ(InstrumentTimeoutSetting(locations, op), c.seconds);
        EXPECT_EQ(op.texts("warning").size(), c.warned ? 1u : 0u);
    }
}

}  // namespace
}  // namespace tv82::test
