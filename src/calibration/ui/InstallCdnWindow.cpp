/*
 * Lays out the window for installing a CDN data file: two read-outs, a path field with its browse
 * button, and the install and exit buttons. The constructor names the controls through OwnName for
 * the binding and leaves their contents empty; no click is handled here.
 */
#include "calibration/ui/InstallCdnWindow.h"

#include <QLabel>
#include <QPushButton>

#include "calibration/CdnControls.h"
#include "calibration/ui/DialogControls.h"
#include "records/Colours.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

using namespace enhancedform;

namespace {
constexpr int WidthPx = 420;
constexpr int HeightPx = 220;
constexpr int FontPixels = 12;

// A label rather than an edit field, so the user cannot type in it; the sunken frame, bold font
// and navy text set it apart from the captions.
QLabel* ReadOut(QWidget* parent, const char* name, int y)
{
    QLabel* field = kit::Field(parent, OwnName(name), QString(), 120, y, 200, 20);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    kit::SetFont(field, FontPixels, true);
    kit::SetTextColour(field, colour::Navy);
    return field;
}
}  // namespace

TEnhancedform::TEnhancedform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(Window));
    setWindowTitle(QString::fromLatin1(Caption));
    setFixedSize(WidthPx, HeightPx);
    kit::SetFont(this, FontPixels);

    kit::Label(this, nullptr, QStringLiteral("Name :"), 16, 18);
    ReadOut(this, Name, 16);
    kit::Label(this, nullptr, QStringLiteral("Serial Number:"), 16, 48);
    ReadOut(this, Serial, 46);

    kit::Label(this, nullptr, QStringLiteral("Select CDN File"), 16, 86);
    kit::Edit(this, OwnName(Path), QString(), 16, 104, 300);
    kit::Button(this, OwnName(BrowseButton), QStringLiteral("Browse"), 326, 102, 78);

    // Starts disabled, matching the path field, which starts empty. Nothing in this class enables
    // it.
    kit::Button(this, OwnName(InstallButton), QStringLiteral("Install Data File "), 16, 160, 150, 28)
        ->setEnabled(false);
    kit::Button(this, OwnName(ExitButton), QStringLiteral("Exit"), 326, 160, 78, 28);
}

}  // namespace tv82::ui
