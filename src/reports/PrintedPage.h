// A printed page as plain records: its texts with their fonts and places, its rules,
// and the area the results graph is stretched into. The report builders lay pages out
// in the device pixels of a page frame; the render layer paints them on a printer, a
// PDF or an image. Texts are kept as the program keeps them (Windows-1252).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tv82 {

enum class Typeface {
    TimesNewRoman,
    CourierNew,
};

// A font sized either by its cell (ascent plus descent) in device pixels, or in points.
struct PageFont {
    Typeface face = Typeface::TimesNewRoman;
    int cellHeightPx = 0;
    int points = 0;

    static PageFont Cell(Typeface face, int heightPx) { return {face, heightPx, 0}; }
    static PageFont Points(Typeface face, int points) { return {face, 0, points}; }
    bool operator==(const PageFont&) const = default;
};

// Black text on a white ground; (x, y) is the top left of its cell.
struct PageText {
    int x = 0;
    int y = 0;
    std::string text;
    PageFont font;

    bool operator==(const PageText&) const = default;
};

// A horizontal rule, one device pixel thick.
struct PageRule {
    int x1 = 0;
    int x2 = 0;
    int y = 0;

    bool operator==(const PageRule&) const = default;
};

struct PageArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PageArea&) const = default;
};

struct PrintedPage {
    std::vector<PageRule> rules;
    std::optional<PageArea> graph;  // the whole results graph, stretched into this area
    std::vector<PageText> texts;
};

}  // namespace tv82
