// The calibration file "Pscan.csv" in the user data folder: the source of the system
// calibration when the instrument holds none.
//
// Lines 1 to 3 are headers. The third may carry the five column frequencies as a label
// followed by five numbers ("Frequencies (MHz),0.15,1,10,100,250"); without them the
// rows cannot be converted. From line 4 on, one row per line: the level in dB and the
// set points for the five columns. A file with only its headers gives one all-zero row;
// beyond 30 data lines the first 30 are used.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "calibration/CalibrationTable.h"
#include "ports/Operator.h"
#include "storage/FileError.h"

namespace tv82 {

class Core;

inline constexpr const char* CalibrationFileName = "Pscan.csv";
// The start sequence shows this when the instrument sent no calibration and the file is missing.
inline constexpr const char* CalibrationFileMissingText =
    "File \"Pscan.csv\" Not Found. System Not Calibrated.";
inline constexpr int CalibrationHeaderLines = 3;

struct CalibrationFileRead {
    bool found = false;              // the file exists
    bool frequenciesFound = false;   // its third line carried the five column frequencies
    bool rowsDropped = false;        // it held more data lines than the table has rows
    std::optional<FileError> error;  // it could not be read; the table is then left empty
};

// Empties the table and fills it from the file.
CalibrationFileRead ReadCalibrationFile(const std::filesystem::path& file, CalibrationTable& table);

// Reads userdatapath + "Pscan.csv" into the table, warning the operator when the file
// cannot be read or holds too many rows. Returns whether the file exists; the caller
// shows CalibrationFileMissingText when it does not.
bool LoadCalibrationFile(CalibrationTable& table, const std::string& userdatapath, Operator& operatorBox);
bool LoadCalibrationFile(Core& core);

}  // namespace tv82
