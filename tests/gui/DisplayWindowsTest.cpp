// The display's windows as built: the graph and the bars in their image controls after a
// paint, the three dialogs laid out as designed, and their fields, memo and buttons
// reaching the core both ways.
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "display/ui/ImageBox.h"
#include "gui/GuiBench.h"

using namespace tv82;

// Runs the display's windows on a GuiBench and checks both directions of their traffic: core
// values appearing in controls, and typing going back to the core. Each dialog test puts values in
// the core first, shows the dialog, waits for its fields to fill, types, and clicks the button
// that takes the text and closes. The core is compared straight after that click, while the
// closing is waited for. The layout test shows nothing and compares only geometry and flags. Each
// test builds its own bench, so no values carry over.
class DisplayWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPaintDrawsTheGraphAndTheBarsIntoTheirControls()
    {
        test::GuiBench bench;
        // Named before the window is shown, so that the label checked at the end can join the
        // channel's letter and this name into "A Mains".
        bench.core.ansettings[0].name = "Mains";
        auto& window = bench.shell.mainWindow();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* graph = bench.find<ui::ImageBox>("PaintBox1");
        auto* bars = bench.find<ui::ImageBox>("Image2");
        QVERIFY(graph != nullptr && bars != nullptr);
        // The image is there only once a paint has run, hence the wait. The bars and the label are
        // compared at once, so they must be ready by the time the graph is.
        QTRY_COMPARE(graph->image().size(), QSize(848, 350));
        QCOMPARE(bars->image().size(), QSize(280, 310));
        QCOMPARE(bench.surface.text("Label58"), std::string("A Mains"));
    }

    void theDialogsAreLaidOutAsDesigned()
    {
        test::GuiBench bench;
        struct Place {
            const char* control;
            QRect geometry;
        };
        // Each place is x, y, width and height, and widget geometry is relative to the parent:
        // moving a control into another panel changes its numbers even if it looks the same on
        // screen.
        const Place places[] = {
            {"scrncol.Button2", {24, 16, 88, 24}},     {"scrncol.Button13", {324, 48, 88, 24}},
            {"scrncol.Button9", {324, 84, 88, 24}},    {"scrncol.Button10", {336, 148, 88, 24}},
            {"analform.Anpanel", {18, 12, 481, 337}},  {"analform.Edit30", {24, 84, 80, 21}},
            {"analform.Edit38", {140, 204, 60, 21}},   {"analform.Edit39", {232, 204, 60, 21}},
            {"analform.Button3", {24, 248, 129, 25}},  {"analform.Button1", {424, 360, 75, 25}},
            {"analform.Button27", {328, 84, 75, 25}},  {"analform.Shape22", {408, 84, 48, 25}},
            {"analform.Button30", {328, 204, 75, 25}}, {"analform.Shape25", {408, 204, 48, 25}},
            {"analform.Button25", {308, 244, 75, 25}}, {"analform.Shape21", {408, 244, 48, 25}},
            {"Info.Edit1", {72, 20, 405, 21}},         {"Info.Memo1", {20, 88, 448, 160}},
            {"Info.afbox", {510, 76, 244, 100}},       {"Info.Button3", {380, 280, 93, 22}},
            {"Info.Button1", {720, 280, 75, 22}},
        };
        for (const auto& place : places) {
            auto* widget = bench.find<QWidget>(place.control);
            QVERIFY2(widget != nullptr, place.control);
            // The rectangle must match exactly. The control's name is the failure message, since
            // the comparison alone would not say which entry of the table differs.
            QVERIFY2(widget->geometry() == place.geometry, place.control);
        }
        QCOMPARE(bench.find<QDialog>("scrncol")->size(), QSize(436, 190));
        QCOMPARE(bench.find<QDialog>("analform")->size(), QSize(524, 428));
        QCOMPARE(bench.find<QDialog>("Info")->size(), QSize(801, 314));
        // This dialog's frame must offer no close button.
        QVERIFY(!(bench.find<QDialog>("scrncol")->windowFlags() & Qt::WindowCloseButtonHint));
    }

    void eutSettingsFillWhenShownAndAcceptTakesTheTypingAndCloses()
    {
        test::GuiBench bench;
        // Index 1 is channel B, whose name is in Edit31 and whose low threshold is in Edit34,
        // written with three decimals: 1.5 gives "1.500".
        bench.core.ansettings[1].name = "Fan";
        bench.core.ansettings[1].lowThreshold = 1.5f;
        auto* dialog = bench.find<QDialog>("analform");
        dialog->show();
        auto* name = bench.find<QLineEdit>("analform.Edit31");
        QTRY_COMPARE(name->text(), QString("Fan"));
        QCOMPARE(bench.find<QLineEdit>("analform.Edit34")->text(), QString("1.500"));

        // Selecting everything makes the typing replace "Fan"; without it the new letters would be
        // added to the old name.
        name->selectAll();
        QTest::keyClicks(name, "Blower");
        QTest::mouseClick(bench.find<QPushButton>("analform.Button1"), Qt::LeftButton);
        QCOMPARE(bench.core.ansettings[1].name, std::string("Blower"));
        QTRY_VERIFY(!dialog->isVisible());
    }

    void theInformationMemoShowsTheNotesAndGivesBackWhatIsTyped()
    {
        test::GuiBench bench;
        bench.core.resultsFile.resultnotes[0] = "Cable 1";
        bench.core.resultsFile.resultnotes[1] = "Cable 2";
        auto* dialog = bench.find<QDialog>("Info");
        dialog->show();
        auto* memo = bench.find<QPlainTextEdit>("Info.Memo1");
        // Each note is one line of the memo, with no line break after the last one in use.
        QTRY_COMPARE(memo->toPlainText(), QString("Cable 1\nCable 2"));

        memo->moveCursor(QTextCursor::End);
        // Return at the very end starts a third line, so "Shield" must land in note 2 and leave
        // notes 0 and 1 alone.
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "Shield");
        QTest::mouseClick(bench.find<QPushButton>("Info.Button1"), Qt::LeftButton);
        QCOMPARE(bench.core.resultsFile.resultnotes[2], std::string("Shield"));
        QTRY_VERIFY(!dialog->isVisible());
    }

    // Typing beyond Latin-1, which QTest::keyClicks cannot send: a key event per character.
    static void Type(QWidget* widget, const QString& text)
    {
        // Goes by UTF-16 unit, so a character outside the basic plane would arrive as two halves;
        // those typed in these tests are one unit each. The key code is left unknown because the
        // event's text carries the character.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            // sendEvent delivers before it returns, which is why events on the stack will do;
            // posted events would have to be on the heap.
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }

    // "é" has a byte in the files' character set, "Ω" has none: the operator is told
    // when the typing is taken, and the files keep "?" for it.
    void typedTextsTheFilesCannotHoldAreToldAsTheyAreTaken()
    {
        test::GuiBench bench;
        // The core holds text as single bytes, here E9 for "é", while the memo holds Unicode. The
        // text is therefore converted on the way in and again on the way back.
        bench.core.resultsFile.resultnotes[0] = "Caf\xe9";
        auto* info = bench.find<QDialog>("Info");
        info->show();
        auto* memo = bench.find<QPlainTextEdit>("Info.Memo1");
        QTRY_COMPARE(memo->toPlainText(), QString::fromUtf8("Café"));
        memo->moveCursor(QTextCursor::End);
        Type(memo, QString::fromUtf8(" 5 Ω"));
        Type(bench.find<QLineEdit>("Info.Edit1"), QString::fromUtf8("Vidéo"));
        QTest::mouseClick(bench.find<QPushButton>("Info.Button1"), Qt::LeftButton);
        // "é" returns to the byte it came from and only "Ω" turns into "?", so one bad character
        // does not spoil the rest of the note.
        QCOMPARE(bench.core.resultsFile.resultnotes[0], std::string("Caf\xe9 5 ?"));
        // The escape ends at "o" because that is no hex digit; a letter from a to f there would be
        // read as part of the byte.
        QCOMPARE(bench.core.resultsFile.title, std::string("Vid\xe9o"));
        // Exactly one warning, naming the notes alone: the title was typed with an "é" too, but
        // that fits and must not be reported.
        QCOMPARE(bench.operatorBox.texts("warning"),
                 std::vector<std::string>{
                     "Characters that the program's files cannot hold (they use the "
                     "Windows-1252 character set) are kept and saved as \"?\" in the notes."});

        // Emptied so that the second comparison sees only the warning about the channel's name.
        bench.operatorBox.clear();
        auto* eut = bench.find<QDialog>("analform");
        eut->show();
        auto* name = bench.find<QLineEdit>("analform.Edit31");
        name->selectAll();
        Type(name, QString::fromUtf8("Ω-Sensor"));
        QTest::mouseClick(bench.find<QPushButton>("analform.Button1"), Qt::LeftButton);
        QCOMPARE(bench.core.ansettings[1].name, std::string("?-Sensor"));
        QCOMPARE(
            bench.operatorBox.texts("warning"),
            std::vector<std::string>{"Characters that the program's files cannot hold (they use the "
                                     "Windows-1252 character set) are kept and saved as \"?\" in the name of "
                                     "channel B."});
    }
};

QTEST_MAIN(DisplayWindowsTest)
#include "DisplayWindowsTest.moc"
