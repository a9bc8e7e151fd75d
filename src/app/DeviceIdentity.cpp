/*
 * Maps an identity code to a model, and a model to its list name, by two switches that keep no
 * state.
 */
#include "app/DeviceIdentity.h"

namespace tv82 {

// Does not mask the code itself, so the caller must do it first: a port value of 41 matches
// nothing here, while 41 & 0xFC is 40 and gives Instrument.
DeviceModel ModelForIdentity(uint32_t identityCode)
{
    switch (identityCode) {
    case 0: return DeviceModel::Alder;
    case 4: return DeviceModel::Birch;
    case 8: return DeviceModel::Cedar;
    // Several codes share one model, so a model cannot be turned back into its code.
    case 12:
    case 24:
    case 28:
    case 32: return DeviceModel::Damson;
    case 16:
    case 20: return DeviceModel::Elder;
    case 36: return DeviceModel::Fennel;
    case 40: return DeviceModel::Instrument;
    default: return DeviceModel::Unknown;
    }
}

std::string ModelName(DeviceModel model)
{
    switch (model) {
    case DeviceModel::Alder: return "Alder";
    case DeviceModel::Birch: return "Birch";
    case DeviceModel::Cedar: return "Cedar";
    case DeviceModel::Damson: return "Damson";
    case DeviceModel::Elder: return "Elder";
    case DeviceModel::Fennel: return "Fennel";
    case DeviceModel::Instrument: return "TALV-8-2";
    // Listed by name instead of a default label, so a compiler that checks enum switches can point
    // out a model added without a name.
    case DeviceModel::Unknown: break;
    }
    return {};
}

}  // namespace tv82
