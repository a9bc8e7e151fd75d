// What the file readers take and what a save may replace: only regular files are read,
// none larger than its kind can hold, and a save writes through links to a regular
// file it may write, never over a folder, a device or a FIFO.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "storage/FileIdentity.h"
#include "storage/TextFile.h"
#include "support/TempFolder.h"

namespace tv82 {
namespace {

namespace fs = std::filesystem;

// The name ends up in the error text ("more than a tiny file can hold"), and the limit of 16 lets
// a 17-byte file be the smallest one refused.
constexpr TextFileKind Tiny{"tiny file", 16};

class TextFile : public ::testing::Test {
public:
    test::TempFolder temp;
    // Only joins the path and creates nothing. It is const because the arrange functions below get
    // the fixture as a const reference.
    fs::path at(const std::string& name) const { return temp.path() / name; }
};

TEST_F(TextFile, OnlyARegularFileWithinTheSizeOfItsKindIsRead)
{
    // Mixes both line endings in 9 bytes. Neither ending may stay in the lines read, and the final
    // newline must not add an empty third line.
    temp.write("small", "one\r\ntwo\n");
    temp.write("large", std::string(17, 'x'));
    fs::create_directories(at("folder"));
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);  // no writer: opening it must not wait
    fs::create_symlink(at("small"), at("link"));

