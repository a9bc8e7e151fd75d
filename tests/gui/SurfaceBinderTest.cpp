// The generic binder on a window of every kind of control: the model follows what the
// operator does, the widgets follow what the core writes, and events reach handlers.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <string>
#include <vector>

#include "ports/Events.h"
#include "ports/Surface.h"
#include "widgets/ControlProperties.h"
#include "widgets/Lamp.h"
#include "widgets/RadioGroup.h"
#include "widgets/SurfaceBinder.h"

using namespace tv82;
using namespace tv82::ui;

// The cases build a widget tree, a Surface, an EventTable and a SurfaceBinder, call bind() on the
// root, then work one side and read the other. Widgets and model meet through Qt object names, so
// a name given in Window is the key used in the Surface and the EventTable. The first three cases
// share the Window fixture but no state, since each makes its own; the last builds two line edits
// to check text encodings. The binder is declared after the widgets and the model, so it is
// destroyed before them.
class SurfaceBinderTest : public QObject {
    Q_OBJECT

private:
    struct Window {
        // The one widget held by value. The others are its children, directly or through the menu
        // or dialog, and Qt deletes them with it, so the raw pointers must neither be deleted nor
        // outlive the Window.
        QWidget root;
        QLabel* label;
        QLineEdit* edit;
        QCheckBox* check;
        QPushButton* button;
        RadioGroup* group;
        Lamp* lamp;
        QFrame* panel;
        QTableWidget* grid;
        QListWidget* list;
        QComboBox* combo;
        QTimer* timer;
        QAction* action;
        QDialog* dialog;
        QLabel* dialogLabel;

        // takesTheDesignIntoTheModel reads this starting state back value by value, and the other
        // cases build on it (typing "7" after "50", for example), so a change here has to be
        // followed there.
        Window()
        {
            root.setObjectName("Main");
            label = new QLabel("design", &root);
            label->setObjectName("Label1");
            edit = new QLineEdit("50", &root);
            edit->setObjectName("Edit1");
            check = new QCheckBox("box", &root);
            check->setObjectName("CheckBox1");
            check->setChecked(true);
            button = new QPushButton("Go", &root);
            button->setObjectName("Button1");
            button->setEnabled(false);
            group = new RadioGroup("Group", {"Off", "Halt", "Continue"}, 1, &root);
            group->setObjectName("Group1");
            // Items count from zero, so 1 selects "Halt"; the third button, "Continue", is 2.
            group->setItemIndex(1);
            lamp = new Lamp(Lamp::Shape::Circle, colour::Lime, &root);
            lamp->setObjectName("Shape1");
            panel = new QFrame(&root);
            panel->setObjectName("Panel1");
            panel->hide();
            grid = new QTableWidget(3, 2, &root);
            grid->setObjectName("Grid1");
            grid->setItem(0, 1, new QTableWidgetItem("Volts"));
            list = new QListWidget(&root);
            list->setObjectName("List1");
            combo = new QComboBox(&root);
            combo->setObjectName("Combo1");
            // Only an editable combo can show a text that is not among its items, which
            // showsWhatTheCoreWrites relies on.
            combo->setEditable(true);
            timer = new QTimer(&root);
            timer->setObjectName("Timer1");
            timer->setInterval(2500);
            timer->start();
            auto* menu = new QMenu("&File", &root);
            action = menu->addAction("E&xit");
            action->setObjectName("Exit1");
            dialog = new QDialog(&root);
            dialog->setObjectName("Dialog");
            dialogLabel = new QLabel(dialog);
            dialogLabel->setObjectName("caption");
        }
    };

    // Appends a string such as "Edit1.Change" each time the event fires, so one vector keeps the
    // order across all controls. The vector is captured by reference and has to outlive the
    // handlers; the name and event are copied.
    void record(EventTable& events, std::vector<std::string>& fired, const std::string& control, Event event)
    {
        events.on(control, event, [&fired, control, event] { fired.push_back(control + "." + EventName(event)); });
    }

private Q_SLOTS:
    // Nothing is written to the surface here, so the values it returns can only come from bind()
    // or from its own defaults.
    void takesTheDesignIntoTheModel()
    {
        Window w;
        Surface surface;
        EventTable events;
        SurfaceBinder binder(surface, events);
        binder.bind(&w.root);

        QCOMPARE(surface.text("Label1"), std::string("design"));
        QCOMPARE(surface.text("Edit1"), std::string("50"));
        QVERIFY(surface.checked("CheckBox1"));
        QVERIFY(!surface.enabled("Button1"));
        QCOMPARE(surface.itemIndex("Group1"), 1);
        QCOMPARE(surface.colour("Shape1"), colour::Lime);
        // The fixture never colours the panel: ButtonFace is what an uncoloured one reads as.
        QCOMPARE(surface.colour("Panel1"), colour::ButtonFace);
        QVERIFY(!surface.visible("Panel1"));
        // The surface takes column then row, while Qt takes row then column: the item set at row
        // 0, column 1 is cell (1, 0).
        QCOMPARE(surface.cell("Grid1", 1, 0), std::string("Volts"));
        // For a timer, enabled means running, and the fixture started it.
        QVERIFY(surface.enabled("Timer1"));
        QCOMPARE(surface.interval("Timer1"), 2500);
        // The ampersand that marks the shortcut key stays in the model's text.
        QCOMPARE(surface.text("Exit1"), std::string("E&xit"));
        // A window inside another is bound on its own, under its own prefix.
        QVERIFY(binder.object("caption") == nullptr);
        binder.bind(w.dialog, "Dialog.");
        QCOMPARE(binder.object("Dialog.caption"), w.dialogLabel);
        // The prefix goes on the names inside the dialog, while the dialog keeps its bare name.
        QCOMPARE(binder.object("Dialog"), w.dialog);
    }

