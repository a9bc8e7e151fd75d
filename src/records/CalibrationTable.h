// The system calibration: up to 30 levels by five calibration frequencies of set points.
#pragma once

#include <array>
#include <cstdint>

namespace tv82 {

inline constexpr int CalibrationColumns = 5;
inline constexpr int CalibrationRowCapacity = 30;

struct CalibrationRow {
    float levelDb = 0;
    std::array<float, CalibrationColumns + 1> rowSetpoints{};  // columns 1..5; 0 unused
};

struct CalibrationTable {
    std::array<float, CalibrationColumns + 1> calibrationFrequencies{};  // F1..F5 at 1..5
    std::array<CalibrationRow, CalibrationRowCapacity + 1> rows{};      // row 0 stays zero
    uint8_t rowCount = 0;
};

}  // namespace tv82
