// Reading and writing setup ("*.STP"), results ("*.RF") and pre-scan ("*.PSC") files
// on the program's own records. The menu commands and the headless runner both use
// these. Every write replaces the file in one step, so a failed write leaves the
// previous file as it was. A file that cannot be read, or a line that does not hold
// what it should, stops the read with a warning naming the file and the line. What a
// file holds that is taken all the same (a setup value outside its field's range, a
// pre-scan entry off the sweep or with a drive of 0) is said in one warning once the
// file has been read, naming the lines.
#pragma once

#include <optional>
#include <string>

#include "files/DocumentScope.h"
#include "storage/FileError.h"
#include "storage/LineReader.h"

namespace tv82 {

// The setup block at the reader's position into setup and ansettings, taken whole or
// not at all, then shown: the panel of the loaded mode, the CDN label, the selected
// enhanced CDN, the run buttons and the custom grid (exactly the loaded table, so a
// later read of the grid cannot bring rows of the earlier table back).
// Throws FileReadFailure; nothing changes then.
void ReadSetupBlock(const DocumentScope& scope, LineReader& in);

// Each Read and Write returns false, after a warning saying why, when the file could
// not be read or written. A read stops at the first bad line; what was taken before it
// stays. Load throws FileReadFailure instead; Save returns the error instead.
void LoadSetupFile(const DocumentScope& scope, const std::string& path);
bool ReadSetupFile(const DocumentScope& scope, const std::string& path);
bool WriteSetupFile(const DocumentScope& scope, const std::string& path);

// Title, procedure name, setup block and notes, then the rows into SweepResults with
// currentPoint := the rows read (also when a bad row, or a row beyond the 2000th,
// stops the read). The title panel shows the title.
bool ReadResultsFile(const DocumentScope& scope, const std::string& path);
// The same on a results file's lines: Load throws FileReadFailure, Read warns.
void LoadResults(const DocumentScope& scope, LineReader& in);
bool ReadResults(const DocumentScope& scope, LineReader& in);
// The recorded rows of SweepResults (RecordedRows), whatever the test mode. A journal
// holding those records is removed once they are saved.
std::optional<FileError> SaveResultsFile(const DocumentScope& scope, const std::string& path);
bool WriteResultsFile(const DocumentScope& scope, const std::string& path);

// The setup block (with its prescanmode), then the entries with preScanCount, and the
// conventional TEST enabled; blank lines are skipped. An entry at a frequency the
// instrument is not tested at refuses the file. A read that fails after the setup
// block leaves no pre-scan behind (a half-read pre-scan must not be run).
void LoadPreScanFile(const DocumentScope& scope, const std::string& path);
// The same on a pre-scan file's lines.
void LoadPreScan(const DocumentScope& scope, LineReader& in);
bool ReadPreScan(const DocumentScope& scope, LineReader& in);
bool ReadPreScanFile(const DocumentScope& scope, const std::string& path);
// The entries that were measured (PreScanFileLines).
std::optional<FileError> SavePreScanFile(const DocumentScope& scope, const std::string& path);
bool WritePreScanFile(const DocumentScope& scope, const std::string& path);

}  // namespace tv82
