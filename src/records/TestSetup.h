// The test parameters of the three test modes, and the limits they are checked against.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace tv82 {

namespace testmode {
inline constexpr uint8_t Standard = 1;
inline constexpr uint8_t Single = 2;
inline constexpr uint8_t Custom = 3;
}  // namespace testmode

namespace testtype {
inline constexpr uint8_t Conventional = 0;
inline constexpr uint8_t Enhanced = 1;
}  // namespace testtype

struct CustomPoint {
    float frequency = 0;  // MHz; 0 marks an empty entry
    float level = 0;      // V
};

inline constexpr int CustomEntries = 30;

// The highest frequency any test accepts, the lowest one before an instrument that
// needs a higher one is found, and the highest stress level the setup accepts.
inline constexpr float MaxFrequencyMHz = 500.0f;
inline constexpr float DefaultMinFrequencyMHz = 0.09f;
inline constexpr float MaxLevelVolts = 20.0f;

// The breakpoints a Standard or Custom point takes its set level from: points 1..2 of a
// Standard sweep or 1..30 of a Custom table are written; slot 0 is never used and points
// not rewritten keep what they held.
inline constexpr int TargetLineCapacity = 2000;
using TargetLine = std::array<CustomPoint, TargetLineCapacity + 1>;

struct TestSetup {
    uint8_t testmode = testmode::Standard;
    uint8_t testtype = testtype::Conventional;
    float startfreq = 0;
    float endfreq = 0;
    float stepsize = 0;
    int32_t stddwelltime = 0;
    float setpoint = 0;
    float customstepsize = 0;
    int32_t customdwelltime = 0;
    std::array<CustomPoint, CustomEntries + 1> customtable{};  // entries 1..30
    float customstart = 0;
    float customend = 0;
    float Currentfreq = 0;
    float singlelevel = 0;
    bool autoincrease = false;
    float startlevel = 0;
    float endlevel = 0;
    float steplevel = 0;
    int32_t singledwelltime = 0;
    bool singlechanged = false;
    int32_t totaltime = 0;
    int32_t statusindex = 0;
    int32_t promptindex = 0;
    uint8_t modulation = 0;
    float plustol = 0;
    float minustol = 0;
    int32_t pafaultmode = 1;
    uint8_t prescanmode = 0;
    std::string cdnname = "Load Transducer To Start";
    std::string cdnfile;
    bool setupvalid = false;
};

// A conventional test replays a pre-scan of its own sweep: the pre-scan was taken in the
// mode the test is in, Standard or Custom. A table levelled for another mode's targets
// (or at a single frequency) is never replayed against this mode's.
inline bool PreScanFitsTestMode(const TestSetup& setup)
{
    return setup.prescanmode == setup.testmode &&
           (setup.testmode == testmode::Standard || setup.testmode == testmode::Custom);
}

struct PreScanTable;

// What keeps the conventional test of this setup from replaying the pre-scan's drive
// values (None: nothing does). At each entry it replays, the test records the level the
// target line gives there, so the line must give the level the entry's drive was found
// for; and the drives belong to the CDN they were found through.
enum class PreScanMisfit { None, Mode, Level, Cdn };
PreScanMisfit PreScanMisfitOf(const TestSetup& setup, std::span<const CustomPoint> targetline,
                              const PreScanTable& table);

// What keeps the values from being saved with this setup: read back, they would be taken
// for values found for it in the sweep mode it names (prescanmode).
PreScanMisfit PreScanSaveMisfitOf(const TestSetup& setup, const PreScanTable& table);

// "The pre-scan values were not taken for this test mode" and its like, without a stop.
std::string PreScanMisfitText(PreScanMisfit misfit);

// Values read back with the setup saved beside them were found for that setup: each
// entry for the level its target line gives in the mode the values were taken in, all
// of them through its CDN.
void TakeLevellingFromSetup(const TestSetup& setup, PreScanTable& table);

}  // namespace tv82
