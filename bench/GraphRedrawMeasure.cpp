// Measures the window's redraw of the results graph with 2000 recorded points, 2000
// pre-scan entries and every trace on (stress level, set point, pre-scan, the four
// channels' maxima and minima, a channel's limits): the picture built from the records
// and every shape of it painted into the image the window shows (a point that changed
// under the earlier ones). The same run measures, on the very same picture:
//   - the baseline: a careful QPainter redraw into a reused image, every line of one pen
//     (colour, width, dots) in one drawLines call, boxes and texts through QPainter;
//   - the floor: the image filled and only the trace pixels written, straight into memory
//     (no picture, no clipping, no line walking).
// and the redraw after a point was added (only its segments are painted), the redraws
// when nothing moved (graph and bars: nothing is painted), and the bars redrawn after a
// new reading. Each is timed quiet (the machine as it stands) and loaded
// (every core kept busy by this benchmark), min / median / max of the repetitions.
//   graph redraw median      (target at most 0.2 ms)
//   graph redraw / baseline  (target at most 1/6: at least 6 times faster)
// Usage: tv82_measure_graph [repetitions]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "BenchFigure.h"
#include "app/Core.h"
#include "display/render/DisplayImages.h"
#include "display/render/PictureCanvas.h"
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

// The baseline: QPainter throughout, the lines gathered per pen and drawn in one call each.
void PaintWithQPainter(QImage& image, const Picture& picture)
{
    image.fill(render::ToColour(picture.background));
    QPainter painter(&image);
    std::map<std::tuple<uint32_t, int, bool>, QList<QLine>> linesByPen;
    for (const PictureShape& shape : picture.shapes) {
        if (const auto* line = std::get_if<PictureLine>(&shape)) {
            linesByPen[{line->colour, line->width, line->dotted}].append(QLine(line->x1, line->y1, line->x2, line->y2));
        } else if (const auto* box = std::get_if<PictureBox>(&shape)) {
            painter.setPen(QPen(render::ToColour(box->pen), 1));
            painter.setBrush(box->fill ? QBrush(render::ToColour(*box->fill)) : QBrush(Qt::NoBrush));
            painter.drawRect(QRect(QPoint(box->left, box->top), QPoint(box->right - 2, box->bottom - 2)));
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
    for (const auto& [pen, lines] : linesByPen) {
        const auto& [colour, width, dotted] = pen;
        QPen qpen(render::ToColour(colour), width);
        if (dotted) qpen.setDashPattern({1, 1});
        painter.setPen(qpen);
        painter.drawLines(lines);
    }
}

// The pixels the traces (everything over the backdrop) set, as offsets into the image and colours.
struct TracePixels {
    std::vector<qsizetype> offsets;
    std::vector<QRgb> colours;
};

TracePixels TracePixelsOf(const Picture& picture)
{
    Picture backdrop = picture;
    backdrop.shapes.resize(picture.backdropShapes);
    const QImage under = render::RenderPicture(backdrop);
    const QImage whole = render::RenderPicture(picture);
    TracePixels pixels;
    const auto* a = reinterpret_cast<const QRgb*>(under.constBits());
    const auto* b = reinterpret_cast<const QRgb*>(whole.constBits());
    for (qsizetype i = 0; i < whole.sizeInBytes() / static_cast<qsizetype>(sizeof(QRgb)); ++i) {
        if (a[i] == b[i]) continue;
        pixels.offsets.push_back(i);
        pixels.colours.push_back(b[i]);
    }
    return pixels;
}

void PaintFloor(QImage& image, QRgb background, const TracePixels& pixels)
{
    image.fill(background);
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    for (size_t i = 0; i < pixels.offsets.size(); ++i) bits[pixels.offsets[i]] = pixels.colours[i];
}

struct Spread {
    double min, median, max;
};

// `prepare` runs untimed before each redraw.
template <typename Redraw, typename Prepare>
Spread Milliseconds(int repetitions, Redraw redraw, Prepare prepare)
{
    for (int i = 0; i < std::min(repetitions, 20); ++i) {  // caches and allocations settle
        prepare();
        redraw();
    }
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        prepare();
        const auto start = Clock::now();
        redraw();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2], times.back()};
}

template <typename Redraw>
Spread Milliseconds(int repetitions, Redraw redraw)
{
    return Milliseconds(repetitions, redraw, [] {});
}

// Every core kept busy by a spinning thread while it lives.
class Load {
public:
    Load()
    {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            threads_.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
            });
    }
    ~Load()
    {
        stop_.store(true);
        for (std::thread& t : threads_) t.join();
    }
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

