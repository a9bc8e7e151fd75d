// Keeps an image in step with a picture that is redrawn often (the window's graph after
// every point, the bars after every reading): nothing is painted while the picture shows
// what the image already holds, only the new shapes while it holds what the image holds
// with shapes added at the end, and otherwise the picture's backdrop, kept painted apart
// once it has been painted twice, is copied under the rest instead of being painted again
// while it stays the same.
#pragma once

#include <QImage>

#include "display/Picture.h"

namespace tv82::render {

class PictureCanvas {
public:
    // Where the next picture is built; its storage is reused from one redraw to the next.
    Picture& next() { return next_; }

    // Brings `image` in step with next(). False, with the image left as it is, when it
    // already shows that picture: the image this canvas painted last, untouched since.
    bool Paint(QImage& image);

private:
    Picture next_;
    Picture shown_;
    QImage backdrop_;  // shown_'s backdrop on its background, once painted twice
    qint64 shownKey_ = 0;
    bool painted_ = false;
};

}  // namespace tv82::render
