// Pixels of the drawn bitmaps: the pictures' pixel rules, the graph's mapping at the
// edges of the range, the rule that a segment needs x to advance, the limit lines and
// the single-frequency strip; the bars' zones, peak marks and "OFF".
#include <QGuiApplication>
#include <QtTest>

#include <cmath>

#include "core/display/GraphFixture.h"
#include "display/GraphGeometry.h"
#include "display/MonitorPicture.h"
#include "display/render/DisplayImages.h"
#include "display/render/PicturePainter.h"

using namespace tv82;
using namespace tv82::test;

namespace {

QRgb Rgb(uint32_t colour) { return render::ToColour(colour).rgb(); }

// The pixels of the column x from row `from` to row `to` (both included) in this colour.
int CountInColumn(const QImage& image, int x, int from, int to, uint32_t colour)
{
    int count = 0;
    for (int y = from; y <= to; ++y) count += image.pixel(x, y) == Rgb(colour) ? 1 : 0;
    return count;
}

}  // namespace

class DisplayImagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void picturesKeepTheirPixelRules()
    {
        Picture picture;
        picture.width = 40;
        picture.height = 40;
        picture.line(2, 2, 6, 2, 0x0000FF);            // width 1: 2..5
        picture.dottedLine(2, 4, 9, 4, 0x00FF00);      // 2, 4, 6, 8
        picture.line(2, 8, 6, 8, 0xFF0000, 2);         // rows 7 and 8, columns 2..6
        picture.line(20, 2, 20, 6, 0x0000FF, 5);       // columns 18..22, rows 2..6
        picture.box(10, 10, 15, 14, 0x000000, 0x00FFFF);  // [10,15) x [10,14)
        picture.box(20, 20, 23, 23, 0x0000FF, std::nullopt);
        const QImage image = render::RenderPicture(picture);
        QCOMPARE(image.size(), QSize(40, 40));
        const QRgb white = qRgb(255, 255, 255);

        for (int x = 2; x <= 5; ++x) QCOMPARE(image.pixel(x, 2), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(6, 2), white);
        for (int x = 2; x <= 9; ++x) QCOMPARE(image.pixel(x, 4), x % 2 == 0 && x < 9 ? qRgb(0, 255, 0) : white);
        for (int y : {7, 8}) {
            QCOMPARE(image.pixel(2, y), qRgb(0, 0, 255));
            QCOMPARE(image.pixel(6, y), qRgb(0, 0, 255));
        }
        QCOMPARE(image.pixel(4, 9), white);
        QCOMPARE(image.pixel(18, 4), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(22, 6), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(23, 4), white);
        QCOMPARE(image.pixel(10, 10), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(14, 13), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(12, 12), qRgb(255, 255, 0));
        QCOMPARE(image.pixel(15, 12), white);
        QCOMPARE(image.pixel(21, 21), white);  // an outline alone
        QCOMPARE(image.pixel(22, 21), qRgb(255, 0, 0));
    }

    void wideSegmentsNearAndAcrossTheEdgesKeepTheirPixels()
    {
        Picture picture;
        picture.width = 20;
        picture.height = 10;
        picture.line(5, 5, 8, 7, 0x0000FF, 2);    // flat: rows y-1 and y at each column
        picture.line(14, 2, 15, 6, 0x0000FF, 2);  // steep: columns x-1 and x at each row
        picture.line(18, 0, 21, 2, 0x0000FF, 2);  // across the top right corner
        const QImage image = render::RenderPicture(picture);
        const QRgb red = qRgb(255, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        for (const QPoint p : {QPoint(5, 4), QPoint(5, 5), QPoint(8, 6), QPoint(8, 7), QPoint(13, 2), QPoint(14, 2),
                               QPoint(14, 6), QPoint(15, 6), QPoint(18, 0), QPoint(19, 0)})
            QCOMPARE(image.pixel(p), red);
        for (const QPoint p : {QPoint(5, 6), QPoint(4, 5), QPoint(9, 7), QPoint(12, 2), QPoint(16, 6)})
            QCOMPARE(image.pixel(p), white);
    }

    // The window's graph is painted in place through a canvas: after any change it holds
    // what a fresh render shows, and with nothing moved it is left as it is.
    void aCanvasShowsWhatAFreshRenderShowsAndLeavesAnUnchangedGraphAlone()
    {
        GraphFixture graph;
        graph.setup.startfreq = 0.2f;
        graph.setup.endfreq = 200.0f;
        graph.toggles.channelTraces = {true, true, false, true};
        graph.toggles.limitChannel = 0;
        graph.channels[0].highThreshold = 6.0f;
        for (int n = 1; n <= 400; ++n) {
            graph.Record(n, 0.2f * std::pow(1000.0f, static_cast<float>(n - 1) / 399.0f),
                         5.0f + static_cast<float>(n % 9));
            graph.sweep[n].channelMax = {1.0f, static_cast<float>(n % 4), 3.0f, 4.0f};
        }
        graph.currentPoint = 300;
        render::GraphCanvas canvas;
        QImage image;
        auto step = [&](const char* what, bool painted) {
            const qint64 before = image.cacheKey();
            QCOMPARE(render::RedrawGraph(graph.Inputs(), canvas, image), painted);
            if (!painted) QCOMPARE(image.cacheKey(), before);
            QVERIFY2(image == render::RenderGraph(graph.Inputs()), what);
        };
        step("the first redraw", true);
        step("nothing moved", false);
        graph.currentPoint = 301;
        step("a point added", true);
        graph.sweep[301].recordedLevelVolts = 2.0f;
        step("the last point changed", true);
        graph.sweep[20].channelMax[3] = 9.0f;
        step("an early point changed", true);
        graph.currentPoint = 250;
        step("points taken away", true);
        graph.maxlevel = 30.0f;
        step("another scale", true);
        graph.settings.PlotRange = graph::SweepRange;
        step("another range", true);
        step("nothing moved again", false);
        image.fill(Qt::black);  // the image changed behind the canvas's back
        step("the image was painted over", true);
        image = QImage();
        step("the image was dropped", true);
    }

    void theGraphMapsTheRangeEdgesAndKeepsOutsideFrequenciesOnThem()
    {
        GraphFixture graph;
        graph.toggles.setPoint = false;
        graph.Record(1, 0.1f, 5.0f);
        graph.Record(2, 1.0f, 5.0f);
        graph.Record(3, 500.0f, 5.0f);  // beyond the range: on its right edge
        graph.currentPoint = 3;
        const QImage image = render::RenderGraph(graph.Inputs());
        QCOMPARE(image.size(), QSize(848, 350));
        QCOMPARE(image.pixel(1, 1), Rgb(GridColour));
        QCOMPARE(image.pixel(2, 2), Rgb(BorderColour));
        QCOMPARE(image.pixel(32, 4), Rgb(GridColour));
        QCOMPARE(image.pixel(400, 200), qRgb(255, 255, 255));

        const int y = graph::LevelToY(5.0f, 20.0f);
        QCOMPARE(y, 229);
        for (int x : {32, 267, 500, 832}) QCOMPARE(CountInColumn(image, x, y - 1, y, AchievedColour), 2);
        QCOMPARE(image.pixel(833, y), Rgb(BorderColour));
        QCOMPARE(CountInColumn(image, 400, 0, 349, AchievedColour), 2);  // one trace, two pixels wide
    }

    void aSetPointLineStartsOnThePixelNearestItsFrequency()
    {
        GraphFixture graph;
        graph.setup.startfreq = 18.833f;  // 567.49997 px: not one pixel to the right
        graph.setup.endfreq = 100.0f;
        graph.setup.setpoint = 9.0f;  // off the grid's rows
        const QImage image = render::RenderGraph(graph.Inputs());
        const int y = graph::LevelToY(9.0f, 20.0f);
        QCOMPARE(image.pixel(567, y), Rgb(SetPointColour));
        QCOMPARE(image.pixel(566, y), qRgb(255, 255, 255));
    }

    void aSegmentWhoseXDoesNotAdvanceIsNotDrawn()
    {
        GraphFixture graph;
        graph.toggles.setPoint = false;
        graph.Record(1, 10.0f, 2.0f);
        graph.Record(2, 10.0f, 18.0f);
        graph.Record(3, 20.0f, 18.0f);
        graph.currentPoint = 3;
        const QImage image = render::RenderGraph(graph.Inputs());
        const int x = graph::FreqToX(10.0f, 0);
        // Nothing rises at 10 MHz from 2 V to 18 V; the trace starts at 18 V there.
        QCOMPARE(CountInColumn(image, x, graph::LevelToY(16.0f, 20.0f), graph::LevelToY(2.0f, 20.0f),
                               AchievedColour),
                 0);
        QCOMPARE(CountInColumn(image, x + 10, 0, 349, AchievedColour), 2);
        QCOMPARE(CountInColumn(image, x - 10, 0, 349, AchievedColour), 0);
    }

    void limitLinesCrossThePlotAtTheChosenChannelsLimits()
    {
        GraphFixture graph;
        graph.toggles.setPoint = false;
        graph.channels[3].lowThreshold = 2.0f;
        graph.channels[3].highThreshold = 8.0f;
        graph.toggles.limitChannel = 3;
        const QImage image = render::RenderGraph(graph.Inputs());
        for (int x : {32, 432, 832}) {
            QCOMPARE(CountInColumn(image, x, 0, 349, LimitColour), 4);
            QCOMPARE(image.pixel(x, graph::LevelToY(2.0f, 20.0f)), Rgb(LimitColour));
            QCOMPARE(image.pixel(x, graph::LevelToY(8.0f, 20.0f) - 1), Rgb(LimitColour));
        }
        graph.toggles.limitChannel = -1;
        QCOMPARE(CountInColumn(render::RenderGraph(graph.Inputs()), 432, 0, 349, LimitColour), 0);
    }

    void theSingleFrequencyStripShowsEachSamplesVerdict()
    {
        GraphFixture graph;
        graph.setup.testmode = testmode::Single;
        for (int n = 1; n <= 5; ++n) graph.Sample(n, 10.0f, n == 3);
        graph.currentPoint = 6;  // still levelling: nothing measured yet
        const QImage image = render::RenderGraph(graph.Inputs());
        // Sample n's verdict is the column n + 31, rows 322..325.
        QCOMPARE(CountInColumn(image, 3 + 31, 322, 325, colour::Black), 4);
        QCOMPARE(image.pixel(3 + 31, 326), Rgb(BorderColour));
        for (int n : {1, 2, 4, 5}) QCOMPARE(CountInColumn(image, n + 31, 322, 325, BorderColour), 4);
        QCOMPARE(image.pixel(34, graph::LevelToY(10.0f, 20.0f)), Rgb(AchievedColour));
    }

    void aStaircaseEndingInAFaultShowsItsLastLevelAndThatFault()
    {
        GraphFixture graph;
        graph.setup.testmode = testmode::Single;
        graph.Sample(1, 2.0f);
        graph.Sample(2, 4.0f);
        graph.Sample(3, 6.0f, true);
        graph.currentPoint = 3;  // the run ends standing on its last record
        const QImage image = render::RenderGraph(graph.Inputs());
        QCOMPARE(CountInColumn(image, 34, 322, 325, colour::Black), 4);
        // The rise to the last level reaches it, in the columns of samples 2 and 3.
        QVERIFY(CountInColumn(image, 35, graph::LevelToY(6.0f, 20.0f), graph::LevelToY(5.0f, 20.0f),
                              AchievedColour) > 0);

        // In the Sweep range each level spans its third of the plot, its verdict under it.
        graph.settings.PlotRange = graph::SweepRange;
        const QImage steps = render::RenderGraph(graph.Inputs());
        for (int x : {40, 290, 310, 555, 575, 825}) {
            const float volts = x < 299 ? 2.0f : x < 565 ? 4.0f : 6.0f;
            QCOMPARE(CountInColumn(steps, x, 4, 304, AchievedColour), 2);
            QCOMPARE(steps.pixel(x, graph::LevelToY(volts, 20.0f)), Rgb(AchievedColour));
            QCOMPARE(CountInColumn(steps, x, 312, 315, colour::Black), volts == 6.0f ? 4 : 0);
        }
    }

    void sweepLabelsAreCentredUnderTheirTicksAndStayInside()
    {
        GraphFixture graph;
        graph.settings.PlotRange = graph::SweepRange;
        graph.setup.startfreq = 100.0f;
        graph.setup.endfreq = 110.0f;
        const QImage image = render::RenderGraph(graph.Inputs());
        // The ink of "105" lies on both sides of its tick at 442; "110" stays inside the border.
        auto inked = [&image](int from, int to) {
            int count = 0;
            for (int x = from; x <= to; ++x) count += 14 - CountInColumn(image, x, 314, 327, BorderColour);
            return count;
        };
        QVERIFY(inked(430, 441) > 5);
        QVERIFY(inked(443, 454) > 5);
        QVERIFY(inked(820, 846) > 5);
        QCOMPARE(CountInColumn(image, 847, 1, 343, GridColour), 343);  // the border's right edge, whole
    }

    void theBarsShowZonesPeaksAndOff()
    {
        EutChannels channels;
        for (auto& channel : channels) {
            channel.lowThreshold = 2.0f;
            channel.highThreshold = 8.0f;
        }
        channels[3].active = false;
        const std::array<float, 4> readings{5.0f, 5.0f, 5.0f, 5.0f};
        const std::array<std::string, 4> texts{"  5.00", "  5.00", "  5.00", "  5.00"};
        // After "Reset" both marks sit on the reading (row 135); then channel B saw 6 V and 4 V.
        const std::array<uint16_t, 4> high{135, 110, 135, 135};
        const std::array<uint16_t, 4> low{135, 160, 135, 135};
        const uint32_t border = 0xC0C000;
        const QImage image = render::RenderMonitor(MonitorInputs{channels, readings, texts, high, low, border, 0});
        QCOMPARE(image.size(), QSize(280, 310));
        const QRgb pink = Rgb(0xFF80FF);
        const QRgb lime = Rgb(colour::Lime);
        const QRgb red = Rgb(colour::Red);

        const int a = BarLeft(0) + 20;
        QCOMPARE(image.pixel(a, 30), pink);
        QCOMPARE(image.pixel(a, 250), pink);
        QCOMPARE(image.pixel(a, 100), lime);
        QCOMPARE(image.pixel(a, 135), red);   // both marks on the reading
        QCOMPARE(image.pixel(a, 131), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(BarLeft(0) + 40 - 1, 5), Rgb(channels[0].colour));

        const int b = BarLeft(1) + 20;
        QCOMPARE(image.pixel(b, 110), red);
        QCOMPARE(image.pixel(b, 160), red);

        // Channel D: zones but no reading, marks or colour strip, and "OFF" beneath.
        const int d = BarLeft(3) + 20;
        QCOMPARE(image.pixel(d, 100), lime);
        QCOMPARE(image.pixel(d, 135), lime);
        QCOMPARE(image.pixel(d, 5), Rgb(border));
        int written = 0;
        for (int y = 276; y < 292; ++y)
            for (int x = BarLeft(3) + 3; x < BarLeft(3) + 30; ++x) written += image.pixel(x, y) != Rgb(border) ? 1 : 0;
        QVERIFY(written > 10);

        // The rounded outline in black on all four sides, inside the image, the button
        // face outside its corners.
        for (QPoint edge : {QPoint(0, 155), QPoint(279, 155), QPoint(140, 0), QPoint(140, 309)})
            QCOMPARE(image.pixel(edge), qRgb(0, 0, 0));
        for (QPoint inside : {QPoint(1, 155), QPoint(278, 155), QPoint(140, 1), QPoint(140, 308)})
            QCOMPARE(image.pixel(inside), Rgb(border));
        for (QPoint corner : {QPoint(0, 0), QPoint(279, 0), QPoint(0, 309), QPoint(279, 309)})
            QCOMPARE(image.pixel(corner), Rgb(colour::ButtonFace));
    }
};

QTEST_MAIN(DisplayImagesTest)
#include "DisplayImagesTest.moc"
