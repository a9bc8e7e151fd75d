// The numbered link and run errors and the text the error panel shows for each.
#pragma once

#include <cstdint>
#include <string>

namespace tv82 {

std::string LinkErrorMessage(uint8_t code);

}  // namespace tv82
