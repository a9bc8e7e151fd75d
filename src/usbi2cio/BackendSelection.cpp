// Backend choice by environment variables.
#include "usbi2cio/BackendSelection.h"

#include <string_view>

#include "usbi2cio/I2cDevBackend.h"
#include "usbi2cio/ProfileParser.h"
#include "usbi2cio/SimulatedBus.h"
#include "usbi2cio/SystemCalls.h"

namespace usbi2cio {

// The clock goes to whichever simulator is built; the i2c-dev backend takes none. Reported
// problems do not stop the creation of a backend.
std::unique_ptr<AdapterBackend> CreateBackend(const EnvironmentLookup& environment, MonotonicClock clock,
                                              std::vector<std::string>& errors)
{
    // An unset variable and an empty one look the same from here on. The views only borrow the
    // environment's text, so it is copied into a string where a backend, message or loader needs
    // it.
    const auto value = [&](const char* name) -> std::string_view {
        const char* text = environment(name);
        return text == nullptr ? std::string_view() : std::string_view(text);
    };
    const std::string_view backend = value(BackendVariable);
    if (backend == "i2c-dev") {
        const std::string_view device = value(I2cDeviceVariable);
        return std::make_unique<I2cDevBackend>(std::string(device.empty() ? DefaultI2cDevice : device),
                                               RealSystemCalls());
    }
    if (!backend.empty() && backend != "sim") {
        errors.push_back(std::string(BackendVariable) + "=" + std::string(backend) +
                         " is not a backend (sim or i2c-dev); no device is present");
        // An empty profile rather than the default one, so that a mistyped backend name does not
        // bring up a simulated instrument.
        return std::make_unique<SimulatedBus>(SimProfile{}, std::move(clock));
    }
    const std::string_view profilePath = value(ProfileVariable);
    if (profilePath.empty()) return std::make_unique<SimulatedBus>(DefaultProfile(), std::move(clock));
    auto bus = std::make_unique<SimulatedBus>(LoadProfile(std::string(profilePath), errors), std::move(clock));
    // The bus has to exist before it can be asked about its frame log; a problem there is reported
    // and the bus is still returned.
    if (!bus->frameLogProblem().empty()) errors.push_back(bus->frameLogProblem());
    return bus;
}

}  // namespace usbi2cio
