/*
 * Appends the texts both printouts share to a page record: the heading 30 units above the print
 * area's top, and the title line at whatever height the caller works out.
 */
#include "reports/FrameTexts.h"

namespace tv82 {

void AddHeading(PrintedPage& page, const PageFrame& frame, const PageFont& font)
{
    page.texts.push_back({frame.X, frame.T - frame.down(30), report::Heading, font});
}

void AddTitleLine(PrintedPage& page, const PageFrame& frame, int y0, const std::string& title,
                  const std::string& clockText, const PageFont& font)
{
    page.texts.push_back({frame.X, y0, report::TitlePrefix + title, font});
    page.texts.push_back({frame.M, y0, clockText, font});
}

}  // namespace tv82
