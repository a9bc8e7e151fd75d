// Measures RedrawDisplays with 2000 recorded points, 2000 pre-scan entries and every
// trace on (stress level, set point, pre-scan, the four channels' maxima and minima,
// a channel's limits): the bars and the graph built from the records and drawn into
// their images, as the window does after every point. Beside it, in the same run, a
// naive redraw of the very same pictures with every line drawn by its own
// QPainter::drawLine and a width-2 pen for the traces.
//   redraw median        (target at most 1 ms)
//   redraw / naive       (target at most 1/4: at least 4 times faster)
// Usage: tv82_measure_graph [repetitions]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchFigure.h"
#include "app/Core.h"
#include "display/render/DisplayImages.h"
#include "display/render/PicturePainter.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/NoDeviceAdapter.h"
#include "support/ScriptedOperator.h"
#include "text/Windows1252.h"

namespace {

using namespace tv82;
using Clock = std::chrono::steady_clock;

// 2000 results and pre-scan entries from 0.1 to 250 MHz, every trace ticked.
void Fill(Core& core)
{
    for (int n = 1; n <= ResultCapacity; ++n) {
        const float f = 0.1f * std::pow(2500.0f, static_cast<float>(n - 1) / (ResultCapacity - 1));
        ResultRecord& r = core.SweepResults[n];
        r.frequencyMHz = f;
        r.recordedLevelVolts = 10.0f + 2.0f * std::sin(static_cast<float>(n) / 50.0f);
        for (size_t c = 0; c < ChannelCount; ++c) {
            r.channelMax[c] = 2.0f + static_cast<float>(c) + std::sin(static_cast<float>(n) / 20.0f);
            r.channelMin[c] = r.channelMax[c] - 0.5f;
        }
        core.preScan[n] = {f, static_cast<uint16_t>(1500 + 500 * std::sin(static_cast<float>(n) / 30.0f))};
    }
    core.currentPoint = ResultCapacity;
    core.preScan.preScanCount = PreScanCapacity;
    core.setup.testmode = testmode::Standard;
    core.setup.prescanmode = testmode::Standard;
    core.setup.startfreq = 0.1f;
    core.setup.endfreq = 250.0f;
    core.setup.setpoint = 10.0f;
    core.settings.PlotRange = 0;
    for (const char* box : {"checkbox1", "checkbox9", "CheckBox3", "ANbox1", "ANbox2", "ANbox3", "ANbox4",
                            "RadioButton1"})
        core.surface.setChecked(box, true);
    core.status.channelReadingTexts = {"  2.50", "  3.50", "  4.50", "  5.50"};
}

// Every shape through QPainter, one call each.
void PaintNaively(QImage& image, const Picture& picture)
{
    QPainter painter(&image);
    for (const PictureShape& shape : picture.shapes) {
        if (const auto* line = std::get_if<PictureLine>(&shape)) {
            QPen pen(render::ToColour(line->colour), line->width);
            if (line->dotted) pen.setDashPattern({1, 1});
            painter.setPen(pen);
            painter.drawLine(line->x1, line->y1, line->x2, line->y2);
        } else if (const auto* box = std::get_if<PictureBox>(&shape)) {
            painter.setPen(QPen(render::ToColour(box->pen), 1));
            painter.setBrush(box->fill ? QBrush(render::ToColour(*box->fill)) : QBrush(Qt::NoBrush));
            const QRect area(QPoint(box->left, box->top), QPoint(box->right - 1, box->bottom - 1));
            if (box->cornerWidth > 0) {
                painter.drawRoundedRect(area, box->cornerWidth / 2.0, box->cornerHeight / 2.0);
            } else {
                painter.drawRect(area.adjusted(0, 0, -1, -1));
            }
        } else if (const auto* text = std::get_if<PictureText>(&shape)) {
            const QFont font = render::FontOf(text->face);
            const QFontMetrics metrics(font);
            const QString shown = QString::fromStdString(Windows1252ToUtf8(text->text));
            if (text->background)
                painter.fillRect(QRect(text->x, text->y, metrics.horizontalAdvance(shown), metrics.height()),
                                 render::ToColour(*text->background));
            painter.setFont(font);
            painter.setPen(render::ToColour(text->colour));
            painter.drawText(QPoint(text->x, text->y + metrics.ascent()), shown);
        }
    }
}

QImage RenderNaively(const Picture& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    image.fill(render::ToColour(picture.background));
    PaintNaively(image, picture);
    return image;
}

template <typename Redraw>
double MedianMilliseconds(int repetitions, Redraw redraw)
{
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = Clock::now();
        redraw();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    int qtArgc = 3;
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    char* qtArgv[] = {argv[0], platformOption, platform, nullptr};
    QGuiApplication application(qtArgc, qtArgv);

    test::FakeClock clock;
    test::FakePump pump(clock);
    test::ScriptedOperator op;
    Surface surface;
    test::NoDeviceAdapter adapter;
    Core core(adapter, clock, pump, op, surface);
    Fill(core);

    QImage graph;
    QImage bars;
    auto fast = [&] {
        core.graph.showGraph = [&graph](const GraphInputs& g) { graph = render::RenderGraph(g); };
        core.monitor.paintBars = [&bars](const MonitorInputs& b) { bars = render::RenderMonitor(b); };
    };
    // The same pictures, built into reused storage as the fast path builds them: only the painting differs.
    Picture graphPicture;
    auto naive = [&] {
        core.graph.showGraph = [&](const GraphInputs& g) {
            BuildGraphPicture(g, graphPicture);
            graph = RenderNaively(graphPicture);
        };
        core.monitor.paintBars = [&bars](const MonitorInputs& b) { bars = RenderNaively(BuildMonitorPicture(b)); };
    };

    fast();
    size_t lines = 0;
    for (const PictureShape& shape : BuildGraphPicture(core.graph.Graph()).shapes)
        lines += std::holds_alternative<PictureLine>(shape) ? 1 : 0;
    MedianMilliseconds(20, [&] { core.graph.RedrawDisplays(); });
    const double fastMs = MedianMilliseconds(repetitions, [&] { core.graph.RedrawDisplays(); });
    naive();
    MedianMilliseconds(20, [&] { core.graph.RedrawDisplays(); });
    const double naiveMs = MedianMilliseconds(repetitions, [&] { core.graph.RedrawDisplays(); });

    std::printf("RedrawDisplays: 2000 results, 2000 pre-scan entries, every trace on (%zu lines in the graph)\n",
                lines);
    std::printf("redraw median        %8.3f ms\n", fastMs);
    std::printf("naive redraw median  %8.3f ms\n", naiveMs);
    bench::PrintFigure("RedrawDisplays, 2000 points, every trace", fastMs, "ms", 1);
    bench::PrintFigure("RedrawDisplays against a naive redraw", fastMs, "ms", naiveMs, "naive redraw", 0.25);
    return 0;
}