    // The writes are followed directly by the checks with no turn of the event loop between them,
    // so the binder has to update a widget within the setter's own call.
    void showsWhatTheCoreWrites()
    {
        Window w;
        Surface surface;
        EventTable events;
        SurfaceBinder binder(surface, events);
        binder.bind(&w.root);
        binder.bind(w.dialog, "Dialog.");

        surface.setText("Label1", "Connection Error");
        surface.setText("Main", "Corvane Divirozoduv Ltd - TALV-8-2  v1.29");
        surface.setText("Dialog", "TALV-8-2 Details");
        surface.setFontColour("Label1", colour::Navy);
        surface.setColour("Panel1", colour::Red);
        surface.setColour("Shape1", colour::ButtonFace);
        surface.setColour("Edit1", colour::Yellow);
        surface.setVisible("Panel1", true);
        surface.setEnabled("Button1", true);
        surface.setChecked("CheckBox1", false);
        surface.setItemIndex("Group1", 2);
        surface.setHint("Label1", "Tempus Fugit");
        surface.setCell("Grid1", 0, 2, "TALV-8-2");
        // The grid has 3 rows, so row 12 has no widget cell. The model must still keep the text,
        // and the cells already shown must stay as they were.
        surface.setCell("Grid1", 0, 12, "beyond the rows");
        surface.setLines("List1", {"Tx 01,03,22,00,04", "Rx 01"});
        surface.setLines("Combo1", {"01,03,20,00,04"});
        // Set after the list and absent from it: the count of 1 checked below shows that the text
        // went to the edit field and was not added as an item.
        surface.setText("Combo1", "01,03,22,00,04");
        surface.setVisible("Exit1", false);

        QCOMPARE(w.label->text(), QString("Connection Error"));
        QCOMPARE(w.root.windowTitle(), QString("Corvane Divirozoduv Ltd - TALV-8-2  v1.29"));
        QCOMPARE(w.dialog->windowTitle(), QString("TALV-8-2 Details"));
        QCOMPARE(w.label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(w.panel->palette().color(QPalette::Window), QColor(255, 0, 0));
        // Qt paints a child's Window colour only when this is on; without it the palette would
        // hold red and the panel would not show it.
        QVERIFY(w.panel->autoFillBackground());
        QCOMPARE(w.lamp->colour(), colour::ButtonFace);
        QCOMPARE(w.edit->palette().color(QPalette::Base), QColor(255, 255, 0));
        // The root is never shown in this case, so isVisible() would be false whatever the binder
        // did; isHidden() reports the panel's own flag.
        QVERIFY(!w.panel->isHidden());
        QVERIFY(w.button->isEnabled());
        QVERIFY(!w.check->isChecked());
        QCOMPARE(w.group->itemIndex(), 2);
        QCOMPARE(w.label->toolTip(), QString("Tempus Fugit"));
        QCOMPARE(w.grid->item(2, 0)->text(), QString("TALV-8-2"));
        QCOMPARE(w.grid->item(0, 1)->text(), QString("Volts"));
        QCOMPARE(surface.cell("Grid1", 0, 12), std::string("beyond the rows"));
        QCOMPARE(w.list->count(), 2);
        QCOMPARE(w.list->item(0)->text(), QString("Tx 01,03,22,00,04"));
        QCOMPARE(w.combo->count(), 1);
        QCOMPARE(w.combo->currentText(), QString("01,03,22,00,04"));
        QVERIFY(!w.action->isVisible());

        // Eight-bit text shows as Latin-1, so a symbol font's character code survives.
        surface.setText("Label1", "\xE8");
        // Windows-1252 and Latin-1 agree on 0xE8, so this holds alongside the conversions in the
        // last case.
        QCOMPARE(w.label->text(), QString(QChar(0xE8)));

        surface.setInterval("Timer1", 30000);
        QCOMPARE(w.timer->interval(), 30000);
        surface.setEnabled("Timer1", false);
        QVERIFY(!w.timer->isActive());
        surface.setEnabled("Timer1", true);
        QVERIFY(w.timer->isActive());
    }

    void reportsWhatTheOperatorDoes()
    {
        Window w;
        Surface surface;
        EventTable events;
        std::vector<std::string> fired;
        record(events, fired, "Edit1", Event::Change);
        record(events, fired, "Edit1", Event::Enter);
        record(events, fired, "Edit1", Event::Exit);
        record(events, fired, "CheckBox1", Event::Click);
        record(events, fired, "Group1", Event::Click);
        record(events, fired, "Label1", Event::Click);
        record(events, fired, "Label1", Event::RightMouseUp);
        record(events, fired, "Exit1", Event::Click);
        record(events, fired, "Timer1", Event::Timer);
        record(events, fired, "Button1", Event::Click);
        SurfaceBinder binder(surface, events);
        binder.bind(&w.root);
        w.root.show();
        w.root.activateWindow();
        // Qt delivers focus changes only in the active window, and Enter and Exit depend on them.
        QVERIFY(QTest::qWaitForWindowActive(&w.root));

        w.check->setFocus();
        // Activating the window may already have moved the focus and recorded events, so the log
        // starts empty with the focus off the edit.
        fired.clear();
        w.edit->setFocus();
        QTest::keyClicks(w.edit, "7");
        QCOMPARE(surface.text("Edit1"), std::string("507"));
        // Leaving the edit before the click puts Edit1.Exit ahead of CheckBox1.Click in the log.
        w.check->setFocus();
        QTest::mouseClick(w.check, Qt::LeftButton);
        QVERIFY(!surface.checked("CheckBox1"));
        QTest::mouseClick(w.group->findChildren<QRadioButton*>().at(2), Qt::LeftButton);
        QCOMPARE(surface.itemIndex("Group1"), 2);
        QTest::mouseClick(w.label, Qt::LeftButton);
        QTest::mouseClick(w.label, Qt::RightButton);
        w.action->trigger();
        auto* item = new QTableWidgetItem("12.5");
        // Setting an item changes the grid from the widget side, as an edit would; the grid takes
        // ownership of it. Row 1, column 0 arrives as cell (0, 1).
        w.grid->setItem(1, 0, item);
        QCOMPARE(surface.cell("Grid1", 0, 1), std::string("12.5"));
        // A disabled button reports nothing; the core's writes report nothing either.
        QTest::mouseClick(w.button, Qt::LeftButton);
        // Handlers for Edit1 Change and CheckBox1 Click are registered, so an echo of either write
        // would land in the log before the timer's entry and break the comparison.
        surface.setText("Edit1", "60");
        surface.setChecked("CheckBox1", true);
        // Shortens the running 2500 ms timer so that it fires as soon as QTRY_VERIFY runs the
        // event loop.
        w.timer->setInterval(1);
        QTRY_VERIFY(std::find(fired.begin(), fired.end(), "Timer1.Timer") != fired.end());

        const std::vector<std::string> expected = {"Edit1.Enter", "Edit1.Change", "Edit1.Exit", "CheckBox1.Click",
                                                   "Group1.Click", "Label1.Click", "Label1.RightMouseUp",
                                                   "Exit1.Click", "Timer1.Timer"};
        // The timer may fire more than once before the wait ends, so extra entries are cut. A log
        // that is too short is padded with empty strings and still fails.
        fired.resize(expected.size());
        QCOMPARE(fired, expected);
    }

    // Texts of files and settings are Windows-1252 in the core; a control that holds a
    // file name or folder carries the file system's UTF-8.
    void convertsFileTextsAsWindows1252AndFileNamesAsUtf8()
    {
        QWidget root;
        auto* title = new QLineEdit(&root);
        title->setObjectName("Title");
        auto* folder = new QLineEdit(&root);
        folder->setObjectName("Folder");
        // The mark is the only difference between the two edits, and it selects UTF-8 in both
        // directions.
        MarkFileSystemText(folder);
        Surface surface;
        EventTable events;
        SurfaceBinder binder(surface, events);
        binder.bind(&root);

        surface.setText("Title", "Price \x80 5, caf\xe9, \x93quoted\x94");
        QCOMPARE(title->text(), QString::fromUtf8("Price € 5, café, “quoted”"));
        title->setText(QString::fromUtf8("€ and ñ, and 中"));
        // setText() does not emit textEdited, which Qt keeps for the user's typing, so the signal
        // is sent by hand.
        Q_EMIT title->textEdited(title->text());
        // The euro sign becomes the single byte 0x80 and ñ becomes 0xF1; the Chinese character has
        // no Windows-1252 code and turns into a question mark.
        QCOMPARE(surface.text("Title"), std::string("\x80 and \xf1, and ?"));

        folder->setText(QString::fromUtf8("/home/op/Résultats"));
        Q_EMIT folder->textEdited(folder->text());
        QCOMPARE(surface.text("Folder"), std::string("/home/op/R\xc3\xa9sultats"));
        surface.setText("Folder", "/data/\xe2\x82\xac");
        QCOMPARE(folder->text(), QString::fromUtf8("/data/€"));

        // Every byte comes back as itself, the five the set leaves unassigned included.
        std::string every;
        for (int byte = 1; byte < 256; ++byte) every += static_cast<char>(byte);
        QCOMPARE(ToCore(ToQt(every)), every);
    }
};

QTEST_MAIN(SurfaceBinderTest)
#include "SurfaceBinderTest.moc"
