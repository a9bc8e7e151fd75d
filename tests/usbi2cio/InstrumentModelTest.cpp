// The simulated instrument on a fake clock: levelling time, drive, measurement, the
// set-point-unreachable report, amplifier faults, unsolicited reports and the EUT.
#include <gtest/gtest.h>

#include <cmath>

#include "TestBytes.h"
#include "usbi2cio/InstrumentModel.h"
#include "usbi2cio/InstrumentPhysics.h"

namespace usbi2cio::test {
namespace {

// Drives the model with command frames in hex and a clock that moves only when a test moves it.
// The usual order is to send, advance the time, then collect the replies. What falls due in a jump
// of the clock is there at the next look, so a test can pass seconds in one step.
class InstrumentModelTest : public ::testing::Test {
protected:
    void make(InstrumentSettings settings = {}, EutSettings eut = {})
    {
        // The model asks for the time through this lambda on each reading, so changing nowNs is
        // all it takes to move it. A new model starts with fresh state, but the clock runs on from
        // where it stood.
        model = std::make_unique<InstrumentModel>(settings, eut, [this] { return nowNs; });
    }
    void SetUp() override { make(); }

    void send(const std::string& hex)
    {
        const Bytes bytes = Hex(hex);
        model->receive(bytes.data(), bytes.size());
    }
    // Every reply queued so far.
    std::vector<CommandFrame> replies()
    {
        // The buffer is sized to exactly what is ready and then emptied out of the model, so a
        // second call returns only what came since. Tests also call this just to throw away
        // reports they do not care about.
        Bytes stream(model->readyReplyBytes());
        model->takeReplyBytes(stream.data(), stream.size());
        return Frames(stream);
    }
    void advanceMs(double ms) { nowNs += static_cast<int64_t>(ms * 1e6); }
    // Output on, frequency applied, then a set point on the internal RF input.
    void levelAt(const std::string& bandAndWord, uint16_t setPoint)
    {
        // The order is output on, band, frequency word, apply, set point. The text is cut as band
        // and word: "00 48 00 00 00" gives "00" for code 47 and "48 00 00 00" for code 46.
        send("01 03 4B 80 04");
        send("01 03 47 " + bandAndWord.substr(0, 2) + " 04");
        send("01 06 46 " + bandAndWord.substr(3) + " 04");
        send("01 03 48 01 04");
        char frame[64];
        // The set point goes high byte first: 20000 is 0x4E20 and is sent as "4E 20". The 80 after
        // the code selects the internal RF input; 00 there selects the feedback input.
        std::snprintf(frame, sizeof frame, "01 09 49 80 00 00 00 00 %02X %02X 04", setPoint >> 8,
                      setPoint & 0xFF);
        send(frame);
    }

