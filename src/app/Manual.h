// The operator's manual: one HTML page shipped with the program and shown in a window of
// its own by Help > Contents, so it reads the same with or without a network.
#pragma once

#include <filesystem>

namespace tv82::manual {

inline constexpr const char* Window = "Manualform";
inline constexpr const char* Caption = "TALV-8-2 Operator's Manual";

// Where the manual lies, from the folder of the program: share/tv82/manual/ beside its
// bin/ folder, as the package installs it and as the build lays it out.
std::filesystem::path FindManual(const std::filesystem::path& executableDir);

}  // namespace tv82::manual
