/*
 * Writes adapter device rows into a grid on the surface and, each time the window is shown,
 * queries the instrument and sets the caption. No rows are held here: the cells are the list, so
 * rows from an earlier, longer list stay until ClearRows runs.
 */
#include "service/DeviceList.h"

#include "link/Protocol.h"

namespace tv82 {

using namespace devicelist;

void DeviceList::ClearRows()
{
    for (int row = 1; row <= LastRow; ++row)
        for (int column = NumberColumn; column <= SerialColumn; ++column)
            surface_.setCell(Grid, column, row, "");
}

void DeviceList::WriteNumber(int row, int64_t number)
{
    surface_.setCell(Grid, NumberColumn, row, std::to_string(number));
}

void DeviceList::WriteHandle(int row, int32_t handle)
{
    surface_.setCell(Grid, HandleColumn, row, std::to_string(handle));
}

void DeviceList::WriteDevice(int row, const std::string& description, const std::string& serial)
{
    surface_.setCell(Grid, DescriptionColumn, row, description);
    surface_.setCell(Grid, SerialColumn, row, serial);
}

void DeviceList::FormActivate()
{
    // The request goes first so that its answer can be among the replies read next.
    link_.SendCommand(protocol::VersionRequest);
    link_.ReadReplies();
    surface_.setText(Window, session_.modelName + " Details");
}

}  // namespace tv82