    struct Case {
        fs::path file;
        std::string problem;  // empty: read
    };
    // /dev/zero never ends, so it has to be refused for its type; reading up to the limit would
    // give the message about size instead.
    const Case cases[] = {
        {at("small"), ""},
        {at("link"), ""},
        {at("large"), "it is larger than 16 bytes, more than a tiny file can hold"},
        {at("folder"), "it is a folder, not a file"},
        {at("fifo"), "it is a FIFO (named pipe), not a file"},
        {"/dev/zero", "it is a device, not a file"},
    };
    for (const Case& c : cases) {
        TextFileRead read = ReadTextFile(c.file, Tiny);
        // A refused file still counts as found and carries an error. Only the missing path,
        // checked after the loop, has found false.
        EXPECT_TRUE(read.found) << c.file;
        if (c.problem.empty()) {
            EXPECT_FALSE(read.error) << c.file;
            EXPECT_EQ(read.lines, (std::vector<std::string>{"one", "two"})) << c.file;
        } else {
            ASSERT_TRUE(read.error) << c.file;
            EXPECT_EQ(read.error->text(), "Cannot read file \"" + c.file.string() + "\": " + c.problem + ".");
            EXPECT_TRUE(read.lines.empty());
        }
    }
    EXPECT_FALSE(ReadTextFile(at("missing"), Tiny).found);
}

TEST_F(TextFile, ASaveWritesARegularFileThroughLinksAndNothingElse)
{
    // All cases run in one temporary folder, one after the other, so each arranges names of its
    // own.
    struct Case {
        const char* name;
        std::function<fs::path(const TextFile&)> arrange;  // gives the path saved to
        std::string written;                               // the file that gets the bytes; empty: refused
        std::string problem;
    };
    // The first case saves below "sub", which does not exist yet, so the save has to create the
    // folder too.
    const Case cases[] = {
        {"new file", [](const TextFile& t) { return t.at("sub/new.RF"); }, "sub/new.RF", ""},
        {"existing file", [](const TextFile& t) { return t.temp.write("old.RF", "old"); }, "old.RF", ""},
        {"link",
         [](const TextFile& t) {
             t.temp.write("target.RF", "old");
             // The link's text is relative, so it has to be resolved against the folder holding
             // the link and not against the working directory. The next case uses an absolute one.
             fs::create_symlink("target.RF", t.at("link.RF"));
             return t.at("link.RF");
         },
         "target.RF", ""},
        {"link to a missing file",
         [](const TextFile& t) {
             // made.RF does not exist at this point. The save has to create it behind the link
             // instead of putting a regular file in the link's place.
             fs::create_symlink(t.at("made.RF"), t.at("dangling.RF"));
             return t.at("dangling.RF");
         },
         "made.RF", ""},
        {"folder",
         [](const TextFile& t) {
             fs::create_directories(t.at("folder.RF"));
             return t.at("folder.RF");
         },
         "", "it is a folder, not a file; it is left as it is"},
        {"FIFO",
         [](const TextFile& t) {
             ::mkfifo(t.at("fifo.RF").c_str(), 0600);
             return t.at("fifo.RF");
         },
         "", "it is a FIFO (named pipe), not a file; it is left as it is"},
        {"link to a device",
         [](const TextFile& t) {
             fs::create_symlink("/dev/null", t.at("null.RF"));
             return t.at("null.RF");
         },
         "", "it is a device, not a file; it is left as it is"},
        {"read-only file",
         [](const TextFile& t) {
             fs::path file = t.temp.write("locked.RF", "old");
             // Renaming a temporary over a file needs write permission on the folder only, so the
             // file's own mode has to be looked at for this refusal.
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
             return file;
         },
         "", "it is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = c.arrange(*this);
        std::optional<FileError> error = WriteFileAtomically(file, "new\r\n");
        if (c.written.empty()) {
            ASSERT_TRUE(error);
            // The message names the path that SaveTarget gives, which for a link can differ from
            // the path passed in.
            const fs::path target = SaveTarget(file);
            EXPECT_EQ(error->text(), "Cannot write file \"" + target.string() + "\": " + c.problem + ".");
            // The type is tested first because && then skips the read for a FIFO, where opening it
            // for reading would wait for a writer.
            EXPECT_FALSE(fs::is_regular_file(target) && test::TempFolder::read(target) == "new\r\n");
        } else {
            ASSERT_FALSE(error) << error->text();
            EXPECT_EQ(test::TempFolder::read(at(c.written)), "new\r\n");
            EXPECT_TRUE(SameFile(file, at(c.written)));
        }
        // The temporary is named after the resolved target, and none may remain whether the save
        // succeeded or was refused.
        EXPECT_FALSE(fs::exists(SaveTemporary(SaveTarget(file))));
    }
    EXPECT_TRUE(fs::is_symlink(at("link.RF")));  // the link stays a link
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(TextFile, ASaveKeepsTheFilesModeAndReplacesATemporaryLeftByAKilledSave)
{
    fs::path file = temp.write("keep.RF", "old");
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a save that
    // merely created a fresh file would show up in the comparison below.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Puts the leftover at the very name the next save will use. A save that insisted on creating
    // its temporary anew would fail here.
    temp.write(SaveTemporary(file).filename().string(), "half a save");

    ASSERT_FALSE(WriteFileAtomically(file, "new"));
    EXPECT_EQ(test::TempFolder::read(file), "new");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(SaveTemporary(file)));
}

TEST_F(TextFile, PathsNameTheSameFileHoweverTheyAreSpelt)
{
    temp.write("dir/a.STP", "x");
    fs::create_symlink(at("dir/a.STP"), at("alias.STP"));
    EXPECT_TRUE(SameFile(at("dir/a.STP"), at("alias.STP")));
    EXPECT_TRUE(SameFile(at("dir/a.STP"), at("dir/../dir/a.STP")));
    EXPECT_TRUE(SameFile(at("dir/new.RF"), at("dir/../dir/new.RF")));  // neither exists yet
    // A save creates the missing folder and then writes over a.STP.
    EXPECT_TRUE(SameFile(at("dir/a.STP"), at("dir/missing/../a.STP")));
    // A hard link has no target path to follow, so comparing resolved paths cannot match these two
    // names; the identity of the file itself has to be compared.
    fs::create_hard_link(at("dir/a.STP"), at("hard.STP"));
    EXPECT_TRUE(SameFile(at("dir/a.STP"), at("hard.STP")));
    EXPECT_FALSE(SameFile(at("dir/a.STP"), at("dir/b.STP")));
}

}  // namespace
}  // namespace tv82
