/*
 * Ties the link's traffic logging to the visibility of the diagnostics window, and clears or saves
 * the lines collected. The menu handler turns the logging flag on and FormClose turns it off;
 * "Hide" goes through FormClose too, so both ways of closing end alike. The line list is shared
 * with its owner and held by reference, so clearing it here empties it for every holder.
 */
#include "service/DiagnosticsLog.h"

#include "records/Colours.h"
#include "storage/TextFile.h"

namespace tv82 {

uint32_t DiagnosticsLineColour(const std::string& line)
{
    // The empty test comes first because front() on an empty string is undefined.
    return !line.empty() && line.front() == 'T' ? colour::Yellow : colour::Aqua;
}

std::string DroppedLinesNotice(uint64_t dropped, size_t capacity)
{
    if (dropped == 0) return {};
    // With 1 dropped and a capacity of 500 this reads "1 older line dropped off: the list keeps
    // the last 500."
    return std::to_string(dropped) + (dropped == 1 ? " older line" : " older lines") +
           " dropped off: the list keeps the last " + std::to_string(capacity) + ".";
}

DiagnosticsLog::DiagnosticsLog(BoundedLineList& diagnosticsList, Link& link, const RunFlags& run,
                               const SystemSettings& settings, const Session& session, Surface& surface,
                               Operator& operatorBox, Windows& windows, FileChooser& chooser)
    : diagnosticsList_(diagnosticsList),
      link_(link),
      run_(run),
      settings_(settings),
      session_(session),
      surface_(surface),
      operatorBox_(operatorBox),
      windows_(windows),
      chooser_(chooser)
{
}

void DiagnosticsLog::Diagnostics1Click()
{
    link_.diagnosticsLogging = true;
    windows_.show(diagform::Window);
    // Calling an empty std::function throws, hence the test before each call.
    if (repaint) repaint();
}

void DiagnosticsLog::FormActivate()
{
    surface_.setText(diagform::Window, session_.modelName + diagform::CaptionSuffix);
}

void DiagnosticsLog::HideClick()
{
    windows_.close(diagform::Window);
    // FormClose only sets a flag and repaints, so running it again for the same closing does no
    // harm.
    FormClose();
}

// Closed by its frame rather than "Hide": the same, so logging never runs on unseen
// (while it runs the status timer does not poll).
void DiagnosticsLog::FormClose()
{
    link_.diagnosticsLogging = false;
    if (repaint) repaint();
}

void DiagnosticsLog::ClearListClick()
{
    diagnosticsList_.clear();
}

void DiagnosticsLog::SaveListClick()
{
    if (run_.runInProgress) return;
    FileDialogRequest dialog;
    dialog.title = diagform::SaveTitle;
    dialog.filter = diagform::SaveFilter;
    dialog.defaultExtension = diagform::SaveExtension;
    dialog.initialFolder = settings_.resultspath;
    dialog.askBeforeOverwriting = true;
    const std::optional<std::string> path = chooser_.saveFile(dialog);
    // No path means no file was chosen, so nothing is written and no warning appears.
    if (!path) return;

    std::string text;
    for (const std::string& line : diagnosticsList_.lines()) {
        text += line;
        text += "\r\n";
    }
    // A failed write comes back as a value, not an exception, and is shown to the operator.
    if (auto error = WriteFileAtomically(*path, text)) operatorBox_.warning(error->text());
}

}  // namespace tv82
