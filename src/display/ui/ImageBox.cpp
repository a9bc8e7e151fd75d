#include "display/ui/ImageBox.h"

#include <QPaintEvent>
#include <QPainter>

namespace tv82::ui {

ImageBox::ImageBox(QWidget* parent) : QWidget(parent)
{
    // It paints every pixel itself: what lies under it is never painted for it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageBox::setImage(QImage image)
{
    image_ = std::move(image);
    update();
}

void ImageBox::clear()
{
    image_ = QImage();
    update();
}

void ImageBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion around = event->region() - QRegion(image_.rect());
    for (const QRect& part : around) painter.fillRect(part, palette().color(QPalette::Window));
    if (!image_.isNull()) painter.drawImage(QPoint(0, 0), image_);
}

}  // namespace tv82::ui
