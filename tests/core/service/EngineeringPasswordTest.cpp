// The engineering password as it is stored and checked: PBKDF2-HMAC-SHA256 against
// published test vectors, the stored text form, the upper-casing of entries, the
// setting in the settings file, and "tv82 set-engineering-password".
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/PasswordCommand.h"
#include "service/EngineeringPassword.h"
#include "service/EngineeringPasswordSetting.h"
#include "support/TempFolder.h"

namespace tv82::test {
namespace {

// Writes two lower-case digits per byte, high half first, to match the way the expected keys are
// written below.
std::string Hex(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The first two vectors differ only in the iteration count, so the second proves the repeated
// hashing. The third asks for 64 bytes, twice what one SHA-256 result holds, so it also proves
// that a second block is derived and appended.
TEST(EngineeringPasswordTest, Pbkdf2Sha256GivesThePublishedTestVectors)
{
    struct Vector {
        const char* password;
        const char* salt;
        uint32_t iterations;
        size_t bytes;
        const char* key;
    };
    const Vector vectors[] = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        // RFC 7914, section 11.
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    };
    for (const Vector& v : vectors)
        EXPECT_EQ(Hex(Pbkdf2Sha256(v.password, Bytes(v.salt), v.iterations, v.bytes)), v.key) << v.password;
}

TEST(EngineeringPasswordTest, EntriesAreTakenInUpperCaseAndOnlyTheRightOneMatches)
{
    // The password is put in upper case when it is hashed as well as when it is checked, so a
    // mixed-case original matches any spelling. Spaces count: the entry with one at its end is
    // refused.
    const PasswordHash hash = HashEngineeringPassword("Secret 1", 1);
    EXPECT_EQ(hash.salt.size(), PasswordSaltBytes);
    for (const char* typed : {"SECRET 1", "secret 1", "sEcReT 1"})
        EXPECT_TRUE(EngineeringPasswordMatches(typed, hash)) << typed;
    for (const char* typed : {"", "SECRET", "SECRET 2", "SECRET 1 "})
        EXPECT_FALSE(EngineeringPasswordMatches(typed, hash)) << typed;
    // Two hashes of one password differ by their salt.
    EXPECT_NE(HashEngineeringPassword("Secret 1", 1).salt, hash.salt);
}

TEST(EngineeringPasswordTest, StoredTextRoundTripsAndAnythingElseIsRefused)
{
    const PasswordHash hash = HashEngineeringPassword("ABC", 3);
    const std::string text = PasswordHashText(hash);
    // The stored form is the scheme, the iteration count, the salt and the key, parted by dollar
    // signs, with the last two in hex.
    EXPECT_EQ(text.rfind("pbkdf2-sha256$3$", 0), 0u);
    const std::optional<PasswordHash> back = ParsePasswordHash(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->iterations, 3u);
    EXPECT_EQ(back->salt, hash.salt);
    EXPECT_EQ(back->hash, hash.hash);

    // Both are well formed, 16 bytes of salt and 32 of key, so the longer entries below fail for
    // just one reason each: scheme, count, salt length, key length, a digit that is not hex, or an
    // extra separator.
    const std::string salt(32, 'A');
    const std::string key(64, 'B');
    // The counts 0 and 2000001 lie just outside the accepted range, and 99999999999 does not even
    // fit in 32 bits. The short salt is 7 bytes, the short key 31.
    for (const std::string& bad : {
             std::string(),
             std::string("PLOVEK"),
             "sha1$600000$" + salt + "$" + key,
             "pbkdf2-sha256$0$" + salt + "$" + key,
             "pbkdf2-sha256$2000001$" + salt + "$" + key,
             "pbkdf2-sha256$99999999999$" + salt + "$" + key,
             "pbkdf2-sha256$x$" + salt + "$" + key,
             "pbkdf2-sha256$600000$" + std::string(14, 'A') + "$" + key,
             "pbkdf2-sha256$600000$" + salt + "$" + std::string(62, 'B'),
             "pbkdf2-sha256$600000$" + salt + "$" + std::string(63, 'B') + "G",
             "pbkdf2-sha256$600000$" + salt + "$" + key + "$",
         })
        EXPECT_FALSE(ParsePasswordHash(bad)) << bad;
}

TEST(EngineeringPasswordTest, TheFactoryHashAcceptsTheFactoryPasswordAtFullStrength)
{
    const std::optional<PasswordHash> factory = ParsePasswordHash(FactoryEngineeringPasswordHash);
    ASSERT_TRUE(factory);
    // The other tests hash with very few iterations; this one pays for the full count so that the
    // built-in hash is checked as it will be used.
    EXPECT_GE(factory->iterations, 600000u);
    EXPECT_TRUE(EngineeringPasswordMatches("PLOVEK", *factory));
}

TEST(EngineeringPasswordTest, SettingIsTheFactoryHashUntilSetAndKeepsTheRestOfTheFile)
{
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "TV82.INI";
    // The file does not exist yet, and that counts as a password never set, not as an error.
    StoredPassword stored = ReadEngineeringPassword(file);
    ASSERT_TRUE(stored.hash);
    EXPECT_EQ(PasswordHashText(*stored.hash), FactoryEngineeringPasswordHash);

    folder.write("TV82.INI", "[Data]\r\nstartfreq=12\r\n");
    const PasswordHash hash = HashEngineeringPassword("NEW", 1);
    // Neither the section nor the key is there yet, so the write has to append both and leave the
    // existing section byte for byte as it was.
    ASSERT_FALSE(WriteEngineeringPassword(file, hash));
    EXPECT_EQ(TempFolder::read(file), "[Data]\r\nstartfreq=12\r\n[Service]\r\nengineeringpassword=" +
                                          PasswordHashText(hash) + "\r\n");
    stored = ReadEngineeringPassword(file);
    ASSERT_TRUE(stored.hash);
    EXPECT_TRUE(EngineeringPasswordMatches("new", *stored.hash));

    folder.write("TV82.INI", "[Service]\r\nengineeringpassword=PLOVEK\r\n");
    stored = ReadEngineeringPassword(file);
    EXPECT_FALSE(stored.hash);
    // The problem text must name the command that repairs the setting, since no password can be
    // checked until then.
    EXPECT_NE(stored.problem.find("tv82 set-engineering-password"), std::string::npos);

    // A doctored count would stall every entry for seconds: the setting is damaged.
    std::string doctored = PasswordHashText(hash);
    // The count is the only field of one digit, so the search cannot hit the salt or the key. The
    // new value is one above the limit.
    doctored.replace(doctored.find("$1$"), 3, "$2000001$");
    folder.write("TV82.INI", "[Service]\r\nengineeringpassword=" + doctored + "\r\n");
    stored = ReadEngineeringPassword(file);
    EXPECT_FALSE(stored.hash);
    EXPECT_EQ(stored.problem,
              "The engineering password in the settings file \"" + file.string() +
                  "\" is damaged: its iteration count 2000001 is more than 2000000, the most "
                  "this program checks. Set it again with \"tv82 set-engineering-password\".");
    // Puts the limit itself in place of the value above it: 2000000 is still accepted. The hash is
    // only read here and not matched, so the test does not run that many iterations.
    doctored.replace(doctored.find("$2000001$"), 9, "$2000000$");
    folder.write("TV82.INI", "[Service]\r\nengineeringpassword=" + doctored + "\r\n");
    EXPECT_TRUE(ReadEngineeringPassword(file).hash);
}

// Plays the person at the prompt: hands out prepared entries in order and keeps the prompts, so
// that tests can check what was asked and how often.
class ScriptedSource final : public cli::PasswordSource {
public:
    explicit ScriptedSource(std::deque<std::optional<std::string>> entries) : entries_(std::move(entries)) {}
    std::optional<std::string> ask(const std::string& prompt) override
    {
        prompts.push_back(prompt);
        // Running out of entries gives no value, as when input ends before an answer.
        if (entries_.empty()) return std::nullopt;
        auto entry = entries_.front();
        entries_.pop_front();
        return entry;
    }
    std::vector<std::string> prompts;

private:
    std::deque<std::optional<std::string>> entries_;
};

TEST(SetEngineeringPasswordTest, AsksTwiceAndStoresOnlyTheHash)
{
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "TV82.INI";
    ScriptedSource source({"Service 9", "Service 9"});
    std::ostringstream out;
    std::ostringstream err;
    // The last argument is the iteration count, kept at 1 for speed.
    EXPECT_EQ(cli::SetEngineeringPassword(file, source, out, err, 1), cli::passwordstatus::Changed);
    EXPECT_EQ(source.prompts, (std::vector<std::string>{"New engineering password: ",
                                                        "Repeat the new engineering password: "}));
    EXPECT_NE(out.str().find("has been changed"), std::string::npos);

    const std::string text = TempFolder::read(file);
    // The first letter is left out of the search, so the password is found with either a capital
    // or a small one. The next check does the same for the upper-case form, which is what gets
    // hashed.
    EXPECT_EQ(text.find("ervice 9"), std::string::npos);
    EXPECT_EQ(text.find("ERVICE 9"), std::string::npos);
    const StoredPassword stored = ReadEngineeringPassword(file);
    ASSERT_TRUE(stored.hash);
    EXPECT_TRUE(EngineeringPasswordMatches("service 9", *stored.hash));
}

TEST(SetEngineeringPasswordTest, RefusedEntriesLeaveTheSettingAsItWas)
{
    struct Case {
        std::deque<std::optional<std::string>> entries;
        const char* why;
    };
    // The non-ASCII entry writes all three bytes as escapes, because a hex escape takes in every
    // hex digit that follows: a plain B and C after the first byte would become part of it.
    const Case cases[] = {
        {{"ABC", "ABD"}, "The two entries differ."},
        {{"", ""}, "The password must not be empty."},
        {{"\xC4\x42\x43", "\xC4\x42\x43"}, "The password may hold only printable ASCII characters."},
        {{"ABC"}, "No password was given."},
        {{}, "No password was given."},
        // A longer entry is refused before the second is asked for.
        {{std::string(1025, 'A'), std::string(1025, 'A')},
         "The password may be at most 1024 characters long."},
        {{"ABC", std::string(1025, 'A')}, "The password may be at most 1024 characters long."},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // Each case gets a fresh folder and file, so a wrongly made change in one case cannot hide
        // in the next.
        const std::filesystem::path file = folder.write("TV82.INI", "[Data]\r\n");
        ScriptedSource source(c.entries);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(cli::SetEngineeringPassword(file, source, out, err, 1), cli::passwordstatus::NotChanged);
        EXPECT_EQ(err.str(), std::string(c.why) + " The engineering password was not changed.\n");
        EXPECT_EQ(TempFolder::read(file), "[Data]\r\n");
        // True only for the case whose first entry is too long. The size test comes first because
        // front() must not be called on the case with no entries.
        if (c.entries.size() == 2 && c.entries.front()->size() > 1024) {
            EXPECT_EQ(source.prompts.size(), 1u);
        }
    }
    {
        TempFolder folder;
        // 1024 characters is the longest password taken, one fewer than the refused entries above.
        ScriptedSource longest({std::string(1024, 'A'), std::string(1024, 'A')});
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(cli::SetEngineeringPassword(folder.path() / "TV82.INI", longest, out, err, 1),
                  cli::passwordstatus::Changed);
    }

    TempFolder folder;
    // The entries are fine but the file cannot be created below a plain file. That failure has its
    // own status, apart from the one for refused entries.
    const std::filesystem::path blocker = folder.write("blocker", "a file, not a folder");
    ScriptedSource source({"ABC", "ABC"});
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::SetEngineeringPassword(blocker / "TV82.INI", source, out, err, 1),
              cli::passwordstatus::BadInput);
    EXPECT_NE(err.str().find("Cannot"), std::string::npos);
}

}  // namespace
}  // namespace tv82::test
