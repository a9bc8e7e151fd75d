#include "app/ui/SplashWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "app/MainScreen.h"
#include "app/ui/Emblem.h"
#include "app/ui/WidgetKit.h"
#include "ports/Colours.h"

namespace tv82::ui {

namespace {
constexpr int WidthPx = 972;
constexpr int HeightPx = 716;
const QRect PictureArea(336, 70, 300, 300);

QLabel* Centred(QWidget* parent, const QString& text, int y, int pixelSize, uint32_t colour)
{
    QLabel* label = kit::Field(parent, nullptr, text, 0, y, WidthPx, pixelSize * 2);
    kit::SetFont(label, pixelSize, true);
    kit::SetTextColour(label, colour);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
}  // namespace

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QString::fromLatin1(screen::Splash));
    setWindowTitle(QStringLiteral("Corvane Divirozoduv Ltd"));
    setFixedSize(WidthPx, HeightPx);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Centred(this, QStringLiteral("TALV-8-2"), 410, 64, colour::Purple);
    Centred(this, QStringLiteral("Corvane Divirozoduv Ltd"), 560, 19, colour::Navy);
    Centred(this, QStringLiteral("Please Wait"), 620, 19, colour::Navy);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintEmblem(painter, PictureArea);
}

}  // namespace tv82::ui
