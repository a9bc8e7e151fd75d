// A drawing as a list of shapes in painting order, with the pixel rules of the
// program's bitmaps. The display builds its pictures from the records it shows; the
// render layer paints them into images. Colours are 0x00BBGGRR; colour::ButtonFace
// stands for the system's button face.
//
// Pixel rules:
// - a line of width 1 covers the pixels from its start up to, not including, its end;
//   a dotted line of width 1 covers every other one of those, from the start;
// - a wider line covers its start, its end and every pixel between, each widened
//   across the line to `width` pixels (rows y - width/2 .. for a flat line);
// - a box covers [left, right) x [top, bottom), its outermost pixels in the pen colour
//   and the rest in the fill colour (all in the pen colour without a fill);
// - a rounded box is a box whose corners are quarter ellipses of the given size;
// - a text's cell (as wide as the text and as high as its font) has its top left at
//   (x, y), or with a centred anchor its top centre, moved inside the picture where it
//   would cross an edge; it is filled with the background colour first, when it has one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tv82 {

struct PictureLine {
    int x1, y1, x2, y2;
    uint32_t colour;
    int width = 1;
    bool dotted = false;

    bool operator==(const PictureLine&) const = default;
};

struct PictureBox {
    int left, top, right, bottom;
    uint32_t pen;
    std::optional<uint32_t> fill;
    int cornerWidth = 0;  // with both corner sizes above 0, a rounded box
    int cornerHeight = 0;

    bool operator==(const PictureBox&) const = default;
};

enum class TextFace {
    GraphLabel,    // the results graph's axis labels
    MonitorLabel,  // the monitor bars' texts: Arial, 10 point
};

enum class TextAnchor {
    Left,    // (x, y) is the cell's top left
    Centre,  // (x, y) is the middle of the cell's top edge
};

struct PictureText {
    int x, y;
    std::string text;
    TextFace face;
    uint32_t colour;
    std::optional<uint32_t> background;
    TextAnchor anchor = TextAnchor::Left;

    bool operator==(const PictureText&) const = default;
};

using PictureShape = std::variant<PictureLine, PictureBox, PictureText>;

struct Picture {
    int width = 0;
    int height = 0;
    uint32_t background = 0x00FFFFFF;  // a new bitmap's colour
    std::vector<PictureShape> shapes;
    // The first shapes, which change seldom (a frame, a grid, labels): a painter may keep
    // them painted and paint only the rest over them while these stay the same.
    size_t backdropShapes = 0;

    void line(int x1, int y1, int x2, int y2, uint32_t colour, int width = 1)
    {
        // Filled in place: thousands of trace segments go through here on every redraw.
        auto& line = std::get<PictureLine>(shapes.emplace_back(std::in_place_type<PictureLine>));
        line = {x1, y1, x2, y2, colour, width, false};
    }
    void dottedLine(int x1, int y1, int x2, int y2, uint32_t colour)
    {
        shapes.emplace_back(PictureLine{x1, y1, x2, y2, colour, 1, true});
    }
    void box(int left, int top, int right, int bottom, uint32_t pen, std::optional<uint32_t> fill)
    {
        shapes.emplace_back(PictureBox{left, top, right, bottom, pen, fill});
    }
    void text(int x, int y, std::string text, TextFace face, uint32_t colour,
              std::optional<uint32_t> background, TextAnchor anchor = TextAnchor::Left)
    {
        shapes.emplace_back(PictureText{x, y, std::move(text), face, colour, background, anchor});
    }
};

}  // namespace tv82
