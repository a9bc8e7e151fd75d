// The diagnostics window (TDiagform): a colour-coded list of the instrument traffic
// ("Tx " + each frame written, "Rx " + each half of each block read) while logging is
// on, a few raw values the reply decoder and the runs write, and "Hide", "Clear List"
// and "Save List". The window is not modal: the program goes on working behind it.
// Its controls are named "Diagform." + a role name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "link/Link.h"
#include "ports/FileChooser.h"
#include "ports/Operator.h"
#include "ports/Surface.h"
#include "ports/Windows.h"
#include "records/BoundedLineList.h"
#include "records/RunRecords.h"
#include "records/Session.h"
#include "records/SystemSettings.h"
#include "run/RunControls.h"
#include "run/StatusControls.h"

namespace tv82 {

namespace diagform {
inline constexpr const char* Window = "Diagform";
inline constexpr const char* CaptionSuffix = " Diagnostics";
inline constexpr const char* List = control::DiagnosticsList;

// The value fields: those the decoder and the runs write, then the design values
// nothing updates.
inline constexpr const char* Status = control::DiagnosticsStatus;
inline constexpr const char* DacValue = control::DiagnosticsDacValue;
inline constexpr const char* ReadbackByte = control::DiagnosticsReadbackByte;
inline constexpr const char* PreScan = runcontrol::DiagnosticsPreScan;
inline constexpr const char* Phase = runcontrol::DiagnosticsPhase;
inline constexpr const char* ProbeValue = "Diagform.probevalue";
inline constexpr const char* TxValue = "Diagform.txvalue";
inline constexpr const char* TxString = "Diagform.txstring";
inline constexpr const char* ProbeVolts = "Diagform.probevolts";
inline constexpr const char* ProbeValueDesign = "100";
inline constexpr const char* TxValueDesign = "100";
inline constexpr const char* TxStringDesign = "0B,41,81,FF,00,00,00,00,00,00,00,04";
inline constexpr const char* ProbeVoltsDesign = "Label15";

inline constexpr const char* HideButton = "Diagform.hide";
inline constexpr const char* ClearButton = "Diagform.clearlist";
inline constexpr const char* SaveButton = "Diagform.savelist";

inline constexpr const char* SaveTitle = "Save Diagnostics List";
inline constexpr const char* SaveFilter = "Report Files|*.txt";
inline constexpr const char* SaveExtension = "txt";

// The list's look: written frames on yellow, received blocks on aqua, lines of a fixed
// height, and the width the list scrolls over before any line is wider.
inline constexpr int ItemHeightPx = 15;
inline constexpr int InitialExtentPx = 400;
}  // namespace diagform

// Lines whose first character is "T" (written frames) are drawn on yellow, all others
// (received blocks) on aqua.
uint32_t DiagnosticsLineColour(const std::string& line);

// What the window says once old lines have dropped off the list; empty while none have.
std::string DroppedLinesNotice(uint64_t dropped, size_t capacity);

class DiagnosticsLog {
public:
    // Shows `diagnosticsList`, the lines the link logs while logging is on.
    DiagnosticsLog(BoundedLineList& diagnosticsList, Link& link, const RunFlags& run,
                   const SystemSettings& settings, const Session& session, Surface& surface,
                   Operator& operatorBox, Windows& windows, FileChooser& chooser);

    // "&Diagnostics" of the main menu: logging on, the window shown (not modal).
    void Diagnostics1Click();
    // Each time the window is shown: its caption.
    void FormActivate();
    // "Hide": logging off, the window hidden. Closing the window by its frame does the same.
    void HideClick();
    void FormClose();
    void ClearListClick();
    // "Save List": every line, in order, as one CR LF line of a text file. Nothing
    // while a run is in progress: the file dialog would hold the run up.
    void SaveListClick();

    // The main window's repaint; unset does nothing.
    std::function<void()> repaint;

private:
    BoundedLineList& diagnosticsList_;
    Link& link_;
    const RunFlags& run_;
    const SystemSettings& settings_;
    const Session& session_;
    Surface& surface_;
    Operator& operatorBox_;
    Windows& windows_;
    FileChooser& chooser_;
};

}  // namespace tv82
