// The engineering access panel: the password, its upper-casing, the lock-out after
// three wrong entries, and what opening the window changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/service/ServiceFixture.h"
#include "service/EngineeringPassword.h"
#include "service/EngineeringPasswordSetting.h"

namespace tv82::test {
namespace {

constexpr int64_t NsPerSecond = 1'000'000'000;

class EngineeringAccessTest : public ServiceFixture {
protected:
    EngineeringAccessTest()
    {
        // A quick hash keeps the tests fast; the factory hash has its own test.
        EXPECT_FALSE(WriteEngineeringPassword(core.storageLocations.settingsFile,
                                              HashEngineeringPassword("SECRET", 1)));
    }

    void enter(const std::string& typed)
    {
        screen.events().fire("Label14", Event::RightMouseUp);
        EXPECT_TRUE(surface.visible("Panel10"));
        surface.setText("Edit13", typed);
        click("Button8");
    }
    bool opened() const
    {
        return !windows.requests.empty() && windows.requests.back() == "showModal Testform";
    }
};

TEST_F(EngineeringAccessTest, AWrongPasswordHidesThePanelAndOpensNothing)
{
    surface.setVisible("Panel10", false);
    enter("SECRE");
    EXPECT_FALSE(surface.visible("Panel10"));
    EXPECT_TRUE(windows.requests.empty());
    EXPECT_EQ(surface.text("Edit13"), "SECRE");
    EXPECT_TRUE(op.shown.empty());
}

TEST_F(EngineeringAccessTest, ThePasswordInLowerCaseOpensTheWindowAsConventional)
{
    core.setup.testtype = testtype::Enhanced;
    enter("secret");
    EXPECT_TRUE(opened());
    EXPECT_EQ(core.setup.testtype, testtype::Conventional);
    EXPECT_EQ(surface.text("Label46"), "Conventional Standard Test");
    // The password does not wait in the field for the next one.
    EXPECT_EQ(surface.text("Edit13"), "");
}

TEST_F(EngineeringAccessTest, ThreeWrongEntriesLockThePanelForThirtySeconds)
{
    enter("ONE");
    enter("TWO");
    EXPECT_TRUE(op.shown.empty());
    enter("THREE");
    EXPECT_EQ(op.texts("warning"),
              std::vector<std::string>{"Three wrong passwords: engineering access is locked for 30 s."});

    clock.advanceNs(29 * NsPerSecond);
    enter("SECRET");
    EXPECT_FALSE(opened());
    EXPECT_EQ(op.texts("warning").back(), "Engineering access is locked for another 1 s.");

    clock.advanceNs(NsPerSecond);
    enter("SECRET");
    EXPECT_TRUE(opened());

    // A right entry starts the count again.
    windows.requests.clear();
    enter("ONE");
    enter("TWO");
    enter("SECRET");
    EXPECT_TRUE(opened());
}

TEST_F(EngineeringAccessTest, APasswordSettingThatCannotBeReadIsShownAndNotCounted)
{
    folder.write("TV82.INI", "[Service]\r\nengineeringpassword=PLOVEK\r\n");
    for (int i = 0; i < 3; ++i) enter("PLOVEK");
    EXPECT_TRUE(windows.requests.empty());
    const std::vector<std::string> warnings = op.texts("warning");
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[2].find("is damaged: it is not a salted hash"), std::string::npos) << warnings[2];
}

}  // namespace
}  // namespace tv82::test
