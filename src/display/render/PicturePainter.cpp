/*
 * Paints a Picture's shapes into a 32-bit image, in list order, so later shapes cover earlier
 * ones. Raster writes lines and square-cornered boxes straight into pixel memory, while texts and
 * rounded boxes need a QPainter; Painter holds both and switches as the shapes alternate.
 * RenderPicture makes and fills a new image, then hands it to PaintPicture, which draws over
 * whatever an image holds.
 */
#include "display/render/PicturePainter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "records/Colours.h"
#include "text/Windows1252.h"

namespace tv82::render {

namespace {

// The button face of a system with no palette to ask.
constexpr QRgb FallbackButtonFace = 0xFFF0F0F0;

// Red is in the low byte: 0x000080FF has red 0xFF, green 0x80 and blue 0, and becomes 0xFFFF8000.
// The button-face marker is tested first, as unpacking would turn it into an ordinary colour.
QRgb ToRgb(uint32_t colour)
{
    if (colour == colour::ButtonFace) {
        if (qGuiApp != nullptr) return QGuiApplication::palette().color(QPalette::Button).rgb();
        return FallbackButtonFace;
    }
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// The pixels of an RGB32 image, clipped to its edges.
class Raster {
public:
    // bits() detaches a shared image, so the pointer is to this image's own pixels and holds only
    // until the image is reassigned or detached again. The stride counts pixels, not bytes,
    // because Row adds it to a QRgb pointer.
    explicit Raster(QImage& image)
        : bits_(reinterpret_cast<QRgb*>(image.bits())),
          stride_(image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))),
          width_(image.width()),
          height_(image.height())
    {
    }

    // Every pixel of [left, right) x [top, bottom) that lies in the image: the first
    // row pixel by pixel, the others copied from it.
    void Fill(int left, int top, int right, int bottom, QRgb rgb)
    {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, width_);
        bottom = std::min(bottom, height_);
        // Rectangles left empty or inverted by the clipping end here, before the width becomes an
        // unsigned size. Box relies on this for the interior of a box one or two pixels wide.
        if (left >= right || top >= bottom) return;
        QRgb* first = Row(top) + left;
        std::fill(first, first + (right - left), rgb);
        const size_t bytes = static_cast<size_t>(right - left) * sizeof(QRgb);
        for (int y = top + 1; y < bottom; ++y) std::memcpy(Row(y) + left, first, bytes);
    }

    void Line(const PictureLine& line, QRgb rgb)
    {
        const int width = std::max(line.width, 1);
        if (width == 1) {
            ThinLine(line, rgb);
        } else {
            WideLine(line, width, rgb);
        }
    }

    void Box(const PictureBox& box, QRgb pen, std::optional<QRgb> fill)
    {
        // Corners may come in any order. Right and bottom are left out: a box from 10 to 14 covers
        // 10 to 13, with 11 and 12 as its interior.
        const int left = std::min(box.left, box.right);
        const int right = std::max(box.left, box.right);
        const int top = std::min(box.top, box.bottom);
        const int bottom = std::max(box.top, box.bottom);
        if (left == right || top == bottom) return;
        if (fill) {
            Fill(left, top, right, bottom, pen);
            Fill(left + 1, top + 1, right - 1, bottom - 1, *fill);
            return;
        }
        Fill(left, top, right, top + 1, pen);
        Fill(left, bottom - 1, right, bottom, pen);
        Fill(left, top, left + 1, bottom, pen);
        Fill(right - 1, top, right, bottom, pen);
    }

private:
    QRgb* Row(int y) { return bits_ + static_cast<qsizetype>(y) * stride_; }

    void Plot(int x, int y, QRgb rgb)
    {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) Row(y)[x] = rgb;
    }

    // From the start up to, not including, the end; dotted: every other one of those.
    void ThinLine(const PictureLine& line, QRgb rgb)
    {
        if (line.y1 == line.y2 && !line.dotted) {
            if (line.x1 == line.x2) return;
            // The end pixel is left out in either direction: 5 to 9 fills 5 to 8, and 9 to 5 fills
            // 6 to 9.
            const int last = line.x2 > line.x1 ? line.x2 - 1 : line.x2 + 1;
            Fill(std::min(line.x1, last), line.y1, std::max(line.x1, last) + 1, line.y1 + 1, rgb);
            return;
        }
        // Pixels outside the image are counted too, so clipping does not shift the dots.
        int index = 0;
        Walk(line, [&](int x, int y, bool last) {
            if (!last && (!line.dotted || index % 2 == 0)) Plot(x, y, rgb);
            ++index;
        });
    }

    // Every pixel from start to end, widened across the line.
    void WideLine(const PictureLine& line, int width, QRgb rgb)
    {
        // Width 3 puts one pixel on each side of the line; an even width leans up or left, so
        // width 2 at y 10 covers 9 and 10.
        const int before = width / 2;
        if (line.y1 == line.y2) {
            Fill(std::min(line.x1, line.x2), line.y1 - before, std::max(line.x1, line.x2) + 1,
                 line.y1 - before + width, rgb);
            return;
        }
        if (line.x1 == line.x2) {
            Fill(line.x1 - before, std::min(line.y1, line.y2), line.x1 - before + width,
                 std::max(line.y1, line.y2) + 1, rgb);
            return;
        }
        const bool flat = std::abs(line.x2 - line.x1) >= std::abs(line.y2 - line.y1);
        Walk(line, [&](int x, int y, bool) {
            if (flat) {
                for (int i = 0; i < width; ++i) Plot(x, y - before + i, rgb);
            } else {
                for (int i = 0; i < width; ++i) Plot(x - before + i, y, rgb);
            }
        });
    }

    // Bresenham's walk from (x1, y1) to (x2, y2), both included; `last` marks the end.
    template <typename Visit>
    static void Walk(const PictureLine& line, Visit visit)
    {
        int x = line.x1;
        int y = line.y1;
        const int dx = std::abs(line.x2 - line.x1);
        const int dy = -std::abs(line.y2 - line.y1);
        const int sx = line.x1 < line.x2 ? 1 : -1;
        const int sy = line.y1 < line.y2 ? 1 : -1;
        // From (0, 0) to (3, 1), dx is 3, dy is -1 and the error starts at 2; the walk visits (0,
        // 0), (1, 0), (2, 1) and (3, 1).
        int error = dx + dy;
        for (;;) {
            const bool last = x == line.x2 && y == line.y2;
            visit(x, y, last);
            if (last) return;
            // Taken once before either test, so both judge the same error and one pass may step in
            // x and y together.
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    }

    QRgb* bits_;
    qsizetype stride_;
    int width_;
    int height_;
};

