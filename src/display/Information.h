// The information window (TInfo): the test title and the ten note lines kept with the
// results, the time the window was opened, the CDN in use and, for the Enhanced test
// type, a plot of the enhanced CDN's transducer characteristic. It prints itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ports/Clock.h"
#include "ports/Operator.h"
#include "ports/Surface.h"
#include "ports/WindowPrinting.h"
#include "ports/Windows.h"
#include "records/ResultsFileState.h"
#include "records/TransducerCharacteristic.h"

namespace tv82 {

namespace info {
inline constexpr const char* Caption = "Corvane Divirozoduv Ltd - TALV-8-2 Information";
inline constexpr const char* TitleField = "Info.Edit1";
inline constexpr const char* NotesMemo = "Info.Memo1";
inline constexpr const char* CdnLabel = "Info.Label13";
inline constexpr const char* LowestFrequencyLabel = "Info.Label1";
inline constexpr const char* PlotCaption = "Info.Label2";
inline constexpr const char* HighestFrequencyLabel = "Info.Label14";
inline constexpr const char* OpeningTimeLabel = "Info.Label24";
}  // namespace info

// What the window shows and edits, owned elsewhere.
struct InformationRecords {
    std::string& title;
    ResultNotes& resultnotes;
    const uint8_t& testtype;
    const TransducerCharacteristic& transducer;
};

class Information {
public:
    Information(InformationRecords records, Surface& surface, const Clock& clock, WindowPrinting& printing,
                Operator& operatorBox, Windows& windows);

    // Caption, title, CDN, the time of opening, the stored notes and the plot.
    void FormActivate();
    // The title and the notes as stored, replacing what was typed and not accepted.
    void FormPaint();
    // The plot and its labels for the Enhanced test type; blank otherwise.
    void afboxPaint();
    void Memo1Exit();     // the notes memo loses the focus
    void Button1Click();  // "Accept"
    void Button3Click();  // "Clear Notes"
    void Button2Click();  // "Print": the window as on the screen, landscape; a printer's refusal is told

    // Draws the characteristic into the plot box, or leaves it blank (nullptr).
    std::function<void(const TransducerCharacteristic*)> showPlot;

private:
    bool StoreNotes();
    bool NotesLostUntold();

    InformationRecords records_;
    Surface& surface_;
    const Clock& clock_;
    WindowPrinting& printing_;
    Operator& operatorBox_;
    Windows& windows_;
    std::string notesTold_;  // the memo's typing last told to have lost characters
};

}  // namespace tv82
