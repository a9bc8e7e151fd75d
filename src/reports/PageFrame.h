// The frame both printouts share: the page divided into 660 units across and 1000
// down, the centred 600-unit print area, and the left edges of the text columns, all
// in the device pixels of the page being printed.
#pragma once

#include <cstdint>

namespace tv82 {

struct PageFrame {
    int pageWidth = 0;  // the printable page, device pixels
    int pageHeight = 0;
    float sx = 0;    // pixels per unit across
    float sy = 0;    // pixels per unit down
    int L = 0;       // left edge of the print area
    uint16_t T = 0;  // top of the print area
    int X = 0;       // left edge of every text line
    int M = 0;       // left edge of the right-hand text column

    // round(units × sx) and round(units × sy), halves to even.
    int across(double units) const;
    int down(double units) const;
};

PageFrame ComputePageFrame(int pageWidthPx, int pageHeightPx);

}  // namespace tv82
