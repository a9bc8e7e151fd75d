// The report panel: the results graph's paint box with its trace and limit toggles
// and the legend swatches; shown in place of the setup panel.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "app/ui/MainWindow.h"
#include "display/ui/ImageBox.h"
#include "records/Colours.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {
// Check boxes and radio buttons of this panel carry their caption left of the box.
template <typename Box>
Box* CaptionLeft(Box* box)
{
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

// Those captioned with a channel's name (set at paint) keep the caption at their left
// edge, beside the channel's swatch: they are as wide as caption and box.
template <typename Box>
Box* ChannelCaptionLeft(Box* box)
{
    CaptionLeft(box)->setProperty("autoSize", true);
    box->setFixedHeight(box->height());
    box->adjustSize();
    return box;
}

constexpr int TraceRowY = 388;
constexpr int LimitRowY = 412;
constexpr int ChannelColumnX[4] = {16, 166, 316, 466};
constexpr uint32_t ChannelDesignColours[4] = {colour::Red, colour::Blue, colour::Fuchsia, colour::Teal};
}  // namespace

void TTV82Screen::buildReportPanel(QWidget* client)
{
    QFrame* report = kit::Panel(client, "Reportpanel", 108, 32, 860, 432);
    kit::Heading(report, nullptr, QStringLiteral("REPORT"), 9, 8);
    auto* paintBox = new ImageBox(report);
    paintBox->setObjectName(QStringLiteral("PaintBox1"));
    paintBox->setGeometry(4, 34, 852, 344);

    for (int channel = 0; channel < 4; ++channel) {
        const int x = ChannelColumnX[channel];
        const QByteArray swatch = "tracecolor" + QByteArray::number(channel + 1);
        const QByteArray box = "ANbox" + QByteArray::number(channel + 1);
        const QByteArray limits = "RadioButton" + QByteArray::number(channel + 1);
        const QString name = QStringLiteral("Channel ") + QChar('A' + channel);
        kit::RectangleLamp(report, swatch.constData(), ChannelDesignColours[channel], x, TraceRowY, 16, 16);
        ChannelCaptionLeft(kit::Check(report, box.constData(), name, x + 20, TraceRowY, 110, false));
        ChannelCaptionLeft(
            kit::Radio(report, limits.constData(), name + QStringLiteral(" Limits"), x, LimitRowY, 136, false));
    }
    kit::RectangleLamp(report, "shape31", colour::Olive, 602, TraceRowY, 16, 16);
    CaptionLeft(kit::Check(report, "CheckBox3", QStringLiteral("Pre Scan"), 628, TraceRowY, 84, false));
    CaptionLeft(kit::Check(report, "checkbox9", QStringLiteral("Set Point"), 748, TraceRowY, 80, true));
    kit::RectangleLamp(report, "Shape20", colour::Blue, 834, TraceRowY, 16, 16);
    CaptionLeft(kit::Radio(report, "RadioButton5", QStringLiteral("No Limit Display "), 602, LimitRowY, 130, true));
    CaptionLeft(kit::Check(report, "checkbox1", QStringLiteral("Stress Level"), 740, LimitRowY, 92, true));
    kit::RectangleLamp(report, "Shape21", colour::Red, 834, LimitRowY, 16, 16);
    report->hide();
}

}  // namespace tv82::ui
