// The colour dialog, the EUT settings dialog and the information window, driven
// through their controls' events as the windows drive them.
#include <gtest/gtest.h>

#include "app/CoreScopes.h"
#include "core/app/ShellFixture.h"
#include "display/DisplayDialogs.h"
#include "display/EutSettings.h"
#include "display/Information.h"
#include "storage/SettingsFile.h"
#include "support/RecordingPrinting.h"
#include "support/ScriptedColourChooser.h"

namespace tv82::test {
namespace {

class DisplayDialogsTest : public ShellFixture {
protected:
    DisplayDialogsTest() { core.graph.repaint = [this] { ++repaints; }; }

    void click(const std::string& control) { screen.events().fire(control, Event::Click); }
    void activate(const char* window) { screen.events().fire(window, Event::Activate); }

    // Declared before dialogs because members are constructed in order and the dialogs are handed
    // both of these when they are built.
    ScriptedColourChooser colours;
    RecordingPrinting printing;
    DisplayDialogs dialogs{DisplayDialogRecordsOf(core),
                           core.graph,
                           core.surface,
                           core.operatorBox,
                           core.clock,
                           screen.events(),
                           windows,
                           colours,
                           printing,
                           [this] { SaveSettings(core); }};
    // Counts calls of the graph's repaint hook, which the constructor installs.
    int repaints = 0;
};

TEST_F(DisplayDialogsTest, ColourButtonsPickFromTheCurrentColourAndRepaintForTheScreenColours)
{
    core.session.windowTitle = "Corvane Divirozoduv Ltd - TALV-8-2  v1.29";
    activate("scrncol");
    EXPECT_EQ(surface.text("scrncol"), "Corvane Divirozoduv Ltd - TALV-8-2  v1.29 Screen and Trace Colours");

    core.settings.gridcolor = 0x111111;
    // Answers are used in click order; an empty one stands for the operator cancelling the
    // chooser.
    colours.answers = {0x222222, std::nullopt, 0x333333};
    click("scrncol.Button2");  // Grid: picked
    click("scrncol.Button7");  // Achieved: cancelled, repainted all the same
    click("scrncol.Button12"); // Channel 3: picked, shown when the dialog closes
    // The chooser must open on the colour in use, here the grid's value before the pick.
    EXPECT_EQ(colours.openedOn.front(), 0x111111u);
    EXPECT_EQ(core.settings.gridcolor, 0x222222u);
    EXPECT_EQ(core.ansettings[2].colour, 0x333333u);
    // Grid and Achieved each repaint, the second even though it was cancelled; the channel colour
    // adds none.
    EXPECT_EQ(repaints, 2);

    click("scrncol.Button10");
    EXPECT_EQ(windows.requests.back(), "close scrncol");
}

TEST_F(DisplayDialogsTest, DefaultColoursComeBackOnYesButNotTheSetPointColour)
{
    // A value unlike any of the defaults checked below, so a reset that touched it would show at
    // the end.
    core.settings.setpointcolor = 0x123456;
    // Answering No must leave the colours alone and say so; the border still has its starting
    // colour.
    operatorBox.answers = {false};
    click("scrncol.Button9");
    EXPECT_EQ(operatorBox.texts("confirm"), (std::vector<std::string>{"Revert to Default Colours ?"}));
    EXPECT_EQ(operatorBox.texts("information"), (std::vector<std::string>{"No Colours have Changed"}));
    EXPECT_EQ(core.settings.bordercolor, colour::Aqua);

    operatorBox.answers = {true};
    click("scrncol.Button9");
    EXPECT_EQ(core.settings.bordercolor, 0xFFFF00u);
    EXPECT_EQ(core.settings.gridcolor, 0x000000u);
    EXPECT_EQ(core.settings.achievecolor, 0xFF0000u);
    EXPECT_EQ(core.settings.pscancolor, 0x008000u);
    EXPECT_EQ(core.settings.limitcolor, 0x4080FFu);
    EXPECT_EQ(core.ansettings[0].colour, 0x0000FFu);
    EXPECT_EQ(core.ansettings[1].colour, 0x808000u);
    EXPECT_EQ(core.ansettings[2].colour, 0x008000u);
    EXPECT_EQ(core.ansettings[3].colour, 0xFF0000u);
    EXPECT_EQ(core.settings.setpointcolor, 0x123456u);
    // One repaint over both clicks: the refused reset draws nothing.
    EXPECT_EQ(repaints, 1);
}

TEST(LimitValue, TakesDecimalNumbersARealHoldsAndNothingElse)
{
    // The whole text must be one finite number. Surrounding spaces, a sign, a bare fraction and an
    // exponent pass; a decimal comma, a trailing unit or a second sign fails. 1e39 is refused
    // because the largest float is about 3.4e38.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"9", 9.0f},      {" 2.5 ", 2.5f}, {"-1.25", -1.25f}, {"+3", 3.0f},      {".5", 0.5f},
        {"1e1", 10.0f},   {"", {}},        {"abc", {}},       {"2,5", {}},       {"3 V", {}},
        {"inf", {}},      {"nan", {}},     {"1e39", {}},      {"--1", {}},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(LimitValue(text), value) << '"' << text << '"';
}

TEST_F(DisplayDialogsTest, EutSettingsShowTheStoredValuesAndAcceptKeepsALimitThatIsNotANumber)
{
    LoadSettings(core);
    // The high limit comes before the low one in this record: 9.0 is shown in Edit29 and 1.0 in
    // Edit28, both with three decimals.
    core.ansettings[0] = {"Mains", 9.0f, 1.0f, 0x0000FF, true};
    core.settings.limitcolor = 0x4080FF;
    activate("analform");
    EXPECT_EQ(surface.text("analform.Edit30"), "Mains");
    EXPECT_EQ(surface.text("analform.Edit28"), "1.000");
    EXPECT_EQ(surface.text("analform.Edit29"), "9.000");
    EXPECT_EQ(surface.colour("analform.Shape22"), 0x0000FFu);
    EXPECT_EQ(surface.colour("analform.Shape21"), 0x4080FFu);

    int redraws = 0;
    // Replaces the hook that draws the graph, so the count shows that Accept redraws exactly once.
    core.graph.showGraph = [&redraws](const GraphInputs&) { ++redraws; };
    surface.setText("analform.Edit30", "Supply");
    surface.setText("analform.Edit28", "0.5");
    // Not a number, so Accept must keep the stored 9.0 and put "9.000" back in the field while
    // still taking the valid entries around it.
    surface.setText("analform.Edit29", "nine");
    surface.setText("analform.Edit39", "7.25");
    click("analform.Button1");

    EXPECT_EQ(core.ansettings[0].name, "Supply");
    EXPECT_FLOAT_EQ(core.ansettings[0].lowThreshold, 0.5f);
    EXPECT_FLOAT_EQ(core.ansettings[0].highThreshold, 9.0f);
    EXPECT_EQ(surface.text("analform.Edit29"), "9.000");
    EXPECT_FLOAT_EQ(core.ansettings[3].highThreshold, 7.25f);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(windows.requests.back(), "close analform");
    // Accept also runs the save callback given to the dialogs, so the file already holds the new
    // values. Its keys number the channels from 1, so aname1 is ansettings[0].
    const std::string saved = TempFolder::read(folder.path() / "TV82.INI");
    EXPECT_NE(saved.find("aname1=Supply\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("lowthresh1=0.5\r\n"), std::string::npos) << saved;
}

TEST_F(DisplayDialogsTest, TypingSurvivesColourChoicesAndDefaultsRefusedUntilAcceptOrCancel)
{
    activate("analform");
    surface.setText("analform.Edit30", "typed");
    surface.setText("analform.Edit28", "0.25");
    colours.answers = {0x00AA00, std::nullopt, 0x0055FF};
    click("analform.Button29");  // channel C: picked
    click("analform.Button27");  // channel A: cancelled
    click("analform.Button25");  // limit colour: picked
    // A picked colour goes into the record and its swatch at once, without waiting for Accept.
    EXPECT_EQ(core.ansettings[2].colour, 0x00AA00u);
    EXPECT_EQ(surface.colour("analform.Shape24"), 0x00AA00u);
    EXPECT_EQ(core.settings.limitcolor, 0x0055FFu);
    EXPECT_EQ(surface.colour("analform.Shape21"), 0x0055FFu);
    operatorBox.answers = {false};
    click("analform.Button3");
    EXPECT_EQ(operatorBox.texts("warningQuestion"),
              (std::vector<std::string>{"Replace Existing Data with Default Values?"}));
    // Neither the colour choices nor the refused defaults may refill the text fields, or typing
    // not yet accepted would be lost.
    EXPECT_EQ(surface.text("analform.Edit30"), "typed");
    EXPECT_EQ(surface.text("analform.Edit28"), "0.25");

    // Only now does the typing reach the records.
    click("analform.Button1");
    EXPECT_EQ(core.ansettings[0].name, "typed");
    EXPECT_FLOAT_EQ(core.ansettings[0].lowThreshold, 0.25f);
}

TEST_F(DisplayDialogsTest, DefaultSettingsReplaceNamesAndLimitsAndCancelDropsTyping)
{
    activate("analform");
    // Set to a colour of its own to show that the defaults replace names and limits but leave
    // channel colours as they are.
    core.ansettings[2].colour = 0x00AA00;
    operatorBox.answers = {true};
    click("analform.Button3");
    // Unlike typing, confirmed defaults are written to the records straight away, and the fields
    // are refilled to match.
    EXPECT_EQ(core.ansettings[3].name, "Chan D");
    EXPECT_FLOAT_EQ(core.ansettings[3].highThreshold, 9.0f);
    EXPECT_FLOAT_EQ(core.ansettings[3].lowThreshold, 1.0f);
    EXPECT_EQ(core.ansettings[2].colour, 0x00AA00u);
    EXPECT_EQ(surface.text("analform.Edit33"), "Chan D");
    EXPECT_EQ(surface.text("analform.Edit39"), "9.000");

    // Cancel closes without copying the fields, so the record keeps its name, and the next
    // activation refills the field from it.
    surface.setText("analform.Edit33", "dropped");
    click("analform.Button2");
    EXPECT_EQ(core.ansettings[3].name, "Chan D");
    EXPECT_EQ(windows.requests.back(), "close analform");
    activate("analform");
    EXPECT_EQ(surface.text("analform.Edit33"), "Chan D");
}

TEST_F(DisplayDialogsTest, InformationShowsTitleNotesCdnAndTheTimeItWasOpened)
{
    core.resultsFile.title = "Cable A";
    core.resultsFile.resultnotes = {"first", "", "third", "", "", "", "", "", "", ""};
    // The window takes its CDN text from this label of the main window when it is activated.
    surface.setText("Label73", "CDN M3 #42");
    clock.setLocal({2014, 3, 5, 9, 7, 0});
    activate("Info");

    EXPECT_EQ(surface.text("Info"), "Corvane Divirozoduv Ltd - TALV-8-2 Information");
    EXPECT_EQ(surface.text("Info.Edit1"), "Cable A");
    EXPECT_EQ(surface.text("Info.Label13"), "CDN M3 #42");
    EXPECT_EQ(surface.text("Info.Label24"), "09:07 5 Mar 2014");
    // The blank second note keeps its line, while the blank notes after the last used one are
    // dropped.
    EXPECT_EQ(surface.text("Info.Memo1"), "first\n\nthird");

    // Eleven lines typed: the first ten are the notes.
    std::string typed;
    for (int i = 1; i <= 11; ++i) typed += "line " + std::to_string(i) + (i < 11 ? "\n" : "");
    surface.setText("Info.Memo1", typed);
    // Leaving the memo stores the notes without waiting for the close button.
    screen.events().fire("Info.Memo1", Event::Exit);
    EXPECT_EQ(core.resultsFile.resultnotes[0], "line 1");
    EXPECT_EQ(core.resultsFile.resultnotes[9], "line 10");
    surface.setText("Info.Memo1", "only\ntwo");
    screen.events().fire("Info.Memo1", Event::Exit);
    EXPECT_EQ(core.resultsFile.resultnotes[1], "two");
    EXPECT_EQ(core.resultsFile.resultnotes[2], "");
    surface.setText("Info.Edit1", "Cable B");
    click("Info.Button1");
    EXPECT_EQ(core.resultsFile.title, "Cable B");
    EXPECT_EQ(windows.requests.back(), "close Info");

    // The fields hold the typing (UTF-8): "é" the files hold, "Ω" they do not. A line
    // beyond the tenth is not kept, and loses nothing.
    surface.setText("Info.Edit1", "\xce\xa9 caf\xc3\xa9");
    surface.setText("Info.Memo1", "5 \xce\xa9\n2\n3\n4\n5\n6\n7\n8\n9\n10\n\xce\xa9");
    click("Info.Button1");
    // Text is converted from UTF-8 to Windows-1252 when stored: the two bytes of "é" become the
    // single byte E9, and "Ω", which has no place in that set, becomes "?".
    EXPECT_EQ(core.resultsFile.title, "? caf\xe9");
    EXPECT_EQ(core.resultsFile.resultnotes[0], "5 ?");
    // One message covers the title and the notes together, although both lost a character.
    EXPECT_EQ(
        operatorBox.texts("warning"),
        std::vector<std::string>{"Characters that the program's files cannot hold (they use the Windows-1252 "
                                 "character set) are kept and saved as \"?\" in the title and the notes."});
    // Forgets the earlier warning so the next check sees only what the following click raises.
    operatorBox.clear();
    // The "Ω" is now only on the eleventh line, which is cut off, so no kept character is lost and
    // no warning is due.
    surface.setText("Info.Memo1", "ok\n2\n3\n4\n5\n6\n7\n8\n9\n10\n\xce\xa9");
    surface.setText("Info.Edit1", "Cable B");
    click("Info.Button1");
    EXPECT_TRUE(operatorBox.texts("warning").empty());

    // Clearing empties the stored notes as well as the memo on screen.
    click("Info.Button3");
    for (const std::string& note : core.resultsFile.resultnotes) EXPECT_EQ(note, "");
    EXPECT_EQ(surface.text("Info.Memo1"), "");

    click("Info.Button2");
    ASSERT_EQ(printing.printed.size(), 1u);
    EXPECT_EQ(printing.printed[0].first, "Info");
    EXPECT_EQ(printing.printed[0].second, WindowPrinting::Size::AsOnScreen);
    // A successful print is silent; only a failed outcome is reported, using the printing side's
    // own message unchanged.
    EXPECT_TRUE(operatorBox.texts("warning").empty());
    printing.outcome = {false, "The printer \"Lab\" did not take the picture of the window; nothing was printed."};
    click("Info.Button2");
    EXPECT_EQ(operatorBox.texts("warning"),
              std::vector<std::string>{"The printer \"Lab\" did not take the picture of the window; nothing was printed."});
}

TEST_F(DisplayDialogsTest, TheCalibrationPlotShowsForTheEnhancedTestTypeOnly)
{
    std::vector<const TransducerCharacteristic*> plotted;
    // The hook receives the characteristic to draw, or null when no plot should be shown.
    dialogs.information().showPlot = [&plotted](const TransducerCharacteristic* c) { plotted.push_back(c); };
    core.transducer.rowCount = 2;
    // Rows count from 1, so with rowCount 2 these are the first and last rows, and they supply the
    // two axis labels.
    core.transducer.rows[1].frequencyMHz = 0.15f;
    core.transducer.rows[2].frequencyMHz = 1000.0f;

    core.setup.testtype = testtype::Conventional;
    activate("Info");
    for (const char* label : {"Info.Label1", "Info.Label2", "Info.Label13", "Info.Label14"})
        EXPECT_FALSE(surface.visible(label)) << label;
    EXPECT_EQ(plotted.back(), nullptr);

    core.setup.testtype = testtype::Enhanced;
    activate("Info");
    for (const char* label : {"Info.Label1", "Info.Label2", "Info.Label13", "Info.Label14"})
        EXPECT_TRUE(surface.visible(label)) << label;
    // Below 1 MHz the label changes unit: 0.15 MHz is shown as 150 kHz, while 1000 MHz keeps MHz
    // and one decimal.
    EXPECT_EQ(surface.text("Info.Label1"), "150 kHz");
    EXPECT_EQ(surface.text("Info.Label14"), "1000.0 MHz");
    // Compares addresses: the plot is given the core's own record.
    EXPECT_EQ(plotted.back(), &core.transducer);
}

}  // namespace
}  // namespace tv82::test
