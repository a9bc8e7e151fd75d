/*
 * Checks Surface by itself: what a read gives for a control that was never written, and which
 * writes reach the listener. Each test builds its own Surface, so no control state passes from one
 * to the other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ports/Surface.h"

namespace tv82 {
namespace {

TEST(Surface, UnwrittenControlsReadAsDefaults)
{
    Surface surface;
    EXPECT_EQ(surface.text("Label66"), "");
    EXPECT_EQ(surface.colour("Shape1"), colour::ButtonFace);
    EXPECT_TRUE(surface.enabled("Button15"));
    EXPECT_TRUE(surface.visible("Button11"));
    EXPECT_EQ(surface.itemIndex("EUTstatus"), -1);
    EXPECT_EQ(surface.cell("StringGrid1", 0, 1), "");
    // The reads above have not created an entry: a control becomes known through writes, not
    // through being asked about.
    EXPECT_FALSE(surface.known("Label66"));
}

TEST(Surface, ListenerHearsRealChangesOnly)
{
    Surface surface;
    std::vector<std::pair<std::string, Property>> heard;
    surface.setListener([&](const std::string& name, Property p) { heard.emplace_back(name, p); });

    surface.setText("Label66", "100.000");
    surface.setText("Label66", "100.000");  // unchanged: no event
    surface.setColour("Shape1", colour::Lime);
    surface.setCell("StringGrid1", 0, 1, "10");
    surface.setCell("StringGrid1", 0, 1, "");  // emptied: the cell is gone
    surface.addLine("ListBox1", "Tx 01,03,22,00,04");
    surface.setInterval("statustimer", 5000);
    surface.setInterval("statustimer", 5000);  // a timer restarts even on the same interval

    // Eight writes give seven events, since only the repeated text is silent. The count is
    // asserted because indexing a shorter vector below would be undefined.
    ASSERT_EQ(heard.size(), 7u);
    EXPECT_EQ(heard[0], std::make_pair(std::string("Label66"), Property::Text));
    EXPECT_EQ(heard[1].second, Property::Colour);
    EXPECT_EQ(heard[2].second, Property::Cells);
    EXPECT_EQ(heard[3].second, Property::Cells);
    EXPECT_EQ(surface.cell("StringGrid1", 0, 1), "");
    EXPECT_EQ(surface.lines("ListBox1"), std::vector<std::string>{"Tx 01,03,22,00,04"});
    EXPECT_EQ(surface.interval("statustimer"), 5000);
}

}  // namespace
}  // namespace tv82
