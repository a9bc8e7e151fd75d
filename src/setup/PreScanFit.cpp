// Whether the conventional test may replay the pre-scan's drive values, and what values
// read back from a file were found for.
#include <array>

#include "records/RunRecords.h"
#include "records/TestSetup.h"
#include "setup/TargetLine.h"

namespace tv82 {

namespace {

using SetupLine = std::array<CustomPoint, CustomEntries + 1>;

// The breakpoints a sweep of the setup in `mode` takes its levels from, as the panel
// writes them into the target line: a Standard sweep's start and finish at its level, a
// Custom sweep's table.
SetupLine TargetLineOf(const TestSetup& setup, uint8_t mode)
{
    SetupLine line{};
    if (mode == testmode::Standard) {
        line[1] = {setup.startfreq, setup.setpoint};
        line[2] = {setup.endfreq, setup.setpoint};
    } else if (mode == testmode::Custom) {
        line = setup.customtable;
    }
    return line;
}

// The level a run holds for the point, as the pre-scan levels it and the test records it.
float LevelAt(std::span<const CustomPoint> targetline, float frequencyMHz)
{
    return static_cast<float>(TargetLevelOn(targetline, frequencyMHz));
}

int EntriesInUse(const PreScanTable& table)
{
    return table.preScanCount < PreScanCapacity ? table.preScanCount : PreScanCapacity;
}

// Whether the line gives entries 1..last the level their drives were found for, and the
// setup names the CDN they were found through.
PreScanMisfit LevellingMisfit(const TestSetup& setup, std::span<const CustomPoint> targetline,
                              const PreScanTable& table, int last)
{
    for (int i = 1; i <= last; ++i) {
        // Held to the bit: the same line gives the same level, and any other line is
        // another setup, whose level the drive was never found for.
        if (!(LevelAt(targetline, table[i].frequencyMHz) == table[i].levelVolts)) return PreScanMisfit::Level;
    }
    if (table.cdnname != setup.cdnname || table.cdnfile != setup.cdnfile) return PreScanMisfit::Cdn;
    return PreScanMisfit::None;
}

// The last entry the test replays: the table's last, or the first at or past the finish
// of the sweep the setup shows (a finish brought in after the pre-scan ends it there).
int LastReplayedEntry(const TestSetup& setup, const PreScanTable& table)
{
    const float finish = setup.testmode == testmode::Custom ? setup.customend : setup.endfreq;
    int last = 0;
    while (last < EntriesInUse(table)) {
        ++last;
        if (table[last].frequencyMHz >= finish) break;
    }
    return last;
}

}  // namespace

PreScanMisfit PreScanMisfitOf(const TestSetup& setup, std::span<const CustomPoint> targetline,
                              const PreScanTable& table)
{
    if (!PreScanFitsTestMode(setup)) return PreScanMisfit::Mode;
    return LevellingMisfit(setup, targetline, table, LastReplayedEntry(setup, table));
}

PreScanMisfit PreScanSaveMisfitOf(const TestSetup& setup, const PreScanTable& table)
{
    if (setup.prescanmode != testmode::Standard && setup.prescanmode != testmode::Custom)
        return PreScanMisfit::Mode;
    return LevellingMisfit(setup, TargetLineOf(setup, setup.prescanmode), table, EntriesInUse(table));
}

std::string PreScanMisfitText(PreScanMisfit misfit)
{
    switch (misfit) {
        case PreScanMisfit::None:
            break;
        case PreScanMisfit::Mode:
            return "The pre-scan values were not taken for this test mode";
        case PreScanMisfit::Level:
            return "The pre-scan values were not taken for this test level";
        case PreScanMisfit::Cdn:
            return "The pre-scan values were not taken with this CDN";
    }
    return "";
}

void TakeLevellingFromSetup(const TestSetup& setup, PreScanTable& table)
{
    const SetupLine line = TargetLineOf(setup, setup.prescanmode);
    for (int i = 1; i <= EntriesInUse(table); ++i) table[i].levelVolts = LevelAt(line, table[i].frequencyMHz);
    table.cdnname = setup.cdnname;
    table.cdnfile = setup.cdnfile;
}

}  // namespace tv82
