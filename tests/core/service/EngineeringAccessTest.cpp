// The engineering access panel: the password, its upper-casing, the lock-out after
// three wrong entries, and what opening the window changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/service/ServiceFixture.h"
#include "service/EngineeringPassword.h"
#include "service/EngineeringPasswordSetting.h"

namespace tv82::test {
namespace {

constexpr int64_t NsPerSecond = 1'000'000'000;

// Drives the panel through its controls and judges the outcome by the window requests that the
// fixture records.
class EngineeringAccessTest : public ServiceFixture {
protected:
    // The write returns something only when it fails, hence the EXPECT_FALSE. The setting must be
    // in place before a test enters a password.
    EngineeringAccessTest()
    {
        // A quick hash keeps the tests fast; the factory hash has its own test.
        EXPECT_FALSE(WriteEngineeringPassword(core.storageLocations.settingsFile,
                                              HashEngineeringPassword("SECRET", 1)));
    }

    // Goes the whole way of an operator: a right click on the label shows the panel, the text goes
    // into the field and the button submits it. The visibility check also holds during a lock-out,
    // when the panel still opens but the entry is refused.
    void enter(const std::string& typed)
    {
        screen.events().fire("Label14", Event::RightMouseUp);
        EXPECT_TRUE(surface.visible("Panel10"));
        surface.setText("Edit13", typed);
        click("Button8");
    }
    // Looks only at the last request, so a test that opens the window more than once has to clear
    // the requests in between, or an old opening would count as a new one.
    bool opened() const
    {
        return !windows.requests.empty() && windows.requests.back() == "showModal Testform";
    }
};

TEST_F(EngineeringAccessTest, AWrongPasswordHidesThePanelAndOpensNothing)
{
    // Hidden first, so that the check inside enter proves that the right click shows the panel.
    surface.setVisible("Panel10", false);
    enter("SECRE");
    EXPECT_FALSE(surface.visible("Panel10"));
    EXPECT_TRUE(windows.requests.empty());
    // A wrong entry stays in the field, while a right one is cleared. The first mistake also
    // brings no message.
    EXPECT_EQ(surface.text("Edit13"), "SECRE");
    EXPECT_TRUE(op.shown.empty());
}

TEST_F(EngineeringAccessTest, ThePasswordInLowerCaseOpensTheWindowAsConventional)
{
    // Starts from the other test type, so that the change to Conventional can be seen.
    core.setup.testtype = testtype::Enhanced;
    enter("secret");
    EXPECT_TRUE(opened());
    EXPECT_EQ(core.setup.testtype, testtype::Conventional);
    EXPECT_EQ(surface.text("Label46"), "Conventional Standard Test");
    // The password does not wait in the field for the next one.
    EXPECT_EQ(surface.text("Edit13"), "");
}

TEST_F(EngineeringAccessTest, EveryWayOfLeavingTheWindowPutsBackTheOperatorsSetup)
{
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"Back", [this] { click("Testform.back"); }},
        {"its frame or Escape", [this] { screen.engineering().FormClose(); }},
        {"a signal to the program", [this] { screen.EndOnSignal(); }},  // last: it closes the link
    };
    core.setup.customtable[1] = {10.0f, 2.0f};
    core.setup.customtable[2] = {20.0f, 8.0f};
    // Each way of leaving is tried from both test types, since a restore that always ended in one
    // of them would pass half of the cases.
    for (const Way& way : ways) {
        for (const uint8_t type : {testtype::Enhanced, testtype::Conventional}) {
            SCOPED_TRACE(std::string(way.name) + (type == testtype::Enhanced ? ", enhanced" : ", conventional"));
            core.setup.testtype = type;
            core.setup.testmode = testmode::Custom;
            core.setupPanel.SelectMode();
            core.setupPanel.ValidateCustom();
            // A Custom pre-scan for the conventional test to replay.
            core.preScan.preScanCount = 2;
            core.preScan[1] = {10.0f, 900};
            core.preScan[2] = {20.0f, 950};
            core.setup.prescanmode = testmode::Custom;
            TakeLevellingFromSetup(core.setup, core.preScan);
            core.setupPanel.UpdateTestTypeControls();
            // A copy taken after SelectMode and ValidateCustom have worked on the custom table. It
            // is compared entry by entry after the window has been left.
            const TargetLine targets = core.targetline;

            enter("secret");
            ASSERT_TRUE(opened());
            activate("Testform");
            EXPECT_EQ(surface.text("Label46"), "Conventional Standard Test");
            EXPECT_FALSE(surface.enabled("Button15"));  // no Standard pre-scan to replay
            // Forgets the frames sent while opening, so the search below sees only what leaving
            // the window sends.
            adapter.writes.clear();
            way.leave();

            EXPECT_EQ(core.setup.testmode, testmode::Custom);
            EXPECT_EQ(core.setup.testtype, type);
            EXPECT_EQ(surface.text("Label46"),
                      type == testtype::Enhanced ? "Enhanced Custom Test" : "Conventional Custom Test");
            EXPECT_EQ(surface.text("Label16"), "CUSTOM SETTINGS");
            // Goes through all the custom entries, not just the two filled in above, so leftovers
            // from the Standard setup would show.
            for (int n = 1; n <= CustomEntries; ++n) {
                EXPECT_EQ(core.targetline[n].frequency, targets[n].frequency) << n;
                EXPECT_EQ(core.targetline[n].level, targets[n].level) << n;
            }
            // The two buttons go by test type: Button1 is for enhanced, Button15 for conventional,
            // where the Custom pre-scan can be replayed again.
            EXPECT_EQ(surface.enabled("Button1"), type == testtype::Enhanced);
            EXPECT_EQ(surface.enabled("Button15"), type == testtype::Conventional);
            // The instrument levels on the enhanced CDN's input again.
            const std::vector<std::string> frames = written();
            const bool enhancedInput = std::find(frames.begin(), frames.end(),
                                                 "01,09,49,01,00,00,00,00,00,00,04") != frames.end();
            EXPECT_EQ(enhancedInput, type == testtype::Enhanced);
            EXPECT_FALSE(core.link.diagnosticsLogging);
            // Without this, opened() in the next pass could be satisfied by the request of this
            // one.
            windows.requests.clear();
        }
    }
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
    // Even the right password is refused during the lock. After 29 of 30 seconds the message gives
    // the remaining 1 s.
    enter("SECRET");
    EXPECT_FALSE(opened());
    EXPECT_EQ(op.texts("warning").back(), "Engineering access is locked for another 1 s.");