class Painter {
public:
    explicit Painter(QImage& image) : image_(image) {}

    void Paint(const Picture& picture)
    {
        for (const PictureShape& shape : picture.shapes) std::visit([this](const auto& s) { Draw(s); }, shape);
    }

private:
    void Draw(const PictureLine& line) { RasterOf().Line(line, ToRgb(line.colour)); }

    void Draw(const PictureBox& box)
    {
        if (box.cornerWidth > 0 && box.cornerHeight > 0) {
            RoundBox(box);
            return;
        }
        std::optional<QRgb> fill;
        if (box.fill) fill = ToRgb(*box.fill);
        RasterOf().Box(box, ToRgb(box.pen), fill);
    }

    void Draw(const PictureText& text)
    {
        QPainter& painter = PainterOf();
        const QFont font = FontOf(text.face);
        const QFontMetrics metrics(font);
        const QString shown = QString::fromStdString(Windows1252ToUtf8(text.text));
        const int width = metrics.horizontalAdvance(shown);
        int left = text.x;
        // Centred text is kept inside the image: 30 pixels wide at x 95 in an image 100 wide, it
        // would start at 80 and is held at 70. Text wider than the image starts at 0.
        if (text.anchor == TextAnchor::Centre)
            left = std::clamp(text.x - width / 2, 0, std::max(image_.width() - width, 0));
        if (text.background)
            painter.fillRect(QRect(left, text.y, width, metrics.height()), QColor(ToRgb(*text.background)));
        painter.setFont(font);
        painter.setPen(QColor(ToRgb(text.colour)));
        // drawText takes the baseline, so adding the ascent makes text.y the top of the text.
        painter.drawText(QPoint(left, text.y + metrics.ascent()), shown);
    }

    void RoundBox(const PictureBox& box)
    {
        QPainter& painter = PainterOf();
        painter.setPen(QPen(QColor(ToRgb(box.pen)), 1));
        painter.setBrush(box.fill ? QBrush(QColor(ToRgb(*box.fill))) : QBrush(Qt::NoBrush));
        // An aliased outline one pixel wide covers its rectangle's right and bottom edges
        // as well: one pixel less each way keeps it inside [left, right) x [top, bottom).
        const QRect area(QPoint(box.left, box.top), QPoint(box.right - 2, box.bottom - 2));
        // The box gives the corner ellipse's full width and height, but the call takes radii.
        painter.drawRoundedRect(area, box.cornerWidth / 2.0, box.cornerHeight / 2.0);
    }

    // Pixels are set directly only while no painter holds the image.
    Raster& RasterOf()
    {
        // Destroying the painter ends its work on the image. The raster goes too, so that its
        // pixel pointer is fetched again afterwards.
        if (painter_) {
            painter_.reset();
            raster_.reset();
        }
        if (!raster_) raster_.emplace(image_);
        return *raster_;
    }

    QPainter& PainterOf()
    {
        if (!painter_) painter_.emplace(&image_);
        return *painter_;
    }

    QImage& image_;
    std::optional<QPainter> painter_;
    std::optional<Raster> raster_;
};

}  // namespace

QFont FontOf(TextFace face)
{
    QFont font(QStringLiteral("Arial"));
    // The monitor's 10 point text at the 96 dots per inch its pixels were laid out for.
    font.setPixelSize(face == TextFace::MonitorLabel ? 13 : 11);
    return font;
}

QColor ToColour(uint32_t colour) { return QColor(ToRgb(colour)); }

QImage RenderPicture(const Picture& picture)
{
    // At least one pixel each way, so that an empty picture still gives an image that can be
    // painted. Its memory is uninitialised until the fill.
    QImage image(std::max(picture.width, 1), std::max(picture.height, 1), QImage::Format_RGB32);
    Raster(image).Fill(0, 0, image.width(), image.height(), ToRgb(picture.background));
    PaintPicture(image, picture);
    return image;
}

// The temporary Painter dies with this statement, which ends any open QPainter before the caller
// uses the image.
void PaintPicture(QImage& image, const Picture& picture) { Painter(image).Paint(picture); }

}  // namespace tv82::render
