/*
 * Checks a frequency and encodes it as three text frames. The check and the encoding are separate:
 * the encoder does no range test, so callers must run the check first and stop when it does not
 * accept. The band chosen decides the formula for the word, so both must come from the same
 * frequency.
 */
#include "link/FrequencyCommand.h"

#include <array>
#include <cmath>

#include "link/CommandText.h"
#include "link/Protocol.h"
#include "records/TestSetup.h"
#include "text/FixedPointText.h"

namespace tv82 {

FrequencyCheck CheckFrequency(float frequencyMHz, uint8_t testmode, float minfrequencyMHz)
{
    using namespace protocol;
    FrequencyCheck check;
    // The warning does not decide acceptance: a frequency below the minimum but within the
    // accepted range is still sent.
    if (frequencyMHz < minfrequencyMHz) {
        const std::string limit = FixedPointText(minfrequencyMHz, 6, 1) + " MHz.";
        if (testmode == testmode::Standard || testmode == testmode::Custom)
            check.warning = "Start Frequency Less than " + limit;
        else if (testmode == testmode::Single)
            check.warning = "Single Frequency Less than " + limit;
    }
    // Written so that a NaN fails too: it would make a word of nothing.
    if (!(frequencyMHz >= AcceptedLowestMHz && frequencyMHz <= AcceptedHighestMHz)) {
        check.accepted = false;
        // Reached only outside the accepted range, so 600 MHz passes while 1200 MHz gets this
        // message. A NaN fails both comparisons and is refused without text.
        if (frequencyMHz > TooHighMHz)
            check.refusal = "Frequency too High";
        else if (frequencyMHz < minfrequencyMHz)
            check.refusal = "Frequency too Low";
    }
    return check;
}

uint8_t FrequencyBand(float frequencyMHz)
{
    if (frequencyMHz <= protocol::Band0HighestMHz) return 0;
    if (frequencyMHz <= protocol::Band1HighestMHz) return 1;
    return 2;
}

uint32_t FrequencyWord(float frequencyMHz)
{
    using namespace protocol;
    const double f = frequencyMHz;
    double quotient = 0;
    // For example, 100 MHz gives 900 x 2^26 / 50 = 0x48000000 and 400 MHz gives 400 x 2^27 / 50 =
    // 0x40000000. No accepted frequency exceeds 20 x 2^26, so the word fits 32 bits.
    switch (FrequencyBand(frequencyMHz)) {
        case 0:
            quotient = (Band0TopMHz - f) * WordTwoPow26 / WordDivisorMHz;
            break;
        case 1:
            quotient = f * (2.0 * WordTwoPow26) / WordDivisorMHz;
            break;
        default:
            quotient = f * WordTwoPow26 / WordDivisorMHz;
            break;
    }
    // A float keeps 24 significant bits, so at these sizes the word moves in steps of 64 or 128.
    const float held = static_cast<float>(quotient);
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<uint32_t>(std::nearbyint(static_cast<double>(held)));
}

FrequencyFrames FrequencyCommandFrames(float frequencyMHz)
{
    using namespace protocol;
    const uint32_t word = FrequencyWord(frequencyMHz);
    const std::array<uint8_t, 5> band{FrameStart, 3, FrequencyBandCode, FrequencyBand(frequencyMHz),
                                      FrameEnd};
    // The word goes high byte first: 100 MHz is sent as 01,06,46,48,00,00,00,04.
    const std::array<uint8_t, 8> wordFrame{FrameStart,
                                           6,
                                           FrequencyWordCode,
                                           static_cast<uint8_t>(word >> 24),
                                           static_cast<uint8_t>(word >> 16),
                                           static_cast<uint8_t>(word >> 8),
                                           static_cast<uint8_t>(word),
                                           FrameEnd};
    return {BytesToCommandString(band), BytesToCommandString(wordFrame), FrequencyApply};
}

}  // namespace tv82
