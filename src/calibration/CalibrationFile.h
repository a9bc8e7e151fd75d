// The calibration file "Pscan.csv" in the user data folder: the source of the system
// calibration when the instrument holds none.
//
// Lines 1 to 3 are headers. The third may carry the five column frequencies as a label
// followed by five numbers ("Frequencies (MHz),0.15,1,10,100,250"), rising from left to
// right; without them the rows cannot be converted. From line 4 on, one row per line:
// the level in dB and the set points (0 to 65535) for the five columns, every field a
// number, the levels rising from row to row. A line that breaks these rules refuses the
// whole file, naming the line: a calibration taken in part would level wrongly. A file
// with only its headers gives one all-zero row; blank lines at the end are no rows;
// beyond 30 data lines the first 30 are used.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ports/Operator.h"
#include "records/CalibrationTable.h"
#include "storage/FileError.h"

namespace tv82 {

inline constexpr const char* CalibrationFileName = "Pscan.csv";
// The start sequence shows this when the instrument sent no calibration and the file is missing.
inline constexpr const char* CalibrationFileMissingText =
    "File \"Pscan.csv\" Not Found. System Not Calibrated.";
inline constexpr int CalibrationHeaderLines = 3;

struct CalibrationFileRead {
    bool found = false;              // the file exists
    bool frequenciesFound = false;   // its third line carried the five column frequencies
    bool rowsDropped = false;        // it held more data lines than the table has rows
    std::optional<FileError> error;  // it could not be read or was refused; the table is then empty
};

// Empties the table and fills it from the file.
CalibrationFileRead ReadCalibrationFile(const std::filesystem::path& file, CalibrationTable& table);
// The same on the file's bytes already read; `file` names them in messages.
CalibrationFileRead ReadCalibrationBytes(const std::filesystem::path& file, std::string_view bytes,
                                         CalibrationTable& table);

// The warning for a file that gives no column frequencies: it names the file and says
// how to give them.
std::string NoFrequenciesText(const std::string& path);

// Reads userdatapath + "Pscan.csv" into the table, warning the operator when the file
// cannot be read or is refused (the table is then empty: not calibrated), holds too
// many rows, or gives no column frequencies. Returns whether the file exists; the
// caller shows CalibrationFileMissingText when it does not.
bool LoadCalibrationFile(CalibrationTable& table, const std::string& userdatapath, Operator& operatorBox);

}  // namespace tv82
