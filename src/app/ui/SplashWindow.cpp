/*
 * Builds a fixed-size start-up window and paints its frame, caption bar and emblem by hand. The
 * constructor sizes and centres the window and adds the three text lines as child labels;
 * paintEvent fills in what lies behind them. Both place things through clientArea and the same
 * pixel constants, so a changed border or caption height moves labels and painting together.
 */
#include "app/ui/SplashWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "app/MainScreen.h"
#include "app/ui/Emblem.h"
#include "records/Colours.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {
constexpr int ClientWidthPx = 972;
constexpr int ClientHeightPx = 716;
constexpr int BorderPx = 2;
constexpr int CaptionHeightPx = 22;
constexpr int CaptionTextIndentPx = 8;
// Centred across the client width: 336 + 300 + 336 = 972.
const QRect PictureArea(336, 70, 300, 300);  // in the client area
const QString Caption = QStringLiteral("Corvane Divirozoduv Ltd");

QLabel* Centred(QWidget* parent, const QPoint& client, const QString& text, int y, int pixelSize,
                uint32_t colour)
{
    // The label spans the whole client width, so centring the text in it centres it in the window.
    // The box is twice the font size high, and y is its top: 64 pixels at y 410 takes 410 to 538.
    QLabel* label =
        kit::Field(parent, nullptr, text, client.x(), client.y() + y, ClientWidthPx, pixelSize * 2);
    kit::SetFont(label, pixelSize, true);
    kit::SetTextColour(label, colour);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
}  // namespace

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QString::fromLatin1(screen::Splash));
    setWindowTitle(Caption);
    // The outer size adds the border on both sides and the caption once: 976 x 742.
    setFixedSize(ClientWidthPx + 2 * BorderPx, ClientHeightPx + CaptionHeightPx + 2 * BorderPx);

    const QPoint client = clientArea().topLeft();
    Centred(this, client, QStringLiteral("TALV-8-2"), 410, 64, colour::Purple);
    Centred(this, client, Caption, 560, 19, colour::Navy);
    Centred(this, client, QStringLiteral("Please Wait"), 620, 19, colour::Navy);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available area leaves out panels and docks where the platform reports them. With no
        // primary screen the position is left to the window system.
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

QRect SplashWindow::clientArea() const
{
    return QRect(BorderPx, BorderPx + CaptionHeightPx, ClientWidthPx, ClientHeightPx);
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Dark covers everything first; the caption and client fills then leave just the two-pixel
    // border showing.
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QRect caption(BorderPx, BorderPx, ClientWidthPx, CaptionHeightPx);
    // The active colours are asked for by name, so the caption looks the same whether or not the
    // splash has the focus.
    painter.fillRect(caption, palette().color(QPalette::Active, QPalette::Highlight));
    QFont captionFont = font();
    captionFont.setPixelSize(13);
    captionFont.setBold(true);
    painter.setFont(captionFont);
    painter.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
    painter.drawText(caption.adjusted(CaptionTextIndentPx, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     Caption);
    painter.fillRect(clientArea(), Qt::white);
    // PictureArea counts from the client corner (2, 24), so the emblem's top left lands at (338,
    // 94) in the window.
    PaintEmblem(painter, PictureArea.translated(clientArea().topLeft()));
}

}  // namespace tv82::ui
