// The watchdog's arithmetic with plain times: silence, a point that does not level,
// a dwell as long as it takes, and time in the operator's boxes.
#include <gtest/gtest.h>

#include "run/RunWatchdog.h"

namespace tv82 {
namespace {

constexpr int64_t S = 1'000'000'000;

TEST(RunWatchdog, EndsOnSilenceOrOnAPointThatDoesNotLevel)
{
    struct Case {
        const char* name;
        RunState state;
        int64_t lastReplyS;    // when the last reply came
        int64_t lastBoxS;      // when the operator last closed a box
        int64_t nowS;
        bool expired;
    } cases[] = {
        {"replies coming, dwelling for an hour", RunState::Dwelling, 3599, 0, 3600, false},
        {"silent for the limit", RunState::Dwelling, 100, 0, 130, false},
        {"silent past the limit", RunState::Dwelling, 100, 0, 131, true},
        {"silent since the start", RunState::Dwelling, 0, 0, 31, true},
        {"settling with replies, past the limit", RunState::Settling, 30, 0, 31, true},
        {"reading the drive, past the limit", RunState::ReadDrive, 30, 0, 31, true},
        {"a box open for a minute", RunState::Settling, 10, 70, 71, false},
        {"a box closed long ago", RunState::Settling, 10, 5, 41, true},
        {"idle", RunState::Idle, 0, 0, 1000, false},
        {"ending", RunState::Ending, 0, 0, 1000, false},
    };
    for (const Case& c : cases) {
        RunWatchdog watchdog;
        watchdog.Start(0, 30 * S);
        watchdog.Expired(c.state, 0, 0, 0);
        EXPECT_EQ(watchdog.Expired(c.state, c.lastReplyS * S, c.lastBoxS * S, c.nowS * S), c.expired) << c.name;
    }
}

TEST(RunWatchdog, EachNewStateOfAPointStartsItsOwnTime)
{
    RunWatchdog watchdog;
    watchdog.Start(0, 30 * S);
    int64_t now = 0;
    // A pre-scan: every point passes Settling, ReadDrive and NextPoint in well under the limit.
    for (int point = 0; point < 20; ++point) {
        for (RunState state : {RunState::NextPoint, RunState::Settling, RunState::ReadDrive}) {
            now += 10 * S;
            EXPECT_FALSE(watchdog.Expired(state, now, 0, now)) << point;
        }
    }
    EXPECT_FALSE(watchdog.Expired(RunState::ReadDrive, now, 0, now + 30 * S));
    EXPECT_TRUE(watchdog.Expired(RunState::ReadDrive, now + 31 * S, 0, now + 31 * S));
}

}  // namespace
}  // namespace tv82