    // Starts at 5 s rather than zero, so a model that took zero for its own start would be
    // noticed. It also leaves room to step the clock back.
    int64_t nowNs = 5'000'000'000;
    std::unique_ptr<InstrumentModel> model;
};

// Band, then the frequency word with its high byte first. In band 0 the frequency is 1000 - word *
// 50 / 2^26 MHz: 0x48000000 / 2^26 = 18, and 1000 - 900 = 100.
constexpr const char* At100MHz = "00 48 00 00 00";
constexpr const char* At10MHz = "00 4E CC CC CD";
constexpr const char* At25MHz = "00 4E 00 00 00";
constexpr const char* At230MHz = "00 3D 99 99 9A";

TEST_F(InstrumentModelTest, AnswersVersionStatusAndDriveRequests)
{
    send("01 03 20 00 04");
    send("01 03 22 00 04");
    send("01 03 26 00 04");
    const auto frames = replies();
    // Replies queue up in the order of the requests, and none is lost when several wait. With no
    // output set, the drive reply carries control byte 0x81 and drive 0.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(HexText(BuildFrame(frames[0].code, frames[0].payload)), "01 07 C0 00 00 00 02 04 04");
    EXPECT_EQ(HexText(BuildFrame(frames[1].code, frames[1].payload)), "01 06 C3 00 00 00 00 04");
    EXPECT_EQ(HexText(BuildFrame(frames[2].code, frames[2].payload)), "01 07 C6 00 00 81 00 00 04");
}

TEST_F(InstrumentModelTest, LevellingBitClearsAfterTheLevellingTimeAndIsReported)
{
    levelAt(At100MHz, 20000);
    EXPECT_DOUBLE_EQ(model->frequencyMHz(), 100.0);
    EXPECT_TRUE(model->levelling());
    EXPECT_EQ(model->statusByte(), StatusLevelling);
    // The set point over the detector's slope is the stress in volts, and that times the drive
    // slope is the drive the loop must end at.
    const double target =
        20000 / DetectorPerVolt(model->settings(), 100.0) * DrivePerVolt(model->settings(), 100.0);

    advanceMs(600);
    EXPECT_TRUE(model->levelling());
    // The loop is on its way: half the time, about half the drive.
    EXPECT_NEAR(model->drive(), target / 2, target * 0.01);
    // Nothing is reported while the loop is still moving; the report belongs to the end of
    // levelling.
    EXPECT_TRUE(replies().empty());

    advanceMs(600);
    EXPECT_FALSE(model->levelling());
    EXPECT_NEAR(model->drive(), target, 1.0);
    const auto frames = replies();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, ReplyStatusReport);
    // The status byte reported is the new one, with the levelling bit already gone.
    EXPECT_EQ(frames[0].payload, Bytes{0x00});

