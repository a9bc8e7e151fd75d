// The main menu, item by item in design order, and the hidden engineering access panel.
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>

#include "app/ui/MainWindow.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {

// Adds an entry and names its action, the name by which code elsewhere finds it. The action is
// returned so that the caller can hide, disable or make it checkable in the same statement.
QAction* Item(QMenu* menu, const char* name, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The name goes on the submenu's action, not on the QMenu, so a submenu is found as a QAction just
// like a plain item.
QMenu* Submenu(QMenu* parent, const char* name, const QString& text)
{
    QMenu* menu = parent->addMenu(text);
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The password field shows "^" for every character typed.
class CaretPasswordStyle final : public QProxyStyle {
public:
    // Changes two hints of the line edit and passes the rest on to the underlying style, so the
    // field otherwise looks like its neighbours.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter) return '^';
        // A delay of 0 masks each character at once; some platforms otherwise show the last one
        // typed for a moment.
        if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

// Builds the menu bar from top to bottom, so the order of the statements is the order on screen.
// Nothing is connected here: the object names are the link to the handlers, and changing one cuts
// its entry off, while the visible text can change freely.
void TTV82Screen::buildMenus()
{
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->menuAction()->setObjectName(QStringLiteral("File1"));
    QMenu* open = Submenu(file, "Open1", QStringLiteral("&Open"));
    Item(open, "Results2", QStringLiteral("&Results + Setup..."));
    Item(open, "SetupOnly1", QStringLiteral("&Setup Only..."));
    Item(open, "PreScans1", QStringLiteral("&Pre-Scans..."));
    // Created though hidden, so the name still exists for code that looks it up.
    Item(open, "AnalogueValues1", QStringLiteral("Analogue Values..."))->setVisible(false);
    // Starts greyed out and stays so until something enables it by name.
    Item(file, "SaveResults1", QStringLiteral("Save &Results..."))->setEnabled(false);
    QMenu* saveAs = Submenu(file, "SaveAs1", QStringLiteral("&Save As"));
    Item(saveAs, "Results3", QStringLiteral("&Results + Setup..."));
    Item(saveAs, "SetupOnly2", QStringLiteral("&Setup Only..."));
    Item(saveAs, "PreScans2", QStringLiteral("&Pre-Scans..."));
    Item(saveAs, "EUTValues1", QStringLiteral("&EUT Values..."))->setVisible(false);
    Item(file, "ExportCSV1", QStringLiteral("Export &CSV..."));
    // GuiShell registers its archive handler under exactly this name.
    Item(file, "ResultsArchive1", QStringLiteral("Results &Archive..."));
    file->addSeparator();
    QMenu* print = Submenu(file, "Print1", QStringLiteral("P&rint"));
    Item(print, "Plot1", QStringLiteral("Plo&t..."));
    Item(print, "Results1", QStringLiteral("&Tabular..."));
    Item(file, "ExportPDF1", QStringLiteral("Export &PDF..."));
    Item(file, "PrinterSetup1", QStringLiteral("Printer Set&up..."));
    Item(file, "Screendump1", QStringLiteral("Screen&dump"));
    file->addSeparator();
    Item(file, "Title1", QStringLiteral("&Title..."));
    file->addSeparator();
    Item(file, "Exit1", QStringLiteral("E&xit"));

    QMenu* display = bar->addMenu(QStringLiteral("&Display"));
    display->menuAction()->setObjectName(QStringLiteral("Display1"));
    Item(display, "Colours2", QStringLiteral("Co&lours..."));
    Item(display, "Clear1", QStringLiteral("&Clear"));
    // Being checkable, this entry carries an on/off state that flips with each click. It starts
    // unchecked.
    Item(display, "sfwm1", QStringLiteral("&Show Field Warning Messages"))->setCheckable(true);
    Item(display, "Information1", QStringLiteral("&Information"));

    QMenu* mode = bar->addMenu(QStringLiteral("&Mode"));
    mode->menuAction()->setObjectName(QStringLiteral("Mode1"));
    Item(mode, "StandardMode1", QStringLiteral("&Standard Mode"));
    Item(mode, "SingleFrequencyMode1", QStringLiteral("Single &Frequency Mode"))->setEnabled(false);  // as SINGLE
    Item(mode, "CustomScan1", QStringLiteral("&Custom Scan"));

    QMenu* transducer = bar->addMenu(QStringLiteral("Transducer"));
    transducer->menuAction()->setObjectName(QStringLiteral("Transducer1"));
    Item(transducer, "SelectTransducer1", QStringLiteral("Select Transducer"));

    QMenu* configure = bar->addMenu(QStringLiteral("&Configure"));
    configure->menuAction()->setObjectName(QStringLiteral("Configure1"));
    Item(configure, "System1", QStringLiteral("&System..."));
    Item(configure, "AnalogueChannelsSetup1", QStringLiteral("&EUT Settings..."));
    Item(configure, "RemoveCDN1", QStringLiteral("&Remove CDN..."));
    Item(configure, "FileSettings1", QStringLiteral("&File Settings..."));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->menuAction()->setObjectName(QStringLiteral("Help1"));
    Item(help, "Contents1", QStringLiteral("&Contents"));
    Item(help, "TopicSearch1", QStringLiteral("&Topic Search"));
    Item(help, "HowtoUseHelp1", QStringLiteral("&How to Use Help"));
    help->addSeparator();
    Item(help, "Diagnostics1", QStringLiteral("&Diagnostics"));
    help->addSeparator();
    Item(help, "About1", QStringLiteral("&About..."));
}

// Builds a small panel that lies over the other regions and stays hidden until it is shown by
// name. It belongs to the client area, so its position is relative to that and not to the window
// frame.
void TTV82Screen::buildAccessPanel(QWidget* client)
{
    QFrame* access = kit::Panel(client, "Panel10", 120, 76, 145, 105);
    kit::Heading(access, nullptr, QStringLiteral("Engineering Access"), 8, 6);
    kit::Label(access, nullptr, QStringLiteral("Enter Password"), 8, 26);
    QLineEdit* password = kit::Edit(access, "Edit13", QString(), 8, 46, 128);
    auto* style = new CaretPasswordStyle;
    // QWidget::setStyle doesn't take ownership, so the style is made a child of the field and is
    // deleted along with it.
    style->setParent(password);
    password->setStyle(style);
    // The style's password hints are consulted only in an echo mode that masks the text; in Normal
    // mode the caret would not appear.
    password->setEchoMode(QLineEdit::Password);
    QPushButton* go = kit::Button(access, "Button8", QStringLiteral("GO!"), 40, 74, 64, 24);
    // Enter acts through the button's click(), so both ways fire the same signal, and Enter does
    // nothing while the button is disabled.
    connect(password, &QLineEdit::returnPressed, go, &QPushButton::click);
    access->hide();
    // Puts the panel above its sibling widgets, which would otherwise cover it where they overlap
    // if they were created later. The stacking order is kept while it is hidden.
    access->raise();
}

}  // namespace tv82::ui
