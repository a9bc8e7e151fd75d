// A lamp: a small shape filled with its colour (0x00BBGGRR; the button-face marker
// shows the palette's button colour, i.e. off), outlined in black.
#pragma once

#include <QWidget>

#include <cstdint>

namespace tv82::ui {

class Lamp final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint colour READ colour WRITE setColour)

public:
    enum class Shape { Circle, Rectangle };

    Lamp(Shape shape, uint32_t colour, QWidget* parent);

    uint colour() const { return colour_; }
    void setColour(uint colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
    uint32_t colour_;
};

}  // namespace tv82::ui
