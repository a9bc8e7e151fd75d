// The printed plot: the results graph stretched over the top of the print area, and
// under it the title line, the sweep parameters of the setup and the first eight note
// lines.
#pragma once

#include <span>
#include <string>

#include "records/TestSetup.h"
#include "reports/PageFrame.h"
#include "reports/PrintedPage.h"

namespace tv82 {

namespace plotpage {
inline constexpr int HeadingPoints = 14;
inline constexpr int TextPoints = 10;
inline constexpr int NoteLines = 8;
inline constexpr const char* StartFrequency = "Start Frequency : ";
inline constexpr const char* EndFrequency = "End Frequency   : ";
inline constexpr const char* StepSize = "Step Size       : ";
inline constexpr const char* Field = "Field           : ";
inline constexpr const char* DwellTime = "Dwell Time : ";
inline constexpr const char* Notes = "NOTES :";
// Single Frequency mode has no sweep step and no sweep dwell.
inline constexpr const char* NotApplicable = "n/a";
}  // namespace plotpage

// What the page prints besides the graph; read while the page is built, never kept.
struct PlotPageInputs {
    const TestSetup& setup;
    const std::string& title;
    const std::string& clockText;
    std::span<const std::string> notes;  // the first eight are printed; missing ones are empty rows
};

PrintedPage BuildPlotPage(const PageFrame& frame, const PlotPageInputs& inputs);

}  // namespace tv82
