/*
 * Implements the file and folder choices with Qt's dialogs, converting between the core's byte
 * strings and QString. Opening and saving share runFileDialog, while folders use Qt's static
 * function. Both routes ask the gate first, and both give nullopt when it refuses or the user
 * cancels.
 */
#include "storage/ui/QtFileChooser.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>

#include "widgets/ModalGate.h"

namespace tv82::ui {

namespace {

// Decodes with Qt's file name encoding, the counterpart of PathBytes, rather than as display text.
QString PathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string PathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace

// Turns "Text|*.TXT" into "Text (*.TXT *.txt)". The lower-case pattern is added because matching
// can be case-sensitive; "*.txt" is not listed twice. A filter without a bar is passed on
// unchanged.
QString QtNameFilter(const std::string& filter)
{
    const QString text = QString::fromStdString(filter);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0) return text;
    const QString pattern = text.mid(bar + 1);
    QStringList patterns{pattern};
    if (pattern.toLower() != pattern) patterns << pattern.toLower();
    return text.left(bar) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

std::optional<std::string> QtFileChooser::runFileDialog(const FileDialogRequest& request, bool save)
{
    if (gate_.refuses()) return std::nullopt;
    QFileDialog dialog(owner_, QString::fromStdString(request.title), PathText(request.initialFolder),
                       QtNameFilter(request.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet, while opening requires an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // The Qt option switches the question off, hence the negation.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.askBeforeOverwriting);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return PathBytes(dialog.selectedFiles().constFirst());
}

std::optional<std::string> QtFileChooser::openFile(const FileDialogRequest& request)
{
    return runFileDialog(request, false);
}

std::optional<std::string> QtFileChooser::saveFile(const FileDialogRequest& request)
{
    return runFileDialog(request, true);
}

std::optional<std::string> QtFileChooser::chooseFolder(const std::string& title,
                                                       const std::string& initialFolder, bool allowNewFolder)
{
    if (gate_.refuses()) return std::nullopt;
    QFileDialog::Options options = QFileDialog::ShowDirsOnly;
    // A read-only folder dialog offers no "new folder".
    if (!allowNewFolder) options |= QFileDialog::ReadOnly;
    const QString folder = QFileDialog::getExistingDirectory(owner_, QString::fromStdString(title),
                                                             PathText(initialFolder), options);
    // Qt returns an empty string on cancel.
    if (folder.isEmpty()) return std::nullopt;
    return PathBytes(folder);
}

}  // namespace tv82::ui
