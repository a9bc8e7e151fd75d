// The diagnostics window: the list bounded with a note once lines drop off, rows
// coloured by their kind, the sideways extent following the widest line, and logging
// that stops however the window goes.
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "gui/GuiBench.h"
#include "records/Colours.h"
#include "service/ui/LineListModel.h"
#include "service/ui/LineListView.h"
#include "widgets/ControlProperties.h"

using tv82::test::GuiBench;

// Checks the bounded diagnostics list from its model up to the window that shows it. Most tests
// add lines to the core's list in a fresh GuiBench, then read the window's view, notice, pixels or
// scroll bar. Added lines reach the view later through the event loop, so checks that depend on
// them wait with QTRY macros. The model test does without a bench and calls flush itself, which
// lets it look at the moment between a change and its announcement. The last test opens the window
// from its menu action and follows the core's logging flag.
class DiagnosticsWindowTest : public QObject {
    Q_OBJECT

    static QWidget* window(GuiBench& bench) { return bench.shell.windows().find("Diagform"); }
    static tv82::ui::LineListView* list(GuiBench& bench)
    {
        return window(bench)->findChild<tv82::ui::LineListView*>(QStringLiteral("loglist"));
    }

private Q_SLOTS:
    void theListIsBoundedAndTheWindowSaysWhenLinesDropOff()
    {
        GuiBench bench;
        auto* notice = window(bench)->findChild<QLabel*>(QStringLiteral("droppednotice"));
        bench.core.diagnosticsList.setCapacity(5);
        for (int i = 0; i < 7; ++i) bench.core.diagnosticsList.add("Tx line " + std::to_string(i));
        // The view hears of the lines a moment later, all at once.
        QTRY_COMPARE(list(bench)->model()->rowCount(), 5);
        QCOMPARE(list(bench)->model()->index(0, 0).data().toString(), QStringLiteral("Tx line 2"));
        // The window is never shown here, so isVisible would be false whatever the notice's state;
        // isHidden tells whether the notice itself was hidden.
        QVERIFY(!notice->isHidden());
        QCOMPARE(notice->text(), QStringLiteral("2 older lines dropped off: the list keeps the last 5."));

        window(bench)->findChild<QPushButton*>(QStringLiteral("clearlist"))->click();
        // Compared without waiting: unlike added lines, a clear has to reach the model and the
        // notice within the click.
        QCOMPARE(list(bench)->model()->rowCount(), 0);
        QVERIFY(notice->isHidden());
    }

    void theModelKeepsInStepAcrossDropsTheViewsHaveNotHeardOf()
    {
        tv82::BoundedLineList lines(5);
        tv82::ui::LineListModel model(lines, nullptr);
        const auto rows = [&] {
            QStringList texts;
            for (int row = 0; row < model.rowCount(); ++row) texts << model.index(row, 0).data().toString();
            return texts;
        };
        for (const char* line : {"a", "b", "c"}) lines.add(line);
        model.flush();
        QCOMPARE(rows(), (QStringList{"a", "b", "c"}));

        // Two of the rows shown drop off: until the views hear of it they read as empty.
        for (const char* line : {"d", "e", "f", "g"}) lines.add(line);
        // Seven lines have now gone through a list of 5, so "a" and "b" are gone. The model still
        // reports the three rows last announced, and "c" must stay at row 2 rather than slide up.
        QCOMPARE(rows(), (QStringList{"", "", "c"}));
        model.flush();
        QCOMPARE(rows(), (QStringList{"c", "d", "e", "f", "g"}));

        // More drops than rows shown: lines added meanwhile never show.
        for (const char* line : {"h", "i", "j", "k", "l", "m", "n"}) lines.add(line);
        model.flush();
        // Seven drops against five rows shown: "c" to "g" all go, and "h" and "i" come and go
        // between two flushes.
        QCOMPARE(rows(), (QStringList{"j", "k", "l", "m", "n"}));
    }

    void rowsAreYellowForWrittenFramesAndAquaForReceivedBlocks()
    {
        GuiBench bench;
        bench.core.diagnosticsList.add("Tx 01,03,22,00,04");
        bench.core.diagnosticsList.add("Rx 01,06,C3,00,00,00,00,04,");
        window(bench)->show();
        QVERIFY(QTest::qWaitForWindowExposed(window(bench)));
        QTRY_COMPARE(list(bench)->model()->rowCount(), 2);
        const QImage shot = list(bench)->viewport()->grab().toImage();
        // Sampled at the right of each 15-pixel row, clear of the text.
        const int x = shot.width() - 4;
        // Row 0 covers y 0 to 14, so 7 is its middle; 22 falls in row 1, and 37 lies below the
        // last row, where the plain background must show.
        QCOMPARE(tv82::ui::FromQColor(shot.pixelColor(x, 7)), tv82::colour::Yellow);
        QCOMPARE(tv82::ui::FromQColor(shot.pixelColor(x, 15 + 7)), tv82::colour::Aqua);
        QCOMPARE(tv82::ui::FromQColor(shot.pixelColor(x, 30 + 7)),
                 tv82::ui::FromQColor(list(bench)->palette().color(QPalette::Base)));
    }

    void theListScrollsSidewaysOverItsWidestLine()
    {
        GuiBench bench;
        QCOMPARE(list(bench)->extentPx(), 400);
        bench.core.diagnosticsList.add("Rx 00,");
        QCOMPARE(list(bench)->extentPx(), 400);
        std::string wide = "Rx ";
        // 32 groups of three characters after "Rx " make a line of 99 characters, wide enough to
        // pass the starting extent of 400.
        for (int i = 0; i < 32; ++i) wide += "00,";
        bench.core.diagnosticsList.add(wide);
        QTRY_VERIFY(list(bench)->extentPx() > 400);
    }

    void theListFollowsNewLinesOnlyWhileAtTheBottom()
    {
        GuiBench bench;
        window(bench)->show();
        QScrollBar* bar = list(bench)->verticalScrollBar();
        for (int i = 0; i < 50; ++i) bench.core.diagnosticsList.add("Tx " + std::to_string(i));
        // The lines must overflow the viewport first. With a maximum of 0 the next comparison
        // would hold even if the list did not follow.
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());

        bar->setValue(0);
        for (int i = 0; i < 50; ++i) bench.core.diagnosticsList.add("Rx " + std::to_string(i));
        // Waiting for all 100 rows makes sure the view has heard of the second batch; only then
        // does a bar still at 0 show that it stayed put.
        QTRY_COMPARE(list(bench)->model()->rowCount(), 100);
        QCOMPARE(bar->value(), 0);
    }

    void hideAndClosingTheWindowBothStopLogging()
    {
        GuiBench bench;
        bench.find<QAction>("Diagnostics1")->trigger();
        QVERIFY(window(bench)->isVisible());
        QVERIFY(bench.core.link.diagnosticsLogging);
        QTRY_COMPARE(window(bench)->windowTitle(), QStringLiteral("TALV-8-2 Diagnostics"));

        window(bench)->findChild<QPushButton*>(QStringLiteral("hide"))->click();
        QVERIFY(!window(bench)->isVisible());
        QVERIFY(!bench.core.link.diagnosticsLogging);

        // Opened again so that logging is on before the second way out is tried; otherwise the
        // last check would prove nothing.
        bench.find<QAction>("Diagnostics1")->trigger();
        QVERIFY(bench.core.link.diagnosticsLogging);
        window(bench)->close();
        QVERIFY(!bench.core.link.diagnosticsLogging);
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output has to be included below for
// the test to link.
QTEST_MAIN(DiagnosticsWindowTest)
#include "DiagnosticsWindowTest.moc"