    // Exactly 30 s after the third wrong entry the lock is over, so the refused attempt at 29 s
    // did not extend it.
    clock.advanceNs(NsPerSecond);
    enter("SECRET");
    EXPECT_TRUE(opened());

    // A right entry starts the count again.
    windows.requests.clear();
    // Two mistakes and then the right entry must open the window. Had the earlier three still
    // counted, the first mistake here would lock it again.
    enter("ONE");
    enter("TWO");
    enter("SECRET");
    EXPECT_TRUE(opened());
}

TEST_F(EngineeringAccessTest, APasswordSettingThatCannotBeReadIsShownAndNotCounted)
{
    // A plain password in the settings file is not a salted hash, so even typing that same text
    // does not open the window.
    folder.write("TV82.INI", "[Service]\r\nengineeringpassword=PLOVEK\r\n");
    for (int i = 0; i < 3; ++i) enter("PLOVEK");
    EXPECT_TRUE(windows.requests.empty());
    const std::vector<std::string> warnings = op.texts("warning");
    ASSERT_EQ(warnings.size(), 3u);
    // The third warning is still about the damaged setting and not about a lock-out, which shows
    // that these attempts were not counted.
    EXPECT_NE(warnings[2].find("is damaged: it is not a salted hash"), std::string::npos) << warnings[2];
}

}  // namespace
}  // namespace tv82::test
