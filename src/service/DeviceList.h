// The USB device list: one grid row per adapter device instance (0..20) with its
// number, handle, model, serial ID and, for the instrument, its hardware version.
// The start sequence fills columns 0..3 and the version reply the version column;
// the window only shows the grid.
#pragma once

#include <cstdint>
#include <string>

#include "link/Link.h"
#include "ports/Surface.h"
#include "records/Session.h"

namespace tv82 {

namespace devicelist {
inline constexpr const char* Window = "Hkeeping";
inline constexpr const char* Grid = "Hkeeping.devicegrid";
inline constexpr int NumberColumn = 0;
inline constexpr int HandleColumn = 1;
inline constexpr int DescriptionColumn = 2;
inline constexpr int SerialColumn = 3;
inline constexpr int VersionColumn = 4;
inline constexpr int LastRow = 20;
}  // namespace devicelist

class DeviceList {
public:
    DeviceList(Link& link, const Session& session, Surface& surface)
        : link_(link), session_(session), surface_(surface)
    {
    }

    // Columns 0..3 of rows 1..20; row 0 and the version column keep their text.
    void ClearRows();
    void WriteNumber(int row, int64_t number);
    void WriteHandle(int row, int32_t handle);
    void WriteDevice(int row, const std::string& description, const std::string& serial);
    // Each time the window is shown: ask the instrument for its version, set the caption.
    void FormActivate();

private:
    Link& link_;
    const Session& session_;
    Surface& surface_;
};

}  // namespace tv82
