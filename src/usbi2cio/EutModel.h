// The equipment under test as its four analogue monitor channels A..D see it: each rests
// at its own voltage with a little noise, and a channel is upset (reads a set voltage)
// while the stress inside one of its frequency bands reaches the EUT's susceptibility,
// or only for a moment some time after the stress has settled (a transient upset).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace usbi2cio {

inline constexpr int EutChannels = 4;

struct EutFailBand {
    int channel = 0;  // 0..3 for A..D
    double fromMHz = 0.0;
    double toMHz = 0.0;
    double volts = 0.0;  // what the channel reads while upset
};

// A channel that reads `volts` from afterMs to afterMs + forMs after the stress has
// settled at a frequency of the band, and recovers by itself.
struct EutTransient {
    int channel = 0;  // 0..3 for A..D
    double fromMHz = 0.0;
    double toMHz = 0.0;
    double volts = 0.0;
    double afterMs = 0.0;
    double forMs = 0.0;
};

struct EutSettings {
    std::array<double, EutChannels> restVolts{2.5, 2.5, 2.5, 2.5};
    std::array<bool, EutChannels> connected{true, true, true, true};
    std::vector<EutFailBand> failBands{{1, 20.0, 30.0, 4.2}};
    std::vector<EutTransient> transients;
    double failAboveVolts = 2.0;  // stress at which a band upsets the EUT
    double noiseVolts = 0.02;
    uint32_t seed = 1;
};

// Channel readings in volts (0..10) for the stress applied at a frequency, settled there
// since settledAtNs. The noise depends only on the seed and on the 100 ms slot of the
// time, so equal inputs read alike.
std::array<double, EutChannels> EutChannelVolts(const EutSettings& eut, double stressVolts,
                                                double frequencyMHz, int64_t settledAtNs, int64_t nowNs);

}  // namespace usbi2cio
