#include "display/Information.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "display/CalibrationPlot.h"
#include "display/DisplayWindows.h"
#include "records/TestSetup.h"
#include "text/ClockText.h"
#include "text/SetupText.h"
#include "text/Windows1252.h"

namespace tv82 {

namespace {
constexpr const char* MainCdnLabel = "Label73";
}  // namespace

Information::Information(InformationRecords records, Surface& surface, const Clock& clock,
                         WindowPrinting& printing, Operator& operatorBox, Windows& windows)
    : records_(records),
      surface_(surface),
      clock_(clock),
      printing_(printing),
      operatorBox_(operatorBox),
      windows_(windows)
{
}

void Information::FormActivate()
{
    surface_.setText(displaywindow::Information, info::Caption);
    surface_.setText(info::CdnLabel, surface_.text(MainCdnLabel));
    surface_.setText(info::OpeningTimeLabel, FormatOpeningTime(clock_.localNow()));
    FormPaint();
    afboxPaint();
}

// The title field and the memo hold what the operator types, as typed (UTF-8); the
// records hold the files' 8-bit text.
void Information::FormPaint()
{
    surface_.setText(info::TitleField, Windows1252ToUtf8(records_.title));
    // The memo shows the stored notes, a line each; blank lines after the last note are left out.
    size_t shown = records_.resultnotes.size();
    while (shown > 0 && records_.resultnotes[shown - 1].empty()) --shown;
    std::string text;
    for (size_t i = 0; i < shown; ++i) text += (i > 0 ? "\n" : "") + records_.resultnotes[i];
    surface_.setText(info::NotesMemo, Windows1252ToUtf8(text));
}

void Information::afboxPaint()
{
    const bool enhanced = records_.testtype == testtype::Enhanced;
    for (const char* label :
         {info::LowestFrequencyLabel, info::PlotCaption, info::CdnLabel, info::HighestFrequencyLabel})
        surface_.setVisible(label, enhanced);
    if (!enhanced) {
        if (showPlot) showPlot(nullptr);
        return;
    }
    const TransducerCharacteristic& t = records_.transducer;
    surface_.setText(info::LowestFrequencyLabel, FrequencyText(t.rows[1].frequencyMHz));
    surface_.setText(info::HighestFrequencyLabel, FrequencyText(t.rows[static_cast<size_t>(LoadedRows(t))].frequencyMHz));
    if (showPlot) showPlot(&t);
}

// Memo lines 0..9 are the notes; a line the memo does not have is empty, further lines are not kept.
// True when a note lost characters the files cannot hold.
bool Information::StoreNotes()
{
    const std::string text = surface_.text(info::NotesMemo);
    bool anyLost = false;
    size_t start = 0;
    for (std::string& note : records_.resultnotes) {
        if (start > text.size()) {
            note.clear();
            continue;
        }
        const size_t end = std::min(text.find('\n', start), text.size());
        bool lost = false;
        note = Utf8ToWindows1252(std::string_view(text).substr(start, end - start), &lost);
        anyLost = anyLost || lost;
        start = end + 1;
    }
    return anyLost;
}

// Notes that lost characters, not told yet: the memo is told about once (leaving it,
// then "Accept", takes the same typing twice).
bool Information::NotesLostUntold()
{
    if (!StoreNotes()) return false;
    const std::string typed = surface_.text(info::NotesMemo);
    if (typed == notesTold_) return false;
    notesTold_ = typed;
    return true;
}

// The operator is told, as the typing is taken, what the files will not hold.
void Information::Memo1Exit()
{
    if (NotesLostUntold()) operatorBox_.warning(LostCharactersWarning({"the notes"}));
}

void Information::Button1Click()
{
    std::vector<std::string> lost;
    bool titleLost = false;
    records_.title = Utf8ToWindows1252(surface_.text(info::TitleField), &titleLost);
    if (titleLost) lost.push_back("the title");
    if (NotesLostUntold()) lost.push_back("the notes");
    if (!lost.empty()) operatorBox_.warning(LostCharactersWarning(lost));
    windows_.close(displaywindow::Information);
}

void Information::Button3Click()
{
    for (std::string& note : records_.resultnotes) note.clear();
    FormPaint();
}

void Information::Button2Click()
{
    const PrintOutcome outcome = printing_.printWindow(displaywindow::Information, WindowPrinting::Size::AsOnScreen);
    if (!outcome.problem.empty()) operatorBox_.warning(outcome.problem);
}

}  // namespace tv82