    // A new frequency starts the loop again.
    send("01 03 47 00 04");
    // No set point is sent this time: applying the frequency alone must start levelling again
    // towards the old one.
    send("01 06 46 4E CC CC CD 04");
    send("01 03 48 01 04");
    EXPECT_TRUE(model->levelling());
}

TEST_F(InstrumentModelTest, DriveRisesWithSetPointAndFrequency)
{
    const auto settledDrive = [&](const char* frequency, uint16_t setPoint) {
        // A fresh model each time, so the drive measured owes nothing to the point before it.
        make();
        levelAt(frequency, setPoint);
        advanceMs(2000);
        send("01 03 26 00 04");
        const auto frames = replies();
        // The levelling report was queued first, so the drive reply is the last frame.
        const CommandFrame& drive = frames.back();
        EXPECT_EQ(drive.code, ReplyDrive);
        // Payload bytes 3 and 4 are frame bytes 6 and 7, high byte first, unlike the measurement
        // words.
        return drive.payload[3] << 8 | drive.payload[4];
    };
    const int low = settledDrive(At10MHz, 10000);
    const int high = settledDrive(At10MHz, 20000);
    const int rolledOff = settledDrive(At230MHz, 20000);
    EXPECT_GT(low, 100);
    // The drive is proportional to the set point below the amplifier's limit; the margin of 2
    // covers rounding, since an error of half a step in low is doubled.
    EXPECT_NEAR(high, 2 * low, 2);
    // For the same set point the higher frequency needs at least 30% more drive, because the
    // slopes depend on frequency.
    EXPECT_GT(rolledOff, high * 1.3);
    EXPECT_LE(rolledOff, model->settings().maxDrive);
}

TEST_F(InstrumentModelTest, MeasurementReportsTheStressLevelledOn)
{
    // Internal RF input: the stress word carries the stress itself.
    levelAt(At100MHz, 20000);
    advanceMs(1500);
    const double stress = 20000 / DetectorPerVolt(model->settings(), 100.0);
    EXPECT_NEAR(model->stressVolts(), stress, 1e-6);
    send("01 03 25 00 04");
    auto frames = replies();
    ASSERT_EQ(frames.size(), 2u);  // the levelling report, then the measurement
    const Bytes& m = frames[1].payload;
    EXPECT_EQ(frames[1].code, ReplyMeasurement);
    EXPECT_EQ(m[0], 0xF3);
    // The word comes low byte first and one step is 25.088 / 1024 = 0.0245 V, so 0.03 V allows a
    // little more than one step.
    EXPECT_NEAR((m[1] | m[2] << 8) * 25.088 / 1024, stress, 0.03);

    // Feedback input: the loop holds the feedback at the set point.
    send("01 09 49 00 00 00 00 00 01 00 04");
    advanceMs(1500);
    // Drops the report of this second levelling, so the frames counted next are only the answers
    // to the request.
    replies();
    send("01 03 25 00 04");
    frames = replies();
    ASSERT_EQ(frames.size(), 2u);  // the drive read-back comes with it on this input
    EXPECT_NEAR(frames[0].payload[1] | frames[0].payload[2] << 8, 0x100, 1);
    EXPECT_EQ(frames[1].code, ReplyDrive);
    EXPECT_EQ(frames[1].payload[2], 0x00);
}

TEST_F(InstrumentModelTest, TheEnhancedCdnCompressesItsFeedbackAndTheLoopLevelsThroughIt)
{
    const InstrumentSettings& settings = model->settings();
    const double slope = FeedbackPerVolt(settings, 100.0);
    // At 1 V the feedback is within 1% of the straight line; at 18 V it must lie more than 10%
    // below it.
    EXPECT_NEAR(FeedbackVolts(settings, 1.0, 100.0), slope, slope * 0.01);
    EXPECT_LT(FeedbackVolts(settings, 18.0, 100.0), 18.0 * slope * 0.9);
    // StressForFeedback must undo FeedbackVolts over the whole range used, both where the curve is
    // nearly straight and where it bends.
    for (double volts : {0.5, 3.0, 10.0, 18.0})
        EXPECT_NEAR(StressForFeedback(settings, FeedbackVolts(settings, volts, 100.0), 100.0), volts, 1e-9);
    // The feedback only approaches this value, compression volts times slope, as the stress grows.
    // No finite stress gives it, so the inverse is infinite instead of dividing by zero.
    EXPECT_TRUE(std::isinf(StressForFeedback(settings, settings.cdnCompressionVolts * slope, 100.0)));

    // Levelled on the feedback input, the stress is the one whose feedback is the set point.
    send("01 03 4B 80 04");
    send("01 03 47 " + std::string(At100MHz).substr(0, 2) + " 04");
    send("01 06 46 " + std::string(At100MHz).substr(3) + " 04");
    send("01 03 48 01 04");
    send("01 09 49 00 00 00 00 00 00 A0 04");  // 160 steps: 3.92 V of feedback
    advanceMs(1500);
    EXPECT_NEAR(model->stressVolts(), StressForFeedback(settings, 160 * 25.088 / 1024, model->frequencyMHz()),
                1e-6);
}

TEST_F(InstrumentModelTest, FixedDriveIsHeldOpenLoopAndOutputOffRemovesTheStress)
{
    send("01 03 4B 80 04");
    send("01 09 49 81 01 2C 00 00 00 00 04");  // drive 300
    EXPECT_TRUE(model->levelling());
    // A fixed drive has no loop to wait for, so it is done after settleMs, and exactly at that
    // time rather than just after it.
    advanceMs(model->settings().settleMs);
    EXPECT_FALSE(model->levelling());
    EXPECT_EQ(model->drive(), 300);
    // No frequency has been sent, so the expected stress is worked out at 1 MHz, where the model
    // starts.
    EXPECT_NEAR(model->stressVolts(), 300 / DrivePerVolt(model->settings(), 1.0), 1e-9);
    EXPECT_EQ(model->levelControl().controlByte, 0x81);

    // Output off takes effect at once: drive and stress read zero without any advance of the
    // clock.
    send("01 03 4B 00 04");
    EXPECT_FALSE(model->outputOn());
    EXPECT_EQ(model->stressVolts(), 0.0);
    EXPECT_EQ(model->drive(), 0);
    EXPECT_FALSE(model->levelling());
}

TEST_F(InstrumentModelTest, SetPointBeyondTheAmplifiersReachIsReportedOnce)
{
    levelAt(At230MHz, 60000);  // about 27 V at 230 MHz
    // Known as soon as the set point is in, though the report waits until levelling has ended.
    EXPECT_TRUE(model->setPointUnreachable());
    advanceMs(1200);
    EXPECT_EQ(model->drive(), model->settings().maxDrive);
    const auto frames = replies();
    // First the end of levelling, then the unreachable report. The loop stops at the largest
    // drive, and the five seconds that follow must not repeat the report.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].code, ReplyStatusReport);
    EXPECT_EQ(frames[1].code, ReplySetPointUnreachable);
    EXPECT_EQ(frames[1].payload, Bytes{0x00});
    advanceMs(5000);
    EXPECT_TRUE(replies().empty());

    // Within reach nothing is reported beyond the end of levelling.
    levelAt(At230MHz, 10000);
    // A new set point within reach clears the condition without the output being switched off.
    EXPECT_FALSE(model->setPointUnreachable());
    advanceMs(1200);
    EXPECT_EQ(replies().size(), 1u);
}

TEST_F(InstrumentModelTest, AmplifierFaultShowsInStatusStopsTheStressAndClearsWithTheOutput)
{
    levelAt(At100MHz, 10000);
    advanceMs(1500);
    // Empties the queue of the levelling report, so the single frame expected below can only be
    // the fault's.
    replies();
    model->setPaFault(true);
    EXPECT_EQ(model->statusByte(), StatusPaFault);
    // The output is still on; the fault alone brings the stress to zero.
    EXPECT_EQ(model->stressVolts(), 0.0);
    auto frames = replies();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, ReplyStatusReport);
    EXPECT_EQ(frames[0].payload, Bytes{StatusPaFault});
    send("01 03 22 00 04");
    // Payload byte 3 is frame byte 6, where the status reply carries its status byte.
    EXPECT_EQ(replies()[0].payload[3], StatusPaFault);

