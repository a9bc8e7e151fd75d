#include "link/FixedPointText.h"

#include <charconv>
#include <cmath>

namespace tv82 {

std::string FixedPointText(double value, int width, int decimals)
{
    if (value == 0) value = 0;  // no "-0.0"
    std::string text;
    if (std::isnan(value)) {
        text = "NAN";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-INF" : "INF";
    } else {
        // Room for the largest double in fixed form and the decimals asked for.
        char buffer[400 + 64];
        const int places = decimals < 0 ? 0 : (decimals > 64 ? 64 : decimals);
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
        text.assign(buffer, result.ptr);
    }
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

}  // namespace tv82
