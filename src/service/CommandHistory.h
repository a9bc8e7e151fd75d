// The engineering window's history of command strings sent with "Send I2C String".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tv82 {

inline constexpr size_t CommandHistoryLength = 20;

// Adds the text at the end unless it is empty or already there (exact comparison).
// Past 20 entries the second entry goes: the first one stays for good.
void AddToCommandHistory(std::vector<std::string>& history, const std::string& text);

}  // namespace tv82