    send("01 03 4B 00 04");
    EXPECT_FALSE(model->paFault());
}

TEST_F(InstrumentModelTest, AmplifierTripsAfterTheConfiguredTimeOfOutput)
{
    InstrumentSettings settings;
    settings.paFaultAfterS = 10;
    settings.levellingMs = 20000;  // still levelling when it trips
    make(settings);
    levelAt(At100MHz, 10000);
    // One millisecond short of the 10 s there is no fault, and at exactly 10 s there is. The fault
    // replaces the levelling bit, although the 20 s of levelling are only half over.
    advanceMs(9999);
    EXPECT_EQ(model->statusByte(), StatusLevelling);
    advanceMs(1);
    EXPECT_EQ(model->statusByte(), StatusPaFault);
    // Carries the clock to 30 s, well past the end of levelling at 20 s.
    advanceMs(20000);
    // One report at the trip; the end of levelling under a fault reports nothing more.
    const auto frames = replies();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].payload, Bytes{StatusPaFault});
}

TEST_F(InstrumentModelTest, UnsolicitedReportsCanBeSwitchedOff)
{
    InstrumentSettings settings;
    settings.statusReports = false;
    make(settings);
    levelAt(At100MHz, 10000);
    advanceMs(1500);
    // The end of levelling, normally reported by now, passes in silence.
    EXPECT_TRUE(replies().empty());
}

TEST_F(InstrumentModelTest, QueriesNeverChangeTheInstrument)
{
    levelAt(At100MHz, 20000);
    advanceMs(300);
    // Gathers what the model shows, noise included, so equal results mean that a look neither
    // advances the noise nor consumes anything. At 300 ms the loop is still on its way, so the
    // drive is a value that moves.
    const auto look = [&] {
        return std::make_tuple(model->levelling(), model->statusByte(), model->drive(), model->stressVolts(),
                               model->channelVolts(), model->measurement().stressWord, model->paFault());
    };
    const auto first = look();
    EXPECT_EQ(look(), first);
    EXPECT_EQ(look(), first);
    advanceMs(50);  // the noise and the ramp move with time only
    // Element 2 is the drive, which is still ramping and so must differ 50 ms later.
    EXPECT_NE(std::get<2>(look()), std::get<2>(first));
    // Back to the earlier moment, the model must show the same values again: they follow from the
    // time and the commands, not from how often or in which order it was asked.
    nowNs -= 50'000'000;
    EXPECT_EQ(look(), first);
}

