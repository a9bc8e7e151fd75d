// A paint box or image control: shows the last image it was given at its top left,
// the window's background around it, and nothing until it has one.
#pragma once

#include <QImage>
#include <QWidget>

namespace tv82::ui {

class ImageBox final : public QWidget {
    Q_OBJECT

public:
    explicit ImageBox(QWidget* parent);

    void setImage(QImage image);
    // Lets `paint` bring the image up to date in place (while the box alone holds it, no
    // copy is made); it says whether it changed anything, and only then is the box repainted.
    template <typename Paint>
    void updateImage(Paint paint)
    {
        if (paint(image_)) update();
    }
    void clear();
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace tv82::ui
