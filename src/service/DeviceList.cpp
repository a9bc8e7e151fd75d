#include "service/DeviceList.h"

#include "app/Core.h"
#include "link/Protocol.h"

namespace tv82 {

using namespace devicelist;

void DeviceList::ClearRows()
{
    for (int row = 1; row <= LastRow; ++row)
        for (int column = NumberColumn; column <= SerialColumn; ++column) core_.surface.setCell(Grid, column, row, "");
}

void DeviceList::WriteNumber(int row, int64_t number)
{
    core_.surface.setCell(Grid, NumberColumn, row, std::to_string(number));
}

void DeviceList::WriteHandle(int row, int32_t handle)
{
    core_.surface.setCell(Grid, HandleColumn, row, std::to_string(handle));
}

void DeviceList::WriteDevice(int row, const std::string& description, const std::string& serial)
{
    core_.surface.setCell(Grid, DescriptionColumn, row, description);
    core_.surface.setCell(Grid, SerialColumn, row, serial);
}

void DeviceList::FormActivate()
{
    core_.link.SendCommand(protocol::VersionRequest);
    core_.link.ReadReplies();
    core_.surface.setText(Window, core_.session.modelName + " Details");
}

}  // namespace tv82
