#include "display/Information.h"

#include <vector>

#include "app/ClockText.h"
#include "display/CalibrationPlot.h"
#include "display/DisplayWindows.h"
#include "setup/SetupText.h"
#include "setup/TestSetup.h"

namespace tv82 {

namespace {
constexpr const char* MainCdnLabel = "Label73";
}

Information::Information(InformationRecords records, Surface& surface, const Clock& clock,
                         WindowPrinting& printing, Windows& windows)
    : records_(records), surface_(surface), clock_(clock), printing_(printing), windows_(windows)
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

void Information::FormPaint()
{
    surface_.setText(info::TitleField, records_.title);
    // The memo shows the stored notes; blank lines after the last note are left out.
    std::vector<std::string> lines(records_.resultnotes.begin(), records_.resultnotes.end());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    surface_.setLines(info::NotesMemo, std::move(lines));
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

void Information::StoreNotes()
{
    const std::vector<std::string> lines = surface_.lines(info::NotesMemo);
    for (size_t i = 0; i < records_.resultnotes.size(); ++i)
        records_.resultnotes[i] = i < lines.size() ? lines[i] : std::string();
}

void Information::Memo1Exit() { StoreNotes(); }

void Information::Button1Click()
{
    StoreNotes();
    records_.title = surface_.text(info::TitleField);
    windows_.close(displaywindow::Information);
}

void Information::Button3Click()
{
    for (std::string& note : records_.resultnotes) note.clear();
    FormPaint();
}

void Information::Button2Click() { printing_.printWindow(displaywindow::Information, WindowPrinting::Size::AsOnScreen); }

}  // namespace tv82
