// Chooses the library's backend from the environment:
//   TV82_ADAPTER_BACKEND  unset, "" or "sim": the simulated instrument (default);
//                         "i2c-dev": the Linux i2c-dev bus; anything else: no device.
//   TV82_SIM_PROFILE      the simulation profile file (unset: the defaults).
//   TV82_I2C_DEVICE       the bus node for i2c-dev (unset: /dev/i2c-1).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "usbi2cio/AdapterBackend.h"
#include "usbi2cio/MonotonicClock.h"

namespace usbi2cio {

inline constexpr const char* BackendVariable = "TV82_ADAPTER_BACKEND";
inline constexpr const char* ProfileVariable = "TV82_SIM_PROFILE";
inline constexpr const char* I2cDeviceVariable = "TV82_I2C_DEVICE";
inline constexpr const char* DefaultI2cDevice = "/dev/i2c-1";

// Like getenv: nullptr when the variable is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// Problems (an unknown backend, a bad profile) are added to errors; the result is always
// a working backend, with no device at all when the choice cannot be honoured.
std::unique_ptr<AdapterBackend> CreateBackend(const EnvironmentLookup& environment, MonotonicClock clock,
                                              std::vector<std::string>& errors);

}  // namespace usbi2cio
