// The texts of the page frame both printouts share: the heading above the print area
// and the line with the test title and the date.
#pragma once

#include <string>

#include "reports/PageFrame.h"
#include "reports/PrintedPage.h"

namespace tv82 {

namespace report {
inline constexpr const char* Heading = "CORVANE SYNTHESISER TALV-8-2";
inline constexpr const char* TitlePrefix = "TEST : ";
}  // namespace report

// The heading with its left edge at (X, T − round(30 × sy)).
void AddHeading(PrintedPage& page, const PageFrame& frame, const PageFont& font);

// "TEST : " and the title at (X, y0), the clock's text at (M, y0).
void AddTitleLine(PrintedPage& page, const PageFrame& frame, int y0, const std::string& title,
                  const std::string& clockText, const PageFont& font);

}  // namespace tv82
