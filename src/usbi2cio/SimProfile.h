// Everything a simulation profile chooses: the devices behind the adapter, what the
// instrument and the EUT are like, and the link faults to inject.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "usbi2cio/EutModel.h"
#include "usbi2cio/InstrumentSettings.h"
#include "usbi2cio/Protocol.h"

namespace usbi2cio {

inline constexpr uint32_t InstrumentPortValue = 0x2B;  // identity 40 once masked
inline constexpr const char* InstrumentSerialId = "TV8210042";

struct DeviceSpec {
    uint32_t portValue = InstrumentPortValue;
    std::string serialId = InstrumentSerialId;
    bool serialFails = false;
    bool configFails = false;
    bool portsFail = false;

    bool isInstrument() const { return (portValue & IdentityMask) == IdentityInstrument; }
};

// Link faults by the number of the transfer they hit, counted per device from 1.
struct LinkFaults {
    std::set<uint64_t> shortWrites;   // the write reports one byte less and is not carried out
    std::set<uint64_t> failedReads;   // the read returns 0 bytes; the replies wait for the next one
    std::set<uint64_t> garbageReads;  // the block starts with stray bytes
    std::set<uint64_t> splitReads;    // the block ends with the start of a reply, the rest comes next
    uint32_t seed = 1;                // for the stray bytes
};

struct SimProfile {
    std::map<int, DeviceSpec> devices;  // by instance 0..20
    InstrumentSettings instrument;
    EutSettings eut;
    LinkFaults faults;
    // A file every write the instruments take is appended to, one line of bytes each
    // ("01,03,4B,00,04"); empty: none.
    std::string frameLog;
};

// The instrument alone at instance 0, calibrated, with an EUT that fails in one band.
inline SimProfile DefaultProfile()
{
    SimProfile profile;
    profile.devices[0] = DeviceSpec{};
    return profile;
}

}  // namespace usbi2cio
