// The records a results graph is drawn from, each trace in a colour of its own so a
// test can pick a trace's lines out of the picture.
#pragma once

#include <ostream>
#include <variant>
#include <vector>

#include "display/GraphPicture.h"

namespace tv82::test {

inline constexpr uint32_t AchievedColour = 0x000001;
inline constexpr uint32_t SetPointColour = 0x000002;
inline constexpr uint32_t PreScanColour = 0x000003;
inline constexpr uint32_t LimitColour = 0x000004;
inline constexpr uint32_t GridColour = 0x0000AA;
inline constexpr uint32_t BorderColour = 0x0000BB;
inline constexpr uint32_t ChannelColours[4] = {0x000010, 0x000011, 0x000012, 0x000013};

struct GraphFixture {
    GraphFixture()
    {
        settings.achievecolor = AchievedColour;
        settings.setpointcolor = SetPointColour;
        settings.pscancolor = PreScanColour;
        settings.limitcolor = LimitColour;
        settings.gridcolor = GridColour;
        settings.bordercolor = BorderColour;
        settings.PlotRange = 0;
        for (size_t i = 0; i < 4; ++i) channels[i].colour = ChannelColours[i];
        setup.testmode = testmode::Standard;
    }

    GraphInputs Inputs() const
    {
        return GraphInputs{setup, settings, channels, sweep, single, currentPoint, preScan, maxlevel, toggles};
    }
    Picture Build() const { return BuildGraphPicture(Inputs()); }

    // The lines of one colour, in painting order.
    std::vector<PictureLine> Lines(uint32_t colour) const
    {
        std::vector<PictureLine> lines;
        for (const PictureShape& shape : Build().shapes)
            if (const auto* line = std::get_if<PictureLine>(&shape); line != nullptr && line->colour == colour)
                lines.push_back(*line);
        return lines;
    }

    void Record(int n, float frequencyMHz, float volts)
    {
        sweep[n].frequencyMHz = frequencyMHz;
        sweep[n].recordedLevelVolts = volts;
    }

    // A measured sample of a Single Frequency run at 10 MHz.
    void Sample(int n, float volts, bool eutFault = false)
    {
        single[n].frequencyMHz = 10.0f;
        single[n].recordedLevelVolts = volts;
        single[n].eutFault = eutFault ? 1 : 0;
    }

    // The boxes whose top edge is on this row, in painting order.
    std::vector<PictureBox> BoxesFrom(int top) const
    {
        std::vector<PictureBox> boxes;
        for (const PictureShape& shape : Build().shapes)
            if (const auto* box = std::get_if<PictureBox>(&shape); box != nullptr && box->top == top)
                boxes.push_back(*box);
        return boxes;
    }

    std::vector<PictureText> Texts() const
    {
        std::vector<PictureText> texts;
        for (const PictureShape& shape : Build().shapes)
            if (const auto* text = std::get_if<PictureText>(&shape)) texts.push_back(*text);
        return texts;
    }

    TestSetup setup;
    SystemSettings settings;
    EutChannels channels;
    ResultTable sweep;
    ResultTable single;
    uint16_t currentPoint = 1;
    PreScanTable preScan;
    float maxlevel = 20.0f;
    GraphToggles toggles;
};

}  // namespace tv82::test

namespace tv82 {
inline std::ostream& operator<<(std::ostream& out, const PictureLine& l)
{
    return out << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ") colour " << l.colour << " width "
               << l.width;
}
}  // namespace tv82
