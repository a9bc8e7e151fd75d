#include "service/DiagnosticsLog.h"

#include "app/Core.h"
#include "records/Colours.h"
#include "storage/TextFile.h"

namespace tv82 {

uint32_t DiagnosticsLineColour(const std::string& line)
{
    return !line.empty() && line.front() == 'T' ? colour::Yellow : colour::Aqua;
}

std::string DroppedLinesNotice(uint64_t dropped, size_t capacity)
{
    if (dropped == 0) return {};
    return std::to_string(dropped) + (dropped == 1 ? " older line" : " older lines") +
           " dropped off: the list keeps the last " + std::to_string(capacity) + ".";
}

DiagnosticsLog::DiagnosticsLog(Core& core, Windows& windows, FileChooser& chooser)
    : core_(core), windows_(windows), chooser_(chooser)
{
}

void DiagnosticsLog::Diagnostics1Click()
{
    core_.link.diagnosticsLogging = true;
    windows_.show(diagform::Window);
    if (repaint) repaint();
}

void DiagnosticsLog::FormActivate()
{
    core_.surface.setText(diagform::Window, core_.session.modelName + diagform::CaptionSuffix);
}

void DiagnosticsLog::HideClick()
{
    windows_.close(diagform::Window);
    FormClose();
}

// Closed by its frame rather than "Hide": the same, so logging never runs on unseen
// (while it runs the status timer does not poll).
void DiagnosticsLog::FormClose()
{
    core_.link.diagnosticsLogging = false;
    if (repaint) repaint();
}

void DiagnosticsLog::ClearListClick()
{
    core_.diagnosticsList.clear();
}

void DiagnosticsLog::SaveListClick()
{
    if (core_.run.runInProgress) return;
    FileDialogRequest dialog;
    dialog.title = diagform::SaveTitle;
    dialog.filter = diagform::SaveFilter;
    dialog.defaultExtension = diagform::SaveExtension;
    dialog.initialFolder = core_.settings.resultspath;
    dialog.askBeforeOverwriting = true;
    const std::optional<std::string> path = chooser_.saveFile(dialog);
    if (!path) return;

    std::string text;
    for (const std::string& line : core_.diagnosticsList.lines()) {
        text += line;
        text += "\r\n";
    }
    if (auto error = WriteFileAtomically(*path, text)) core_.operatorBox.warning(error->text());
}

}  // namespace tv82
