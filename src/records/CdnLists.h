// The two lists of the CDN library: standard CDNs (described only) and the enhanced
// CDNs installed during this run of the program.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tv82 {

struct filetype {
    std::string name;
    std::string serial;
    float minimumFrequencyMHz = 0;  // standard list only
    float maximumFrequencyMHz = 0;  // standard list only
};

inline constexpr int CdnListCapacity = 20;

struct CdnList {
    std::array<filetype, CdnListCapacity + 1> slots{};  // slots 1..20; filled ones are 1..count
    int32_t count = 0;
};

}  // namespace tv82
