/*
 * Checks that a list of limited length keeps its newest lines, counts those it lost and tells a
 * listener about each change. The listener writes down the kind, the count and the size of the
 * list at that moment, so the order of the announcements can be compared as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/BoundedLineList.h"

namespace tv82::test {
namespace {

TEST(BoundedLineListTest, KeepsTheNewestLinesCountsTheDroppedAndAnnouncesEachStep)
{
    BoundedLineList list(3);
    std::vector<std::string> heard;
    // The lambda reads the list itself, so each record shows that the size had already changed
    // when the listener was called.
    list.setListener([&](BoundedLineList::Change change, size_t count) {
        const char* kind = change == BoundedLineList::Change::Added           ? "added"
                           : change == BoundedLineList::Change::DroppedOldest ? "dropped"
                                                                              : "cleared";
        heard.push_back(std::string(kind) + " " + std::to_string(count) + " -> " +
                        std::to_string(list.size()));
    });

    for (const char* line : {"a", "b", "c", "d", "e"}) list.add(line);
    EXPECT_EQ(std::vector<std::string>(list.lines().begin(), list.lines().end()),
              (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_EQ(list.dropped(), 2u);
    // The drop is announced before the line that caused it, each as it happens.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"added 1 -> 1", "added 1 -> 2", "added 1 -> 3", "dropped 1 -> 2",
                                        "added 1 -> 3", "dropped 1 -> 2", "added 1 -> 3"}));

    heard.clear();
    // Shrinking drops both surplus lines in one announcement with count 2, and the total goes from
    // 2 to 4.
    list.setCapacity(1);
    EXPECT_EQ(list[0], "e");
    EXPECT_EQ(list.dropped(), 4u);
    list.clear();
    EXPECT_TRUE(list.empty());
    // Clearing also sets the dropped count back to zero.
    EXPECT_EQ(list.dropped(), 0u);
    EXPECT_EQ(heard, (std::vector<std::string>{"dropped 2 -> 1", "cleared 0 -> 0"}));
}

}  // namespace
}  // namespace tv82::test
