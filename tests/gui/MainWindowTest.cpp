// The main window as designed: regions and controls in their places, lamps, the menu in
// order with its hidden and idle items, the timers, and every handled control present.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "gui/GuiBench.h"
#include "widgets/Lamp.h"

using namespace tv82;

// Builds the whole program window on a GuiBench and compares it with the design. Widgets, actions
// and timers are looked up by control name through the shell's binder, while texts, colours and
// enabled states are mostly read from the Surface, the model that the program's logic works on.
// Checking both sides shows that a control exists and that its design state has reached the model.
// The custom grid test goes the other way too: edits in the widget must arrive in the Surface and
// then in the setup table.
class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void regionsAndControlsSitWhereDesigned()
    {
        test::GuiBench bench;
        struct Place {
            const char* control;
            QRect geometry;
        };
        // Rectangles are x, y, width, height relative to the parent widget, so Panel8 at {1, 24}
        // is measured inside its own container. The outer panels keep a gap of 4 pixels: Panel1
        // ends at 4 + 188 = 192 and Panel5 starts at 196.
        const Place places[] = {
            {"Panel1", {4, 4, 100, 188}},      {"Panel5", {4, 196, 100, 120}},    {"Panel6", {4, 320, 100, 144}},
            {"Panel7", {108, 4, 860, 25}},     {"setuppanel", {108, 32, 860, 432}}, {"Reportpanel", {108, 32, 860, 432}},
            {"Panel4", {4, 468, 964, 120}},    {"Panel2", {4, 592, 964, 112}},    {"Panel10", {120, 76, 145, 105}},
            {"Panel3", {264, 312, 272, 105}},  {"Image2", {568, 32, 280, 310}},   {"Button9", {568, 346, 100, 24}},
            {"Button14", {672, 346, 75, 25}},  {"Button13", {752, 346, 96, 25}},  {"CheckBox5", {568, 376, 120, 17}},
            {"CheckBox8", {720, 400, 120, 17}}, {"PaintBox1", {4, 34, 852, 344}}, {"Shape12", {600, 36, 29, 17}},
            {"Shape15", {736, 68, 29, 17}},    {"Custompanel", {16, 32, 244, 242}}, {"Panel8", {1, 24, 258, 284}},
        };
        for (const auto& place : places) {
            auto* widget = bench.find<QWidget>(place.control);
            // The null check comes first because the next line dereferences the widget; the
            // control's name is the failure message.
            QVERIFY2(widget != nullptr, place.control);
            QVERIFY2(widget->geometry() == place.geometry, place.control);
        }
        // For these controls just the top left corner is compared, so a change of their size does
        // not fail here.
        const std::pair<const char*, QPoint> corners[] = {
            {"Button2", {248, 16}}, {"Button15", {364, 16}}, {"Button1", {364, 64}},  {"Label79", {328, 12}},
            {"Button10", {444, 16}}, {"Button16", {444, 56}}, {"Button6", {550, 16}}, {"Button4", {650, 16}},
            {"Button3", {750, 16}}, {"Label85", {864, 20}},  {"Label86", {904, 20}},  {"Button7", {550, 64}},
            {"Button5", {860, 64}}, {"Label58", {508, 36}},  {"Label65", {652, 68}},  {"ANbox1", {36, 388}},
            {"RadioButton5", {602, 412}}, {"Shape21", {834, 412}},
        };
        for (const auto& [control, corner] : corners) {
            auto* widget = bench.find<QWidget>(control);
            QVERIFY2(widget != nullptr && widget->pos() == corner, control);
        }
    }

    void designStateReachesTheModel()
    {
        test::GuiBench bench;
        const Surface& s = bench.surface;
        // One name serves both lookups: the Lamp widget through the binder, and its colour on the
        // surface. Before a run each lamp is 12 by 12 and has the button face colour.
        for (const char* lamp : {"Shape1", "shape2", "Shape3", "Shape4", "Shape5", "Shape6", "Shape7", "Shape8",
                                 "Shape9", "Shape10", "Shape11"}) {
            auto* widget = bench.find<ui::Lamp>(lamp);
            QVERIFY2(widget != nullptr && widget->size() == QSize(12, 12), lamp);
            QCOMPARE(s.colour(lamp), colour::ButtonFace);
        }
        for (const char* off : {"Button2", "Button15", "Button1", "Button10", "Button16", "SaveResults1"})
            QVERIFY2(!s.enabled(off), off);
        for (const char* hidden : {"Panel10", "Reportpanel", "Button11", "Label80", "Label78", "Button12", "Panel8",
                                   "Custompanel", "AnalogueValues1", "EUTValues1"})
            QVERIFY2(!s.visible(hidden), hidden);
        QCOMPARE(s.colour("Panel3"), colour::Lime);
        QCOMPARE(s.colour("Shape12"), colour::Lime);
        QCOMPARE(s.text("Label73"), std::string("Load Transducer To Start"));
        QCOMPARE(s.text("Label71"), std::string("None"));
        QCOMPARE(s.hint("Label14"), std::string("Tempus Fugit"));
        QCOMPARE(s.fontColour("Label14"), colour::Navy);
        QCOMPARE(s.fontColour("Label15"), colour::Green);
        QCOMPARE(s.text("Edit2"), std::string("50"));
        // Surface cells are addressed as column, row. Row 0 holds the captions, so entry n of the
        // custom table is in surface row n.
        QCOMPARE(s.cell("StringGrid1", 0, 0), std::string("MHz"));
        QCOMPARE(s.cell("StringGrid1", 1, 0), std::string("Volts"));
        QVERIFY(s.checked("checkbox1") && s.checked("checkbox9") && s.checked("RadioButton5"));
        QVERIFY(s.checked("CheckBox5") && s.checked("CheckBox8") && s.checked("ModulationNone"));
        // Item indexes count from zero, so the first choice of the group is selected.
        QCOMPARE(s.itemIndex("RadioGroup2"), 0);

        struct TimerDesign {
            const char* name;
            int intervalMs;
            bool running;
        };
        // The lookup proves that a QTimer exists under the name; interval and running state come
        // from the surface. The first two timers are running as soon as the shell is built, the
        // other two wait to be enabled.
        for (const TimerDesign& timer : {TimerDesign{"Clocktimer", 1000, true}, TimerDesign{"starttimer", 2500, true},
                                         TimerDesign{"statustimer", 5000, false}, TimerDesign{"antimer", 100, false}}) {
            QVERIFY2(bench.find<QTimer>(timer.name) != nullptr, timer.name);
            QCOMPARE(s.interval(timer.name), timer.intervalMs);
            QCOMPARE(s.enabled(timer.name), timer.running);
        }
    }

    void theMenuIsInDesignOrder()
    {
        test::GuiBench bench;
        // The ampersands stay in the text, so a changed access key fails as well as a changed
        // word. A separator becomes "-" and takes up a position in the list.
        auto texts = [](const QList<QAction*>& actions) {
            QStringList result;
            for (QAction* action : actions) result << (action->isSeparator() ? QStringLiteral("-") : action->text());
            return result;
        };
        QMenuBar* bar = bench.shell.mainWindow().menuBar();
        QCOMPARE(texts(bar->actions()), (QStringList{"&File", "&Display", "&Mode", "Transducer", "&Configure", "&Help"}));
        // The indexes below follow the bar just compared, 0 for File to 5 for Help. QCOMPARE
        // leaves the test on a mismatch, so a shorter bar never reaches menus[5].
        const QList<QAction*> menus = bar->actions();
        QCOMPARE(texts(menus[0]->menu()->actions()),
                 (QStringList{"&Open", "Save &Results...", "&Save As", "Export &CSV...", "Results &Archive...", "-",
                              "P&rint", "Export &PDF...", "Printer Set&up...", "Screen&dump", "-", "&Title...", "-",
                              "E&xit"}));
        // Submenus are reached by position with separators counted: Open is 0, Save As is 2, and
        // Print is 6 because the separator before it is 5.
        QCOMPARE(texts(menus[0]->menu()->actions()[0]->menu()->actions()),
                 (QStringList{"&Results + Setup...", "&Setup Only...", "&Pre-Scans...", "Analogue Values..."}));
        QCOMPARE(texts(menus[0]->menu()->actions()[2]->menu()->actions()),
                 (QStringList{"&Results + Setup...", "&Setup Only...", "&Pre-Scans...", "&EUT Values..."}));
        QCOMPARE(texts(menus[0]->menu()->actions()[6]->menu()->actions()), (QStringList{"Plo&t...", "&Tabular..."}));
        QCOMPARE(texts(menus[1]->menu()->actions()),
                 (QStringList{"Co&lours...", "&Clear", "&Show Field Warning Messages", "&Information"}));
        QCOMPARE(texts(menus[2]->menu()->actions()),
                 (QStringList{"&Standard Mode", "Single &Frequency Mode", "&Custom Scan"}));
        QCOMPARE(texts(menus[3]->menu()->actions()), (QStringList{"Select Transducer"}));
        QCOMPARE(texts(menus[4]->menu()->actions()),
                 (QStringList{"&System...", "&EUT Settings...", "&Remove CDN...", "&File Settings..."}));
        QCOMPARE(texts(menus[5]->menu()->actions()),
                 (QStringList{"&Contents", "&Topic Search", "&How to Use Help", "-", "&Diagnostics", "-", "&About..."}));
        // A hidden action still appears in actions(), which is why both items are in the lists
        // above and their visibility has to be checked apart.
        QVERIFY(!bench.find<QAction>("AnalogueValues1")->isVisible());
        QVERIFY(!bench.find<QAction>("EUTValues1")->isVisible());
    }

    void everyHandledControlHasItsWidget()
    {
        test::GuiBench bench;
        // Walks the event bindings themselves instead of a fixed list, so a newly bound handler is
        // covered without touching this test. A control bound to several events is simply looked
        // up again.
        for (const auto& [control, event] : bench.shell.screen().events().bindings())
            QVERIFY2(bench.shell.binder().object(control) != nullptr, control.c_str());
        // The dialogs are there, each under its window name.
        for (const char* window : {"Diagform", "Hkeeping", "AboutBox", "scrncol", "Enhancedform", "Testform",
                                   "Fileform", "removeform", "Info", "deviceform", "stdcdnform", "analform"})
            QVERIFY2(bench.shell.windows().find(window) != nullptr, window);
        // A control in another window is addressed as window name, dot, control name.
        QVERIFY(bench.find<QObject>("Hkeeping.devicegrid") != nullptr);
        QVERIFY(bench.find<QObject>("AboutBox.hardwareversion") != nullptr);
    }

    void theCustomGridShowsEveryEntryUnderAHeaderThatStaysInView()
    {
        test::GuiBench bench;
        auto* grid = bench.find<QTableWidget>("StringGrid1");
        // The captions live in the header and not in a row, so the widget has exactly one row per
        // entry and entry n is in widget row n - 1.
        QCOMPARE(grid->rowCount(), CustomEntries);
        QHeaderView* header = grid->horizontalHeader();
        QVERIFY(grid->horizontalHeaderItem(0) != nullptr && grid->horizontalHeaderItem(1) != nullptr);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("MHz"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Volts"));

        // Fresh settings fill all thirty entries: the thirtieth has a row the operator sees.
        for (int n = 1; n <= CustomEntries; ++n) bench.core.setup.customtable[n] = {100.0f, 1.0f};
        // Copies the setup table into the grid. Entry 30 lands in widget row 29 as "100.000",
        // three decimals for the frequency 100.0, and the header captions must survive the refill.
        bench.core.setupPanel.ShowCustomGrid();
        QCOMPARE(grid->item(CustomEntries - 1, 0)->text(), QStringLiteral("100.000"));
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("MHz"));

        // Custompanel is hidden by design. A child counts as visible only when its ancestors are
        // shown too, so both the panel and the main window are shown before the header is checked.
        bench.find<QWidget>("Custompanel")->show();
        bench.shell.mainWindow().show();
        grid->scrollToBottom();
        // Lets pending layout and scroll events run, so that the positions read below are settled.
        QCoreApplication::processEvents();
        QVERIFY(header->isVisible());
        // With the grid scrolled to its end the header is still at the top edge; captions kept in
        // an ordinary row would have scrolled away.
        QCOMPARE(header->y(), grid->contentsRect().top());
        // The position is negative for a row above the viewport, and -1 for a hidden one.
        QVERIFY(grid->rowViewportPosition(CustomEntries - 1) >= 0);

        // The operator empties the last row and moves to the row above, which checks the
        // grid: the table has no thirtieth entry any more.
        grid->item(CustomEntries - 1, 0)->setText(QString());
        grid->item(CustomEntries - 1, 1)->setText(QString());
        // The edit is on the surface before the current cell moves. Widget row 29 is surface row
        // 30 because of the caption row, and the entry above it is unchanged.
        QCOMPARE(bench.surface.cell("StringGrid1", 0, CustomEntries), std::string());
        QCOMPARE(bench.surface.cell("StringGrid1", 0, CustomEntries - 1), std::string("100.000"));
        // Moving to widget row 28 triggers the check that carries the grid into the setup table.
        grid->setCurrentCell(CustomEntries - 2, 1);
        // A frequency of 0 marks an entry as empty: entry 30 is now out of the table, while entry
        // 29 keeps its 100.
        QCOMPARE(bench.core.setup.customtable[CustomEntries].frequency, 0.0f);
        QCOMPARE(bench.core.setup.customtable[CustomEntries - 1].frequency, 100.0f);
    }

    // Help > Contents opens the manual (RunGateTest); the other two help items do nothing.
    void theOtherHelpItemsDoNothing()
    {
        test::GuiBench bench;
        // Counted after the bench is built, so any writes made during construction do not matter;
        // the two triggers must add none.
        const auto before = bench.adapter.writes.size();
        for (const char* item : {"TopicSearch1", "HowtoUseHelp1"}) bench.find<QAction>(item)->trigger();
        QCOMPARE(bench.adapter.writes.size(), before);
        QVERIFY(bench.operatorBox.shown.empty());
    }
};

// Supplies the main function and the QApplication that widgets need.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
