// The file commands of the main window's menus: open and save results, setups and
// pre-scans through the platform's file chooser, "Save Results", the display title
// and the Display menu's "Clear". The window forwards the menu clicks here.
#pragma once

#include <functional>
#include <string>

#include "files/DocumentScope.h"
#include "ports/FileChooser.h"
#include "records/SystemSettings.h"
#include "storage/LineReader.h"

namespace tv82 {

namespace filemenu {
inline constexpr const char* OpenResultsTitle = "Open Existing Results Files";
inline constexpr const char* SaveResultsTitle = "Save Results + Setup";
inline constexpr const char* ResultsFilter = "Results Files|*.RF";
inline constexpr const char* ResultsExtension = "RF";
inline constexpr const char* OpenSetupTitle = "Load Setup Procedure";
inline constexpr const char* OpenSetupFilter = "Test Procedures|*.STP";
inline constexpr const char* SaveSetupTitle = "Save Setup Only";
inline constexpr const char* SaveSetupFilter = "Setup Procedures|*.STP";
inline constexpr const char* SetupExtension = "STP";
inline constexpr const char* OpenPreScanTitle = "Use Pre-Scan Values";
inline constexpr const char* OpenPreScanFilter = "Pre-Scan Values|*.PSC";
inline constexpr const char* SavePreScanTitle = "Save Pre-Scan Values";
inline constexpr const char* SavePreScanFilter = "Pre scans|*.PSC";
inline constexpr const char* PreScanExtension = "PSC";
inline constexpr const char* ExportCsvTitle = "Export Results as CSV";
inline constexpr const char* ExportCsvFilter = "CSV Files|*.csv";
inline constexpr const char* CsvExtension = "csv";
}  // namespace filemenu

class FileMenu {
public:
    // Disables "Save Results..." until a results file has been saved. The dialogs open in
    // the results folder of `settings`; a results file read takes its plot range.
    FileMenu(const DocumentScope& scope, SystemSettings& settings, FileChooser& chooser);

    void Results2Click();                   // File > Open > Results + Setup...
    void SetupOnly1Click();                 // File > Open > Setup Only...
    void PreScans1Click();                  // File > Open > Pre-Scans...
    void Results3Click() { SaveResultsAs(); }  // File > Save As > Results + Setup...
    void SetupOnly2Click();                 // File > Save As > Setup Only...
    void PreScans2Click();                  // File > Save As > Pre-Scans...
    void SaveResults1Click();               // File > Save Results...
    void ExportCSV1Click();                 // File > Export CSV...: nothing while a run is in progress
    void Title1Click();                     // File > Title...
    void Label20Click() { Title1Click(); }  // the "TITLE :" label
    void Clear1Click();                     // Display > Clear

    // Save As > Results + Setup: whether the results were saved (not when cancelled).
    bool SaveResultsAs();

    // The records of a recovery journal (`in` holds the lines of the file they make),
    // loaded as "Open" loads a file, then offered for saving with "Save As"; false,
    // after a warning, when they could not be loaded.
    bool OpenRecoveredResults(LineReader& in);
    bool OpenRecoveredPreScan(LineReader& in);

    // Views outside the core: the results graph's redraw and a repaint of the main
    // window. Unset hooks do nothing.
    std::function<void()> redrawDisplays;
    std::function<void()> repaint;

private:
    FileDialogRequest request(const char* title, const char* filter, const char* extension) const;
    void showReportPanel();
    bool showResults(bool read, const std::string& fileName);
    void showPreScan(bool read);
    void redraw();
    void repaintWindow();

    DocumentScope scope_;
    SystemSettings& settings_;
    FileChooser& chooser_;
    // The file field says the results were recovered and not saved, until they are.
    bool showingRecovered_ = false;
};

}  // namespace tv82
