// The program shell's small pieces: the wiring of every main-window control and the
// single-instance guard.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/InstanceGuard.h"
#include "core/app/ShellFixture.h"
#include "support/TempFolder.h"

namespace tv82::test {
namespace {

// Asks the event table whether a handler exists without firing it, so no dialog or device is
// needed; constructing the screen is enough to wire it.
TEST_F(ShellFixture, EveryControlOfTheMainWindowIsWiredToItsHandler)
{
    const char* clicks[] = {
        "Button2", "Button15", "Button1", "Button10", "Button16", "Button6", "Button4", "Button3", "Button7",
        "Button5", "Button11", "Button12", "Panel3", "Label20", "Button8", "Results2", "SetupOnly1", "PreScans1",
        "SaveResults1", "Results3", "SetupOnly2", "PreScans2", "Title1", "Exit1", "Colours2", "Clear1", "sfwm1", "Information1", "StandardMode1",
        "SingleFrequencyMode1", "CustomScan1", "SelectTransducer1", "System1", "AnalogueChannelsSetup1",
        "RemoveCDN1", "FileSettings1", "Contents1", "Diagnostics1", "About1", "EUTstatus", "EUTprompt", "ModulationGroup",
        "ModulationNone", "Modulation1kHz", "Button9", "Button14", "CheckBox5", "CheckBox8"};
    // The control's name is streamed into the failure message, as the loop would otherwise not
    // show which one is unwired.
    for (const char* control : clicks) EXPECT_TRUE(screen.events().handles(control, Event::Click)) << control;
    for (const char* timer : {"Clocktimer", "starttimer", "statustimer", "antimer"})
        EXPECT_TRUE(screen.events().handles(timer, Event::Timer)) << timer;
    // Label14 is checked for the right mouse button, not for a click.
    EXPECT_TRUE(screen.events().handles("Label14", Event::RightMouseUp));
    EXPECT_TRUE(screen.events().handles("TV82Screen", Event::Activate));
    EXPECT_TRUE(screen.events().handles("TV82Screen", Event::Paint));
    // The other help items and the hidden items do nothing.
    for (const char* idle : {"TopicSearch1", "HowtoUseHelp1", "AnalogueValues1", "EUTValues1"})
        EXPECT_FALSE(screen.events().handles(idle, Event::Click)) << idle;
}

TEST_F(ShellFixture, FileMenuItemsReachTheFileCommands)
{
    // Cleared first, so the text found afterwards can only have come from the Title1 handler and
    // the queued input.
    surface.setText("Label15", "");
    operatorBox.inputs = {std::string("EUT 42")};
    screen.events().fire("Title1", Event::Click);
    EXPECT_EQ(surface.text("Label15"), "EUT 42");

    // Counted from here, so the check is on what the six items add: one file request each. No
    // answers are queued, so no file is chosen.
    const size_t before = fileChooser.requests.size();
    for (const char* item : {"Results2", "SetupOnly1", "PreScans1", "Results3", "SetupOnly2", "PreScans2"})
        screen.events().fire(item, Event::Click);
    EXPECT_EQ(fileChooser.requests.size(), before + 6);

    screen.events().fire("FileSettings1", Event::Click);
    EXPECT_EQ(windows.requests.back(), "showModal Fileform");
}

TEST_F(ShellFixture, PaintShowsTheWindowTitleAsCaption)
{
    // Set before the Paint event is fired, because the caption is expected to be taken from the
    // session at that moment.
    core.session.windowTitle = "Corvane Divirozoduv Ltd - TALV-8-2  v1.29";
    screen.events().fire("TV82Screen", Event::Paint);
    EXPECT_EQ(surface.text("TV82Screen"), core.session.windowTitle);
}

TEST(InstanceGuard, RefusesASecondHolderUntilTheFirstLetsGo)
{
    // The process id in the name keeps test programs running at the same time from meeting on one
    // lock file.
    const std::string path = ::testing::TempDir() + "tv82-guard-" + std::to_string(getpid()) + ".lock";
    {
        // The inner block sets the lifetime: first lets go when it is destroyed at the closing
        // brace, with no explicit release call.
        InstanceGuard first(path);
        ASSERT_TRUE(first.acquire());
        // Both guards live in the same process, so the lock has to tell holders apart and not
        // merely processes.
        InstanceGuard second(path);
        EXPECT_FALSE(second.acquire());
        // A refused acquire must also leave the guard reporting that it holds nothing.
        EXPECT_FALSE(second.held());
    }
    InstanceGuard later(path);
    EXPECT_TRUE(later.acquire());
    // Removes the name while the guard is still in scope; POSIX lets an open file be unlinked.
    unlink(path.c_str());
}

TEST(InstanceGuard, ASecondCopyIsToldAndRefused)
{
    const std::string path = ::testing::TempDir() + "tv82-second-" + std::to_string(getpid()) + ".lock";
    // Has to outlive the second claim below, since destroying it would free the lock.
    InstanceGuard running(path);
    ScriptedOperator firstOperator;
    ASSERT_TRUE(ClaimSingleInstance(running, firstOperator));
    // A claim that succeeds shows the operator nothing.
    EXPECT_TRUE(firstOperator.shown.empty());

    InstanceGuard second(path);
    ScriptedOperator secondOperator;
    EXPECT_FALSE(ClaimSingleInstance(second, secondOperator));
    EXPECT_EQ(secondOperator.texts("warning"), std::vector<std::string>{"Another Copy of TAL-8-2 is Already Running"});
    unlink(path.c_str());
}

// Each path exists as something other than a plain file, and the warning has to give the matching
// reason.
TEST(InstanceGuard, ALockFileThatCannotBeUsedIsNamedNotTakenForAnotherCopy)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "folder.lock");
    // The target is never created, so the refusal must be about the link itself and not about what
    // it points to.
    std::filesystem::create_symlink(folder.path() / "elsewhere", folder.path() / "link.lock");
    // Opening a FIFO can wait for its other end, so a guard that opened it in the ordinary
    // blocking way could hang here.
    ASSERT_EQ(::mkfifo((folder.path() / "fifo.lock").c_str(), 0600), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"folder.lock", "it is a folder, not a file"},
        {"link.lock", "it is a symbolic link, which is not followed"},
        {"fifo.lock", "it is not a plain file"},
    };
    for (const auto& [name, problem] : cases) {
        SCOPED_TRACE(name);
        const std::string path = (folder.path() / name).string();
        InstanceGuard guard(path);
        ScriptedOperator op;
        EXPECT_FALSE(ClaimSingleInstance(guard, op));
        // ClaimSingleInstance returns false for a running copy too; this check separates the two
        // causes.
        EXPECT_FALSE(guard.anotherCopyRunning());
        // The full text is compared, path included, and exactly one warning is allowed for each
        // case.
        EXPECT_EQ(op.texts("warning"),
                  std::vector<std::string>{"The lock file \"" + path +
                                           "\", which keeps a second copy of the program from driving the "
                                           "instrument, cannot be used: " +
                                           problem + ". Remove or repair it, then start again."});
    }
}

}  // namespace
}  // namespace tv82::test
