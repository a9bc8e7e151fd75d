/*
 * Builds a fixed-size modal dialog and passes its clicks to a FileOptions object, held by
 * reference, which must outlive the window. The folder texts are neither read nor written here;
 * the window only creates the named fields. Showing the window activates the options first, and
 * the result of the accept handler decides whether it closes.
 */
#include "storage/ui/FileOptionsWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <cstring>

#include "storage/FileOptions.h"
#include "widgets/DisplayText.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {

// Wide enough for the working folders under a documents folder, shown whole.
constexpr int WidthPx = 620;
constexpr int HeightPx = 200;
constexpr int FieldWidthPx = 500;
// The fields end at 16 + 500 = 516, which leaves a gap of 12; a 75 pixel button then ends at 603,
// inside the 620 pixel window.
constexpr int BrowseX = 528;
constexpr int FontPixels = 12;

// The control's own name: the part after "Fileform.".
const char* ControlName(const char* surfaceName)
{
    // The result points into surfaceName itself, so it is valid only as long as that string. A
    // name without a dot is returned whole.
    const char* dot = std::strchr(surfaceName, '.');
    return dot != nullptr ? dot + 1 : surfaceName;
}

}  // namespace

TFileform::TFileform(FileOptions& options, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), options_(options)
{
    setObjectName(QString::fromLatin1(fileform::Window));
    setWindowTitle(QString::fromLatin1(fileform::Caption));
    setFixedSize(WidthPx, HeightPx);
    setModal(true);
    kit::SetFont(this, FontPixels);

    const QString path = QStringLiteral("Path");
    const QString browse = QStringLiteral("Browse");
    kit::Label(this, ControlName(fileform::UserDataHeading),
               QString::fromLatin1(fileform::UserDataHeadingText), 16, 12);
    MarkFileSystemText(kit::Edit(this, ControlName(fileform::UserDataField), path, 16, 32, FieldWidthPx));
    QPushButton* browseUserData =
        kit::Button(this, ControlName(fileform::UserDataBrowse), browse, BrowseX, 30, 75);
    kit::Label(this, ControlName(fileform::ResultsHeading), QString::fromLatin1(fileform::ResultsHeadingText),
               16, 72);
    MarkFileSystemText(kit::Edit(this, ControlName(fileform::ResultsField), path, 16, 92, FieldWidthPx));
    QPushButton* browseResults = kit::Button(this, ControlName(fileform::ResultsBrowse), browse, BrowseX, 90, 75);
    QPushButton* accept =
        kit::Button(this, ControlName(fileform::AcceptButton), QStringLiteral("Accept"), 200, 150, 75);
    QPushButton* cancel =
        kit::Button(this, ControlName(fileform::CancelButton), QStringLiteral("Cancel"), 344, 150, 75);

    connect(browseUserData, &QPushButton::clicked, this, [this] { options_.Button5Click(); });
    connect(browseResults, &QPushButton::clicked, this, [this] { options_.Button3Click(); });
    connect(accept, &QPushButton::clicked, this, [this] {
        // When Button1Click returns false the dialog stays open, so the user can correct the
        // entries or cancel.
        if (options_.Button1Click()) QDialog::accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs on every show event, not just the first, so FormActivate must tolerate repeated calls.
void TFileform::showEvent(QShowEvent* event)
{
    options_.FormActivate();
    QDialog::showEvent(event);
}

}  // namespace tv82::ui
