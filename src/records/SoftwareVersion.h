// The program's version, as the About box, the results files and the reports carry it.
#pragma once

namespace tv82 {

inline constexpr const char* SoftwareVersion = "1.29 1st December 2014";

}  // namespace tv82
