/*
 * Exercises a settings file of sections and key=value lines that is held as a list of lines.
 * Reading finds a key within its section, and writing changes or adds single lines while leaving
 * the others alone, so unknown keys and comments survive. The tests also require that what is read
 * back can be written again without changing the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/ProfileFile.h"
#include "storage/TextFile.h"

namespace tv82 {
namespace {

using Lines = std::vector<std::string>;

// Goes through SplitLines as file contents would, so a test can mix line ends in one text.
ProfileFile FromText(const std::string& text)
{
    return ProfileFile(SplitLines(text));
}

TEST(ProfileFile, ReadsKeysOfItsSectionWhateverTheLineEndsAndCase)
{
    // Section and key names match in either case. A key before the first section belongs to none,
    // a line starting with a semicolon is no entry, and an empty value is a value, unlike a
    // missing key.
    ProfileFile file = FromText(
        "top=outside\n"
        "[Other]\r\n"
        "gridcolor=1\r\n"
        "[data]\n"
        "; gridcolor=2\r\n"
        "  GridColor =  3  \n"
        "gridcolor=4\r\n"
        "empty=\n"
        "lonecr=ab\r\r\n"
        "no equals sign\n");
    EXPECT_EQ(file.read("Data", "gridcolor"), "3");  // the first match, trimmed
    EXPECT_EQ(file.read("Data", "empty"), "");
    EXPECT_EQ(file.read("Data", "lonecr"), "ab");  // as a write leaves it, not "ab\r"
    EXPECT_EQ(file.read("Data", "top"), std::nullopt);
    EXPECT_EQ(file.read("Data", "missing"), std::nullopt);
    EXPECT_EQ(file.read("Other", "GRIDCOLOR"), "1");
    EXPECT_EQ(file.read("Absent", "gridcolor"), std::nullopt);
}

TEST(ProfileFile, WritesKeepExistingPlacesAndAppendNewKeysToTheirSection)
{
    ProfileFile file = FromText(
        "; settings\r\n"
        "[Data]\r\n"
        "futurekey=abc\r\n"
        "GRIDCOLOR=5\r\n"
        "\r\n"
        "[Other]\r\n"
        "x=1\r\n");
    // The existing line keeps its place but takes the caller's spelling of the key. New keys go
    // behind the last entry of the section, before its closing blank line, and a new section goes
    // at the end of the file.
    file.write("Data", "gridcolor", "7");
    file.write("Data", "bordercolor", "8");
    file.write("Data", "aname1", "two\r\nlines");
    file.write("Link", "adapterlibrary", "/lib.so");
    EXPECT_EQ(file.lines(),
              (Lines{"; settings", "[Data]", "futurekey=abc", "gridcolor=7", "bordercolor=8",
                     "aname1=two  lines", "", "[Other]", "x=1", "[Link]", "adapterlibrary=/lib.so"}));
}

TEST(ProfileFile, AValueIsWrittenAsItReadsBack)
{
    const struct {
        const char* value;
        const char* read;
    } cases[] = {
        {"\r[Data]", "[Data]"},  // a line break at the start of a value must not become a blank that reading drops
        {" padded\t", "padded"},
        {"two\r\nlines", "two  lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ProfileFile file;
        file.write("Data", "stdfilename1", c.value);
        const std::string read = file.read("Data", "stdfilename1").value_or("(missing)");
        EXPECT_EQ(read, c.read);
        const Lines saved = file.lines();
        // Writing back the value just read must leave the lines as they are, or a file would
        // change a little with every load and save.
        file.write("Data", "stdfilename1", read);
        EXPECT_EQ(file.lines(), saved);
    }
}

TEST(ProfileFile, AnEmptyFileGainsTheSectionAndKeysInWritingOrder)
{
    ProfileFile file;
    file.write("Data", "b", "2");
    file.write("Data", "a", "1");
    // The second write of b changes its value but not its place, so b stays ahead of a.
    file.write("Data", "b", "3");
    file.write("Data", "serialnumber", "");
    EXPECT_EQ(JoinLinesCrLf(file.lines()), "[Data]\r\nb=3\r\na=1\r\nserialnumber=\r\n");
}

}  // namespace
}  // namespace tv82
