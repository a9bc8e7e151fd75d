// The diagnostics window: the list bounded with a note once lines drop off, rows
// coloured by their kind, the sideways extent following the widest line, and logging
// that stops however the window goes.
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/ui/ControlProperties.h"
#include "ports/Colours.h"
#include "service/ui/LineListModel.h"
#include "service/ui/LineListView.h"
#include "gui/GuiBench.h"

using tv82::test::GuiBench;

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
        QCOMPARE(list(bench)->model()->rowCount(), 5);
        QCOMPARE(list(bench)->model()->index(0, 0).data().toString(), QStringLiteral("Tx line 2"));
        QVERIFY(!notice->isHidden());
        QCOMPARE(notice->text(), QStringLiteral("2 older lines dropped off: the list keeps the last 5."));

        window(bench)->findChild<QPushButton*>(QStringLiteral("clearlist"))->click();
        QCOMPARE(list(bench)->model()->rowCount(), 0);
        QVERIFY(notice->isHidden());
    }

    void rowsAreYellowForWrittenFramesAndAquaForReceivedBlocks()
    {
        GuiBench bench;
        bench.core.diagnosticsList.add("Tx 01,03,22,00,04");
        bench.core.diagnosticsList.add("Rx 01,06,C3,00,00,00,00,04,");
        window(bench)->show();
        QVERIFY(QTest::qWaitForWindowExposed(window(bench)));
        const QImage shot = list(bench)->viewport()->grab().toImage();
        // Sampled at the right of each 15-pixel row, clear of the text.
        const int x = shot.width() - 4;
        QCOMPARE(tv82::ui::FromQColor(shot.pixelColor(x, 7)), tv82::colour::Yellow);
        QCOMPARE(tv82::ui::FromQColor(shot.pixelColor(x, 15 + 7)), tv82::colour::Aqua);
        QCOMPARE(tv82::ui::FromQColor(shot.pixelColor(x, 30 + 7)), tv82::ui::FromQColor(list(bench)->palette().color(QPalette::Base)));
    }

    void theListScrollsSidewaysOverItsWidestLine()
    {
        GuiBench bench;
        QCOMPARE(list(bench)->extentPx(), 400);
        bench.core.diagnosticsList.add("Rx 00,");
        QCOMPARE(list(bench)->extentPx(), 400);
        std::string wide = "Rx ";
        for (int i = 0; i < 32; ++i) wide += "00,";
        bench.core.diagnosticsList.add(wide);
        QVERIFY(list(bench)->extentPx() > 400);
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

        bench.find<QAction>("Diagnostics1")->trigger();
        QVERIFY(bench.core.link.diagnosticsLogging);
        window(bench)->close();
        QVERIFY(!bench.core.link.diagnosticsLogging);
    }
};

QTEST_MAIN(DiagnosticsWindowTest)
#include "DiagnosticsWindowTest.moc"
