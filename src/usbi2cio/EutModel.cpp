// EUT channel readings: rest voltage, upset bands, transient upsets and seeded noise.
#include "usbi2cio/EutModel.h"

#include <algorithm>

namespace usbi2cio {

namespace {

constexpr int64_t NoiseSlotNs = 100'000'000;
constexpr double ChannelMaxVolts = 10.0;
constexpr double NsPerMs = 1e6;

// Both ends of the band are included. The channel check also guards the callers, which use the
// channel as an array index once this returns true.
bool InBand(int channel, double fromMHz, double toMHz, double frequencyMHz)
{
    return channel >= 0 && channel < EutChannels && frequencyMHz >= fromMHz && frequencyMHz <= toMHz;
}

// splitmix64: a well-mixed hash, so neighbouring slots give unrelated noise.
uint64_t Mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Uniform in [-1, 1].
double Noise(uint32_t seed, int channel, int64_t nowNs)
{
    const uint64_t slot = static_cast<uint64_t>(nowNs / NoiseSlotNs);
    // Four numbers are set aside for each slot, one per channel, so no two channels or slots share
    // a hash input: slot 5 uses 20 to 23. The seed is mixed separately, which gives each seed its
    // own sequence.
    const uint64_t h = Mix(Mix(seed) ^ Mix(slot * 4 + static_cast<uint64_t>(channel)));
    // The shift leaves 53 bits, which a double holds exactly; divided by 2^52 they run from 0 to
    // just under 2.
    return static_cast<double>(h >> 11) / static_cast<double>(1ULL << 52) - 1.0;
}

}  // namespace

std::array<double, EutChannels> EutChannelVolts(const EutSettings& eut, double stressVolts,
                                                double frequencyMHz, int64_t settledAtNs, int64_t nowNs)
{
    std::array<double, EutChannels> volts = eut.restVolts;
    // One threshold governs both lasting and transient upsets. Below it the channels stay at rest,
    // whatever the frequency.
    if (stressVolts >= eut.failAboveVolts) {
        // Where bands of one channel overlap, the later entry wins. With the default settings, 2 V
        // of stress at 25 MHz puts channel 1 at 4.2 V.
        for (const EutFailBand& band : eut.failBands) {
            if (InBand(band.channel, band.fromMHz, band.toMHz, frequencyMHz))
                volts[band.channel] = band.volts;
        }
        const double settledMs = static_cast<double>(nowNs - settledAtNs) / NsPerMs;
        // Transients come after the bands and so override them while they last. The window is half
        // open: afterMs 50 and forMs 20 upset the channel from 50 ms until just before 70 ms.
        for (const EutTransient& upset : eut.transients) {
            if (InBand(upset.channel, upset.fromMHz, upset.toMHz, frequencyMHz) &&
                settledMs >= upset.afterMs && settledMs < upset.afterMs + upset.forMs) {
                volts[upset.channel] = upset.volts;
            }
        }
    }
    for (int c = 0; c < EutChannels; ++c) {
        // Noise is added to upset readings as well, and the clamp comes last so that it cannot
        // carry a channel at 0 V below zero.
        volts[c] = std::clamp(volts[c] + eut.noiseVolts * Noise(eut.seed, c, nowNs), 0.0, ChannelMaxVolts);
    }
    return volts;
}

}  // namespace usbi2cio