TEST_F(InstrumentModelTest, EutChannelBLeavesItsWindowOnlyInsideTheFailingBand)
{
    const auto channelsAt = [&](const char* frequency) {
        make();
        levelAt(frequency, 20000);  // about 10 V
        advanceMs(1500);
        return model->channelVolts();
    };
    // At both of these frequencies all channels stay inside the window of 2 to 3 V, even under
    // stress.
    for (const char* healthy : {At10MHz, At100MHz}) {
        for (double volts : channelsAt(healthy)) {
            EXPECT_GT(volts, 2.0);
            EXPECT_LT(volts, 3.0);
        }
    }
    const auto failing = channelsAt(At25MHz);
    // Index 1 is channel B, which alone is checked to leave the window; channel A under the same
    // stress must not.
    EXPECT_GT(failing[1], 3.0);
    EXPECT_LT(failing[0], 3.0);
    // Without stress the EUT is at rest whatever the frequency.
    send("01 03 4B 00 04");
    EXPECT_LT(model->channelVolts()[1], 3.0);
}

TEST_F(InstrumentModelTest, ATransientUpsetsItsChannelForAWhileOnceTheStressHasSettled)
{
    EutSettings eut;
    // With no failing band and no noise, the channels rest at exactly 2.5 V, so the values below
    // can be compared for equality.
    eut.failBands.clear();
    eut.noiseVolts = 0.0;
    eut.transients = {{2, 24.9, 25.1, 6.5, 400.0, 200.0}};  // C, 400 ms after settling, for 200 ms
    const double levellingMs = InstrumentSettings{}.levellingMs;
    struct Case {
        const char* frequency;
        double msAfterSettling;
        double channelC;
    } cases[] = {
        {At25MHz, 399.0, 2.5}, {At25MHz, 400.0, 6.5}, {At25MHz, 599.0, 6.5},
        {At25MHz, 600.0, 2.5}, {At10MHz, 500.0, 2.5},
    };
    // The transient covers 400 ms up to but not including 600 ms: 400 and 599 show 6.5 V, 399 and
    // 600 show 2.5 V. The last case falls within that time but at a frequency outside 24.9 to 25.1
    // MHz, so nothing happens.
    for (const Case& c : cases) {
        make({}, eut);
        levelAt(c.frequency, 20000);  // about 10 V
        // The delay counts from the end of levelling, so the levelling time is added first.
        advanceMs(levellingMs + c.msAfterSettling);
        EXPECT_EQ(model->channelVolts()[2], c.channelC) << c.frequency << " +" << c.msAfterSettling;
        EXPECT_EQ(model->channelVolts()[1], 2.5);
    }
    // Without stress the EUT is at rest, transient or not.
    make({}, eut);
    levelAt(At25MHz, 20000);
    // Lands in the middle of the transient, so it is switching the output off that brings channel
    // C back to rest.
    advanceMs(levellingMs + 500.0);
    send("01 03 4B 00 04");
    EXPECT_EQ(model->channelVolts()[2], 2.5);
}

