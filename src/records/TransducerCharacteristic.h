// The transducer characteristic of the enhanced CDN in use: for each frequency, the
// CDN's DC feedback output at the four standard stress levels. Loaded from the CDN's
// data file; the enhanced test turns stress levels into feedback set points through
// it, and the information window plots it.
#pragma once

#include <array>
#include <cstdint>

namespace tv82 {

inline constexpr int TransducerLevelCount = 4;       // 3, 5.4, 10 and 18 V
inline constexpr int TransducerRowCapacity = 100;    // rows 1..100; row 0 stays zero

struct cdnstyle {
    std::array<float, TransducerLevelCount> outputVolts{};  // feedback output at 3, 5.4, 10, 18 V
    float frequencyMHz = 0;
};

struct TransducerCharacteristic {
    std::array<cdnstyle, TransducerRowCapacity + 1> rows{};  // loaded rows are 1..rowCount
    int32_t rowCount = 0;
};

}  // namespace tv82
