// The monitor's bar picture and continuous monitoring.
#include <gtest/gtest.h>

#include <variant>

#include "core/run/RunBench.h"
#include "display/MonitorPicture.h"
#include "run/RunControls.h"

namespace tv82::test {
namespace {

constexpr uint32_t Pink = 0x00FF80FF;
constexpr uint32_t Border = 0x0000BB;
constexpr uint32_t Grid = 0x0000AA;

struct Bars {
    Picture Build() const
    {
        return BuildMonitorPicture(MonitorInputs{channels, readings, texts, high, low, Border, Grid});
    }

    // The boxes of one colour within channel's bar columns, as (top, bottom) rows.
    std::vector<std::pair<int, int>> Zones(int channel, uint32_t colour) const
    {
        std::vector<std::pair<int, int>> zones;
        for (const PictureShape& shape : Build().shapes)
            if (const auto* box = std::get_if<PictureBox>(&shape);
                box != nullptr && box->left == BarLeft(channel) && box->fill == colour)
                zones.emplace_back(box->top, box->bottom);
        return zones;
    }

    std::vector<PictureLine> Lines(int channel, int width) const
    {
        std::vector<PictureLine> lines;
        for (const PictureShape& shape : Build().shapes)
            if (const auto* line = std::get_if<PictureLine>(&shape);
                line != nullptr && line->x1 == BarLeft(channel) && line->width == width)
                lines.push_back(*line);
        return lines;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> all;
        for (const PictureShape& shape : Build().shapes)
            if (const auto* text = std::get_if<PictureText>(&shape)) all.push_back(text->text);
        return all;
    }

    EutChannels channels;
    std::array<float, ChannelCount> readings{5.0f, 5.0f, 5.0f, 5.0f};
    std::array<std::string, ChannelCount> texts{"  5.00", "  5.00", "  5.00", "  5.00"};
    std::array<uint16_t, ChannelCount> high{135, 135, 135, 135};
    std::array<uint16_t, ChannelCount> low{135, 135, 135, 135};
};

TEST(MonitorBars, ZonesMarkTheLimitsAndStayOnTheBar)
{
    Bars bars;
    bars.channels[0].lowThreshold = 2.0f;
    bars.channels[0].highThreshold = 8.0f;
    EXPECT_EQ(bars.Zones(0, Pink), (std::vector<std::pair<int, int>>{{10, 60}, {210, 260}}));
    EXPECT_EQ(bars.Zones(0, colour::Lime), (std::vector<std::pair<int, int>>{{60, 210}}));

    // Limits off the 0..10 V scale are held at the ends of the bar.
    bars.channels[0].lowThreshold = -3.0f;
    bars.channels[0].highThreshold = 12.0f;
    EXPECT_EQ(bars.Zones(0, colour::Lime), (std::vector<std::pair<int, int>>{{10, 260}}));

    // A low limit above the high one leaves nothing inside: the whole bar is outside.
    bars.channels[0].lowThreshold = 6.0f;
    bars.channels[0].highThreshold = 4.0f;
    EXPECT_TRUE(bars.Zones(0, colour::Lime).empty());
    EXPECT_EQ(bars.Zones(0, Pink), (std::vector<std::pair<int, int>>{{10, 160}, {110, 260}}));
}

TEST(MonitorBars, AnActiveChannelShowsItsReadingPeaksTextAndColourAnInactiveOneOff)
{
    Bars bars;
    bars.readings[1] = 14.0f;
    bars.high[1] = 60;
    bars.low[1] = 210;
    bars.channels[1].colour = 0x123456;
    bars.channels[2].active = false;

    const auto wide = bars.Lines(1, 8);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].y1, 10);  // 14 V held at the top of the bar
    const auto peaks = bars.Lines(1, 2);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_EQ(peaks[0].y1, 60);
    EXPECT_EQ(peaks[1].y1, 210);
    EXPECT_EQ(peaks[0].colour, colour::Red);
    const auto strip = bars.Lines(1, 5);
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_EQ(strip[0].colour, 0x123456u);
    EXPECT_EQ(strip[0].y1, 5);

    EXPECT_TRUE(bars.Lines(2, 8).empty());
    EXPECT_TRUE(bars.Lines(2, 5).empty());
    EXPECT_FALSE(bars.Zones(2, Pink).empty());  // the zones are drawn all the same
    // The scale, which changes with nothing, comes before the readings.
    EXPECT_EQ(bars.Texts(), (std::vector<std::string>{"0", "2", "4", "6", "8", "10", "  5.00", "  5.00", "OFF",
                                                      "  5.00"}));
}

TEST(ContinuousMonitoring, ReadsEveryTickDrawsEveryEighthAndStopsWhenAskedEvenInsideATick)
{
    RunBench bench;
    bench.Connect();
    int paints = 0;
    bench.core.monitor.paintBars = [&paints](const MonitorInputs&) { ++paints; };
    Surface& s = bench.surface;

    bench.core.monitor.Button13Click();
    EXPECT_TRUE(s.enabled(runcontrol::MonitorTimer));
    EXPECT_EQ(s.text(runcontrol::ContinuousButton), "STOP");
    bench.Sent();

    constexpr const char* Measure = "01,03,25,00,04";
    for (int tick = 1; tick <= 7; ++tick) bench.core.monitor.antimerTimer();
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(bench.Count(bench.Sent(), Measure), 7);
    // The eighth draws the bars, which ask once more: the timer is stopped during its tick.
    bench.core.monitor.antimerTimer();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(bench.Count(bench.Sent(), Measure), 2);
    EXPECT_EQ(bench.core.monitor.MonitorTick, 0);
    EXPECT_TRUE(s.enabled(runcontrol::MonitorTimer));

    // "STOP" pressed while a tick lets events run: the tick does not start the timer again.
    bench.When([] { return true; }, [&bench] { bench.core.monitor.Button13Click(); });
    bench.core.monitor.antimerTimer();
    EXPECT_FALSE(s.enabled(runcontrol::MonitorTimer));
    EXPECT_EQ(s.text(runcontrol::ContinuousButton), "Continuous");
}

TEST(ContinuousMonitoring, StartingItPutsThePeakMarksOnTheLatestReadings)
{
    RunBench bench;
    bench.core.status.channelReadings = {2.0f, 4.0f, 6.0f, 8.0f};
    bench.core.monitor.PeakHighMark = {10, 10, 10, 10};
    bench.core.surface.setEnabled(runcontrol::MonitorTimer, false);
    bench.core.monitor.Button13Click();
    EXPECT_EQ(bench.core.monitor.PeakHighMark, (std::array<uint16_t, 4>{210, 160, 110, 60}));
    EXPECT_EQ(bench.core.monitor.PeakLowMark, (std::array<uint16_t, 4>{210, 160, 110, 60}));
}

}  // namespace
}  // namespace tv82::test