TEST_F(InstrumentModelTest, CalibrationReplyDecodesIntoASensibleTable)
{
    send("01 03 4D 01 04");
    const auto frames = replies();
    ASSERT_EQ(frames.size(), 1u);
    const Bytes frame = BuildFrame(frames[0].code, frames[0].payload);
    ASSERT_LE(frame.size(), MaxReceivedFrameBytes);

    // Decode as the program does: 32-bit float words, rows until three zero bytes.
    for (size_t k = 0; k < CalibrationColumns; ++k) {
        const uint8_t* b = &frame[4 + 4 * k];
        // The sum is held in a float on purpose, low byte first in the frame. Near 2^30 a float
        // steps by 128, so rounding is off by at most 64, or 64 * 50 / 2^26 = 0.00005 MHz, well
        // inside the margin.
        const float raw = ((static_cast<float>(b[3]) * 256 + b[2]) * 256 + b[1]) * 256 + b[0];
        EXPECT_NEAR(1000 - raw * 50 / 67108864.0, model->settings().calibrationMHz[k], 1e-3);
    }
    std::vector<double> levels;
    std::vector<std::array<int, 5>> setPoints;
    // After 4 bytes of head and 5 words of 4 bytes, rows start at 24, each with 2 bytes of level
    // and 5 set points of 2. Two zero bytes would not mark the end, since a level of 0 dB encodes
    // as 00 00; the third byte tells such a row from the end.
    for (size_t p = 24; frame[p] != 0 || frame[p + 1] != 0 || frame[p + 2] != 0; p += 12) {
        levels.push_back(DecodeLevelDb({frame[p], frame[p + 1]}));
        std::array<int, 5> row{};
        for (int k = 0; k < 5; ++k) row[k] = frame[p + 2 + 2 * k] | frame[p + 3 + 2 * k] << 8;
        setPoints.push_back(row);
    }
    // Row 7 is used further down, so at least 8 rows must be there; the assertion stops the test
    // before it could read past the end.
    ASSERT_GE(levels.size(), 8u);
    EXPECT_LT(LevelDbToVolts(levels.front()), 2.0);
    EXPECT_GT(LevelDbToVolts(levels.back()), 20.0);
    // Levels and set points must rise strictly from row to row in every column, so that a level
    // leads to one set point and back.
    for (size_t r = 1; r < levels.size(); ++r) {
        EXPECT_GT(levels[r], levels[r - 1]);
        for (int k = 0; k < 5; ++k) EXPECT_GT(setPoints[r][k], setPoints[r - 1][k]);
    }

    // A row's set point, sent at its frequency, gives that row's level.
    const size_t row = 7;
    // Column 3 is the one for 100 MHz. This ties the table to the model's levelling: the stress
    // reached must be within 0.01 dB of the row, with levels encoded in steps of 1/256 dB.
    levelAt(At100MHz, static_cast<uint16_t>(setPoints[row][3]));
    advanceMs(1500);
    EXPECT_NEAR(VoltsToLevelDb(model->stressVolts()), levels[row], 0.01);
}

TEST_F(InstrumentModelTest, UncalibratedInstrumentDoesNotAnswerTheCalibrationRequest)
{
    InstrumentSettings settings;
    settings.calibrated = false;
    make(settings);
    send("01 03 4D 01 04");
    // The request is met with silence, not an empty table or an error frame, so a caller must be
    // ready to wait in vain.
    EXPECT_TRUE(replies().empty());
}

TEST_F(InstrumentModelTest, LinkFramesClearStaleRepliesAndLeaveTheAmplifierSafe)
{
    levelAt(At100MHz, 10000);
    send("01 03 4A 40 04");
    // Bit 7 of this byte switches the output and bit 0 the prompt, so 81 turns both on.
    send("01 03 4B 81 04");
    EXPECT_TRUE(model->promptOn());
    EXPECT_EQ(model->modulationCode(), 0x40);
    send("01 03 20 00 04");
    // The version reply is already waiting when this frame arrives; it must be dropped, and the
    // frame itself gets no answer.
    send("01 03 31 00 04");
    EXPECT_TRUE(replies().empty());

    // A single frame undoes output, prompt, modulation and closed loop together, so none of the
    // settings made above can survive it.
    send("01 03 4C 00 04");
    EXPECT_FALSE(model->outputOn());
    EXPECT_FALSE(model->promptOn());
    EXPECT_EQ(model->modulationCode(), ModulationNone);
    EXPECT_FALSE(model->levelControl().closedLoop());
}

}  // namespace
}  // namespace usbi2cio::test
