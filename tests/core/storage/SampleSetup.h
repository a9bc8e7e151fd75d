// A test setup and channel settings with a distinct value in every field the setup
// block holds, for the file tests.
#pragma once

#include "records/EutChannels.h"
#include "records/TestSetup.h"

namespace tv82::test {

// A setup with a distinct value in every field the block holds.
inline TestSetup SampleSetup()
{
    TestSetup t;
    t.Currentfreq = 12.345f;
    t.startlevel = 1.5f;
    t.endlevel = 10.25f;
    t.steplevel = 0.5f;
    t.singledwelltime = 7;
    t.startfreq = 0.15f;
    t.endfreq = 230.0f;
    t.stepsize = 1.0f;
    t.stddwelltime = 3;
    t.setpoint = 10.0f;
    t.totaltime = 4321;
    t.promptindex = 2;
    t.statusindex = 1;
    t.singlelevel = 3.0f;
    t.pafaultmode = 1;
    t.testtype = testtype::Conventional;
    t.plustol = 0.1f;
    t.minustol = -0.2f;
    t.testmode = testmode::Custom;
    t.customstepsize = 2.5f;
    t.customdwelltime = 300;
    t.prescanmode = testmode::Custom;
    t.cdnname = "CDN M3 0815";
    t.cdnfile = "0815";
    t.customtable[1] = {0.15f, 3.0f};
    t.customtable[2] = {80.0f, 10.0f};
    t.customtable[30] = {230.0f, 1.5f};
    return t;
}

inline EutChannels SampleChannels()
{
    EutChannels channels{};
    const char* names[] = {"Video", "Audio", "Chan3", "Chan4"};
    for (size_t i = 0; i < channels.size(); ++i) {
        channels[i].name = names[i];
        channels[i].highThreshold = 3.0f + static_cast<float>(i);
        channels[i].lowThreshold = 0.15f;
        channels[i].colour = 0x00FF8000u + static_cast<uint32_t>(i);
    }
    return channels;
}

}  // namespace tv82::test
