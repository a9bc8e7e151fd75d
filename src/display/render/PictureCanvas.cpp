#include "display/render/PictureCanvas.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "display/render/PicturePainter.h"

namespace tv82::render {

namespace {

size_t BackdropOf(const Picture& picture) { return std::min(picture.backdropShapes, picture.shapes.size()); }

bool SameBackdrop(const Picture& a, const Picture& b)
{
    const size_t shapes = BackdropOf(a);
    return a.width == b.width && a.height == b.height && a.background == b.background && shapes == BackdropOf(b) &&
           std::equal(a.shapes.begin(), a.shapes.begin() + static_cast<std::ptrdiff_t>(shapes), b.shapes.begin());
}

}  // namespace

bool PictureCanvas::Paint(QImage& image)
{
    const bool holdsShown = painted_ && image.cacheKey() == shownKey_;
    const bool sameBackdrop = painted_ && SameBackdrop(next_, shown_);
    const size_t shown = shown_.shapes.size();
    // Compared from the end: a point that changed is mostly the last, whose shapes end the list.
    if (holdsShown && sameBackdrop && next_.shapes.size() >= shown &&
        std::equal(shown_.shapes.rbegin(), shown_.shapes.rend(),
                   next_.shapes.rbegin() + static_cast<std::ptrdiff_t>(next_.shapes.size() - shown))) {
        if (next_.shapes.size() == shown) return false;
        PaintShapes(image, next_, shown, next_.shapes.size());
    } else {
        // The backdrop is kept apart from its second painting on: a picture painted once
        // (a window that sits idle), or whose backdrop changes every time, keeps no copy.
        if (!sameBackdrop) {
            backdrop_ = QImage();
        } else if (backdrop_.isNull()) {
            Picture blank;
            blank.width = next_.width;
            blank.height = next_.height;
            blank.background = next_.background;
            backdrop_ = RenderPicture(blank);
            PaintShapes(backdrop_, next_, 0, BackdropOf(next_));
        }
        if (backdrop_.isNull()) {
            image = RenderPicture(next_);
        } else {
            if (image.size() != backdrop_.size() || image.format() != backdrop_.format())
                image = QImage(backdrop_.size(), backdrop_.format());
            // Both images are of one size and format, so of one row length.
            std::memcpy(image.bits(), backdrop_.constBits(), static_cast<size_t>(backdrop_.sizeInBytes()));
            PaintShapes(image, next_, BackdropOf(next_), next_.shapes.size());
        }
    }
    std::swap(next_, shown_);
    shownKey_ = image.cacheKey();
    painted_ = true;
    return true;
}

}  // namespace tv82::render
