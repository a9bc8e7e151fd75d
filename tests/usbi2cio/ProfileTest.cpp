// Simulation profiles: what each key does, and that bad lines are reported and skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "usbi2cio/ProfileParser.h"

namespace usbi2cio::test {
namespace {

// Feeds profile text and files to the parser and checks the SimProfile and the list of errors that
// come back. Two tables carry most of the cases: good lines paired with a predicate on the parsed
// profile, and bad lines paired with a fragment of the message they must cause. Every row is
// parsed on its own with a fresh error list, so a row is judged against the defaults and not
// against what an earlier row set. The tests after the tables join several lines in one text to
// check accumulation and recovery, and the last two go through LoadProfile and real files.
SimProfile Parse(const std::string& text, std::vector<std::string>& errors)
{
    return ParseProfile(text, errors);
}

TEST(Profile, EmptyTextGivesTheDemonstrationDefaults)
{
    std::vector<std::string> errors;
    // A comment and a blank line set nothing and are not errors, so the result is the defaults
    // unchanged.
    const SimProfile profile = Parse("# nothing but a comment\n\n", errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(profile.devices.size(), 1u);
    // devices is looked up by instance number, not by position: further down, device.20 is found
    // with at(20). Only the bits under IdentityMask are compared, which leaves the other port bits
    // open.
    EXPECT_EQ(profile.devices.at(0).portValue & IdentityMask, IdentityInstrument);
    EXPECT_TRUE(profile.instrument.calibrated);
    // Later tests lean on this single default band to tell replacing the list from adding to it.
    ASSERT_EQ(profile.eut.failBands.size(), 1u);
}

TEST(Profile, GoodLinesSetWhatTheyName)
{
    // line is the whole profile text of one case. std::function gives the lambdas, each of its own
    // type, one common type so that they fit in an array.
    struct Case {
        const char* line;
        std::function<bool(const SimProfile&)> holds;
    };
    const Case cases[] = {
        {"version = 3.17",
         [](auto& p) { return p.instrument.versionMajor == 3 && p.instrument.versionMinor == 17; }},
        {"calibrated = no", [](auto& p) { return !p.instrument.calibrated; }},
        {"calibration.frequencies = 0.15, 1, 10, 80, 230",
         [](auto& p) {
             // Exact comparison of doubles works here because the parsed text and the literal must
             // round to the same nearest double.
             return p.instrument.calibrationMHz[0] == 0.15 && p.instrument.calibrationMHz[4] == 230.0;
         }},
        {"amplifier.max_drive = 0x0FFF", [](auto& p) { return p.instrument.maxDrive == 4095; }},
        {"amplifier.drive_per_volt = 80", [](auto& p) { return p.instrument.drivePerVolt == 80.0; }},
        {"amplifier.rolloff_mhz = 150", [](auto& p) { return p.instrument.rolloffMHz == 150.0; }},
        {"detector.per_volt = 1500", [](auto& p) { return p.instrument.detectorPerVolt == 1500.0; }},
        {"cdn.feedback_per_volt = 0.3", [](auto& p) { return p.instrument.feedbackPerVolt == 0.3; }},
        {"cdn.compression_volts = 0", [](auto& p) { return p.instrument.cdnCompressionVolts == 0.0; }},
        {"levelling_ms = 2500", [](auto& p) { return p.instrument.levellingMs == 2500.0; }},
        {"settle_ms=0", [](auto& p) { return p.instrument.settleMs == 0.0; }},
        {"pa_fault_after_s = 30  # a tired amplifier",
         [](auto& p) { return p.instrument.paFaultAfterS == 30.0; }},
        {"status_reports = off", [](auto& p) { return !p.instrument.statusReports; }},
        {"drive_with_measurement = no", [](auto& p) { return !p.instrument.driveWithMeasurement; }},
        {"eut.rest = 1, 2, 3.5, 9",
         [](auto& p) { return p.eut.restVolts[2] == 3.5 && p.eut.restVolts[3] == 9.0; }},
        {"eut.channels = AC",
         [](auto& p) {
             // Channel letters become indexes, A to 0 up to D to 3, so AC sets elements 0 and 2
             // and clears the other two.
             return p.eut.connected == std::array<bool, 4>{true, false, true, false};
         }},
        {"eut.channels = none", [](auto& p) { return p.eut.connected == std::array<bool, 4>{}; }},
        {"eut.fail = none", [](auto& p) { return p.eut.failBands.empty(); }},
        {"eut.fail = D 1.5 2.5 7",
         [](auto& p) {
             // The size is 1 and not 2 because a listed band pushes out the default one. D arrives
             // as channel 3.
             return p.eut.failBands.size() == 1 && p.eut.failBands[0].channel == 3 &&
                    p.eut.failBands[0].fromMHz == 1.5 && p.eut.failBands[0].volts == 7.0;
         }},
        {"eut.transient = C 24.9 25.1 6.5 400 200",
         [](auto& p) {
             // The numbers after the channel are read in the order from, to, volts, after, for.
             // The default fail band must survive, since a transient line touches only its own
             // list.
             return p.eut.transients.size() == 1 && p.eut.transients[0].channel == 2 &&
                    p.eut.transients[0].toMHz == 25.1 && p.eut.transients[0].volts == 6.5 &&
                    p.eut.transients[0].afterMs == 400.0 && p.eut.transients[0].forMs == 200.0 &&
                    p.eut.failBands.size() == 1;
         }},
        {"eut.transient = none", [](auto& p) { return p.eut.transients.empty(); }},
        {"eut.fail_above_volts = 5", [](auto& p) { return p.eut.failAboveVolts == 5.0; }},
        {"eut.noise_volts = 0", [](auto& p) { return p.eut.noiseVolts == 0.0; }},
        {"eut.seed = 42", [](auto& p) { return p.eut.seed == 42u; }},
        {"fault.short_writes = 3, 10 12",
         [](auto& p) {
             // Commas and blanks both separate numbers, even mixed in one list.
             return p.faults.shortWrites == std::set<uint64_t>{3, 10, 12};
         }},
        {"fault.failed_reads = 5", [](auto& p) { return p.faults.failedReads == std::set<uint64_t>{5}; }},
        {"fault.garbage_reads = 1,2", [](auto& p) { return p.faults.garbageReads.size() == 2; }},
        {"fault.split_reads = 7", [](auto& p) { return p.faults.splitReads.count(7) == 1; }},
        {"fault.seed = 9", [](auto& p) { return p.faults.seed == 9u; }},
        {"device.0 = none", [](auto& p) { return p.devices.empty(); }},
        {"device.3 = elder",
         [](auto& p) {
             // Without serial= the parser builds one from SIM, the instance in three digits and
             // three digits for the identity. In the bus test, fennel with identity 36 at instance
             // 4 gives SIM004036 in the same way.
             const DeviceSpec& d = p.devices.at(3);
             return (d.portValue & IdentityMask) == IdentityElder && d.serialId == "SIM003016";
         }},
        {"device.20 = 0x2B serial=TV8299999",
         [](auto& p) { return p.devices.at(20).isInstrument() && p.devices.at(20).serialId == "TV8299999"; }},
        {"device.5 = 60 fails=serial,ports",
         [](auto& p) {
             // A bare number is taken as the port value, here in decimal. Only the calls listed
             // after fails= are made to fail, so configFails stays false.
             const DeviceSpec& d = p.devices.at(5);
             return d.portValue == 60 && d.serialFails && d.portsFail && !d.configFails;
         }},
        {"device.6 = alder fails=config serial=AL0000001",
         [](auto& p) {
             // Options may come in either order: fails= stands before serial= here.
             const DeviceSpec& d = p.devices.at(6);
             return (d.portValue & IdentityMask) == IdentityAlder && d.configFails &&
                    d.serialId == "AL0000001";
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const SimProfile profile = Parse(c.line, errors);
        EXPECT_TRUE(errors.empty()) << c.line << ": " << (errors.empty() ? "" : errors[0]);
        EXPECT_TRUE(c.holds(profile)) << c.line;
    }
}

TEST(Profile, BadLinesAreReportedWithTheirNumberAndChangeNothing)
{
    // why is only a part of the message, so the wording around it can change without breaking a
    // row.
    struct Case {
        const char* line;
        const char* why;
    };
    // Several rows sit just past a limit: minor version 256, instance 21 after 0..20, a serial of
    // ten characters where nine fit, and a port value of 33 bits. 1e999 overflows a double and
    // must be refused like text, not stored as infinity.
    const Case cases[] = {
        {"levelling_ms 200", "expected \"key = value\""},
        {"= 5", "the key is missing"},
        {"levelling_ms =", "is missing"},
        {"levelling = 5", "unknown key \"levelling\""},
        {"levelling_ms = fast", "\"fast\" is not a number"},
        {"levelling_ms = 12ms", "not a number"},
        {"levelling_ms = -1", "outside"},
        {"levelling_ms = nan", "not a number"},
        {"levelling_ms = 1e999", "not a number"},
        {"version = 2", "MAJOR.MINOR"},
        {"version = 2.256", "MAJOR.MINOR"},
        {"calibrated = maybe", "not yes or no"},
        {"calibration.frequencies = 1, 2, 3", "five frequencies"},
        {"calibration.frequencies = 1, 2, 2, 4, 5", "ascend"},
        {"amplifier.max_drive = 0", "some drive"},
        {"amplifier.max_drive = 70000", "more than 65535"},
        {"eut.rest = 1, 2, 3", "four voltages"},
        {"eut.rest = 1, 2, 3, 11", "outside"},
        {"eut.channels = ABX", "not a channel"},
        {"eut.fail = E 1 2 5", "not a channel"},
        {"eut.fail = B 30 20 5", "ends below its start"},
        {"eut.fail = B 20 30", "CHANNEL FROM_MHZ TO_MHZ VOLTS"},
        {"eut.transient = B 20 30 5 400", "CHANNEL FROM_MHZ TO_MHZ VOLTS AFTER_MS FOR_MS"},
        {"eut.transient = B 30 20 5 400 200", "ends below its start"},
        {"eut.transient = B 20 30 5 -1 200", "outside"},
        {"fault.short_writes = 0", "counted from 1"},
        {"fault.failed_reads = 1, x", "not a whole number"},
        {"fault.seed = -3", "not a whole number"},
        {"device.21 = instrument", "instances are 0..20"},
        {"device.x = instrument", "instances are 0..20"},
        {"device.2 = toaster", "neither a device kind nor a port value"},
        {"device.2 = 0x1FFFFFFFF", "neither a device kind nor a port value"},
        {"device.2 = cedar serial=0123456789", "1 to 9 characters"},
        {"device.2 = cedar fails=power", "not serial, config or ports"},
        {"device.2 = cedar colour=red", "unexpected"},
        {"device.0 = none please", "nothing may follow none"},
    };
    const SimProfile defaults = DefaultProfile();
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // The comment and the blank line put the bad line third, which proves that skipped lines
        // are counted too.
        const SimProfile profile = Parse(std::string("# profile\n\n") + c.line + "\n", errors);
        // Exactly one error is allowed per bad line. The assertion also guards the errors[0]
        // below, and when it fails the remaining rows are not run.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(errors[0].rfind("line 3: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << c.line << " -> " << errors[0];
        // These three values would show a line that was half applied. If device.21 were stored the
        // device count would be 2, if "none please" passed as none it would be 0, and if eut.fail
        // cleared the list before checking its arguments no band would be left.
        EXPECT_EQ(profile.instrument.levellingMs, defaults.instrument.levellingMs) << c.line;
        EXPECT_EQ(profile.devices.size(), 1u) << c.line;
        EXPECT_EQ(profile.eut.failBands.size(), 1u) << c.line;
    }
}

TEST(Profile, ListedFailBandsReplaceTheDefaultAndAddUp)
{
    std::vector<std::string> errors;
    const SimProfile profile = Parse(
        "eut.fail = A 1 2 8\neut.fail = C 50 60 0.5\n"
        "eut.transient = B 1 2 8 0 50\neut.transient = D 3 4 9 10 20\n",
        errors);
    EXPECT_TRUE(errors.empty());
    // The first eut.fail drops the default band and the second is appended, giving 2 and not 3 or
    // 1. Bands keep the order of their lines.
    ASSERT_EQ(profile.eut.failBands.size(), 2u);
    EXPECT_EQ(profile.eut.failBands[0].channel, 0);
    EXPECT_EQ(profile.eut.failBands[1].channel, 2);
    ASSERT_EQ(profile.eut.transients.size(), 2u);
    EXPECT_EQ(profile.eut.transients[1].channel, 3);
}

TEST(Profile, GoodLinesStillApplyAroundBadOnesAndOddBytesDoNotHurt)
{
    std::vector<std::string> errors;
    // Six lines: a good one ending in CRLF, raw bytes, a lone NUL, a good one, 100000 letters, and
    // a good one without a newline. The NUL is added as a std::string because a literal converted
    // from a char pointer would end there.
    const std::string text = std::string("levelling_ms = 500\r\n\x01\xFF\xFE garbage\n") +
                             std::string(1, '\0') + "\nsettle_ms = 7\n" + std::string(100000, 'x') +
                             "\nversion=1.2";
    const SimProfile profile = Parse(text, errors);
    // The carriage return must be dropped before the number is read, or "500\r" would be refused
    // just as "12ms" is.
    EXPECT_EQ(profile.instrument.levellingMs, 500.0);
    EXPECT_EQ(profile.instrument.settleMs, 7.0);
    EXPECT_EQ(profile.instrument.versionMinor, 2);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("line 2:", 0), 0u);
}

TEST(Profile, FilesAreReadAndUnreadableOnesNamed)
{
    const std::string path = ::testing::TempDir() + "usbi2cio_profile_test.txt";
    {
        // The inner scope closes the stream, so the text is on disk before LoadProfile opens the
        // file.
        std::ofstream file(path);
        file << "calibrated = no\nbogus = 1\n";
    }
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadProfile(path, errors).instrument.calibrated);
    ASSERT_EQ(errors.size(), 1u);
    // LoadProfile puts the path in front of the message, which from ParseProfile alone begins with
    // "line".
    EXPECT_EQ(errors[0], path + ": line 2: unknown key \"bogus\"");
    std::remove(path.c_str());

    errors.clear();
    // The file is gone now, so the defaults come back, calibrated again, with one error that names
    // the path.
    EXPECT_TRUE(LoadProfile(path, errors).instrument.calibrated);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos);

    errors.clear();
    // On Linux a directory can be opened as a file but not read, so a failure after a successful
    // open must be reported too.
    LoadProfile(::testing::TempDir(), errors);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(Profile, ShippedExamplesReadWithoutAComplaint)
{
    // USBI2CIO_PROFILE_DIR must be defined by the build; the examples are read from there and not
    // from copies.
    for (const char* name : {"several-devices", "faulty-link", "uncalibrated"}) {
        std::vector<std::string> errors;
        const SimProfile profile =
            LoadProfile(std::string(USBI2CIO_PROFILE_DIR) + "/" + name + ".profile", errors);
        EXPECT_TRUE(errors.empty()) << name << ": " << (errors.empty() ? "" : errors[0]);
    }
    std::vector<std::string> errors;
    const SimProfile devices =
        LoadProfile(std::string(USBI2CIO_PROFILE_DIR) + "/several-devices.profile", errors);
    // These two checks are tied to the contents of the shipped profile, so editing its device list
    // means editing them as well.
    EXPECT_EQ(devices.devices.size(), 8u);
    EXPECT_EQ(devices.devices.at(5).portValue & IdentityMask, 112u);
}

}  // namespace
}  // namespace usbi2cio::test
