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
    void clear();
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace tv82::ui
