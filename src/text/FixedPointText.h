// Reals as fixed-point text with d decimals, right-aligned in at least w characters
// (the w:d form the operator's messages and read-outs use). Locale-free.
#pragma once

#include <string>

namespace tv82 {

std::string FixedPointText(double value, int width, int decimals);
// The same appended to `out`: files of thousands of rows build each row in one string.
void AppendFixedPointText(std::string& out, double value, int width, int decimals);

}  // namespace tv82
