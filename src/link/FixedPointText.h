// Reals as fixed-point text with d decimals, right-aligned in at least w characters
// (the w:d form the operator's messages and read-outs use). Locale-free.
#pragma once

#include <string>

namespace tv82 {

std::string FixedPointText(double value, int width, int decimals);

}  // namespace tv82