struct Figures {
    Spread graph, baseline, floor, appended, unchanged, bars;
};

void Print(const char* name, const Spread& s)
{
    std::printf("  %-36s min %8.4f  median %8.4f  max %8.4f ms\n", name, s.min, s.median, s.max);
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

    // As the window holds them: one image and one canvas each, painted in place.
    render::GraphCanvas graphCanvas;
    render::PictureCanvas barsCanvas;
    QImage graphImage;
    QImage barsImage;
    core.graph.showGraph = [&](const GraphInputs& g) { render::RedrawGraph(g, graphCanvas, graphImage); };
    core.monitor.paintBars = [&](const MonitorInputs& b) { render::RedrawMonitor(b, barsCanvas, barsImage); };

    // A redraw with every shape painted: the last point's level differs from the redraw before.
    ResultRecord& last = core.SweepResults[ResultCapacity];
    const float levels[2] = {last.recordedLevelVolts, last.recordedLevelVolts + 1.0f};
    int turn = 0;
    auto newPoint = [&] { last.recordedLevelVolts = levels[++turn % 2]; };

    const Picture picture = BuildGraphPicture(core.graph.Graph());
    size_t lines = 0;
    for (const PictureShape& shape : picture.shapes) lines += std::holds_alternative<PictureLine>(shape) ? 1 : 0;
    const TracePixels tracePixels = TracePixelsOf(picture);
    const QRgb background = render::ToColour(picture.background).rgb();

    auto measure = [&] {
        Figures f;
        f.graph = Milliseconds(repetitions, [&] {
            newPoint();
            render::RedrawGraph(core.graph.Graph(), graphCanvas, graphImage);
        });
        Picture baselinePicture;
        QImage baselineImage(picture.width, picture.height, QImage::Format_RGB32);
        f.baseline = Milliseconds(repetitions, [&] {
            newPoint();
            BuildGraphPicture(core.graph.Graph(), baselinePicture);
            PaintWithQPainter(baselineImage, baselinePicture);
        });
        QImage floorImage(picture.width, picture.height, QImage::Format_RGB32);
        f.floor = Milliseconds(repetitions, [&] { PaintFloor(floorImage, background, tracePixels); });
        f.appended = Milliseconds(
            repetitions, [&] { render::RedrawGraph(core.graph.Graph(), graphCanvas, graphImage); },
            [&] {
                core.currentPoint = ResultCapacity - 1;
                render::RedrawGraph(core.graph.Graph(), graphCanvas, graphImage);
                core.currentPoint = ResultCapacity;
            });
        core.graph.RedrawDisplays();
        f.unchanged = Milliseconds(repetitions, [&] { core.graph.RedrawDisplays(); });
        f.bars = Milliseconds(repetitions, [&] {
            core.status.channelReadings[0] = core.status.channelReadings[0] > 2.0f ? 1.0f : 3.0f;
            core.monitor.DrawMonitorBars();
        });
        return f;
    };

    const Figures quiet = measure();
    Figures loaded;
    {
        Load load;
        loaded = measure();
    }

    std::printf("Graph redraw: 2000 results, 2000 pre-scan entries, every trace on (%zu lines, %zu trace pixels)\n",
                lines, tracePixels.offsets.size());
    for (const auto& [label, f] : {std::pair{"quiet", quiet}, std::pair{"loaded", loaded}}) {
        std::printf("%s:\n", label);
        Print("graph redraw, every shape painted", f.graph);
        Print("baseline: QPainter, drawLines per pen", f.baseline);
        Print("floor: fill + trace pixels", f.floor);
        Print("graph redraw after the 2000th point", f.appended);
        Print("nothing moved: graph and bars", f.unchanged);
        Print("bars redraw after a new reading", f.bars);
    }
    for (const auto& [label, f] : {std::pair{"quiet", quiet}, std::pair{"loaded", loaded}}) {
        const std::string when = std::string(" (") + label + ")";
        bench::PrintFigure("graph redraw, 2000 points, every trace" + when, f.graph.median, "ms", 0.2);
        bench::PrintFigure("graph redraw against the QPainter baseline" + when, f.graph.median, "ms",
                           f.baseline.median, "drawLines per pen", 1.0 / 6);
        bench::PrintFigure("graph redraw against the floor" + when, f.graph.median, "ms", f.floor.median,
                           "fill + pixels", 10);
        bench::PrintFigure("graph redraw after a new point" + when, f.appended.median, "ms", f.graph.median,
                           "graph redraw", 1);
        bench::PrintFigure("redraw with nothing moved" + when, f.unchanged.median, "ms", f.graph.median,
                           "graph redraw", 1);
    }
    return 0;
}
