// The program's own command line: what runs where, and what is refused, before any
// window is tried.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ProgramMain.h"

namespace tv82::cli {
namespace {

EnvironmentLookup Environment(std::map<std::string, std::string> variables)
{
    // The map is captured by value because the returned function outlives the parameter. A missing
    // variable gives nullopt while one set to nothing gives an empty string; the cases below
    // expect neither to count as a display.
    return [variables](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

TEST(ProgramMain, ADisplayIsNamedOrThePlatformNeedsNone)
{
    struct Case {
        std::map<std::string, std::string> environment;
        bool available;
    };
    // A named platform decides which variable counts: xcb looks at DISPLAY, and wayland at
    // WAYLAND_DISPLAY, so DISPLAY alone does not serve it. In a list such as "wayland;xcb" one
    // usable entry is enough. Options after a colon do not change the platform, and offscreen and
    // minimal need no variable.
    const std::vector<Case> cases{
        {{}, false},
        {{{"DISPLAY", ""}}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
        {{{"QT_QPA_PLATFORM", "minimal"}}, true},
        {{{"QT_QPA_PLATFORM", "offscreen:size=800x600"}}, true},
        {{{"QT_QPA_PLATFORM", "xcb"}}, false},
        {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, true},
        {{{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":1"}}, false},
        {{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":1"}}, true},
        {{{"QT_QPA_PLATFORM", "wayland-egl"}, {"WAYLAND_DISPLAY", "w"}}, true},
    };
    for (const Case& c : cases) {
        std::string described;
        for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
        EXPECT_EQ(DisplayAvailable(Environment(c.environment)), c.available) << described;
    }
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
    bool windowStarted;
};

Outcome Start(const std::vector<std::string>& arguments, std::map<std::string, std::string> environment)
{
    std::ostringstream out;
    std::ostringstream err;
    bool windowStarted = false;
    const int status = ProgramMain(arguments, Environment(std::move(environment)), out, err, [&] {
        windowStarted = true;
        // The expected statuses of the other paths are 0 and 2, so a 7 shows that the window's own
        // status was passed through.
        return 7;
    });
    return {status, out.str(), err.str(), windowStarted};
}

TEST(ProgramMain, HelpAndVersionNeedNoDisplay)
{
    const Outcome help = Start({"--help"}, {});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, ProgramUsage());
    EXPECT_EQ(Start({"-h"}, {}).out, ProgramUsage());

    const Outcome version = Start({"--version"}, {});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tv82 1.29 1st December 2014\n");
    EXPECT_TRUE(version.err.empty());
    // The callback must not have run: both answers are given with an empty environment, where a
    // window could not start.
    EXPECT_FALSE(help.windowStarted || version.windowStarted);
}

TEST(ProgramMain, UnknownArgumentsGetTheUsageAndStatus2)
{
    // The second member is the argument the message must name. --help and --version are accepted
    // only alone, so in "--version --help" the second one is refused although it is valid by
    // itself.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--frobnicate"}, "--frobnicate"},
        {{"-platform", "offscreen"}, "-platform"},
        {{"--help", "me"}, "me"},
        {{"--version", "--help"}, "--help"},
        {{"Run"}, "Run"},
    };
    for (const auto& [arguments, refused] : cases) {
        // A display is present, so status 2 can only come from the argument and not from the
        // missing display that gives the same status below.
        const Outcome outcome = Start(arguments, {{"DISPLAY", ":0"}});
        EXPECT_EQ(outcome.status, 2) << refused;
        EXPECT_EQ(outcome.err, "tv82: unknown argument \"" + refused + "\"\n" + ProgramUsage());
        EXPECT_TRUE(outcome.out.empty());
        EXPECT_FALSE(outcome.windowStarted);
    }
}

TEST(ProgramMain, TheWindowStartsOnlyWithADisplay)
{
    const Outcome without = Start({}, {});
    EXPECT_EQ(without.status, 2);
    EXPECT_FALSE(without.windowStarted);
    // Status 2 alone would not tell this from a refused argument, so the text is checked too,
    // including the hint at the command that runs without a window.
    EXPECT_NE(without.err.find("no display"), std::string::npos);
    EXPECT_NE(without.err.find("tv82 run --setup FILE.STP"), std::string::npos);

    const Outcome with = Start({}, {{"DISPLAY", ":0"}});
    EXPECT_TRUE(with.windowStarted);
    EXPECT_EQ(with.status, 7);
    EXPECT_TRUE(with.err.empty());
}

}  // namespace
}  // namespace tv82::cli
