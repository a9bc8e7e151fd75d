// The calibration scopes of the program's records, and the Core conveniences the start
// glue, the runner and the tests call them through.
#pragma once

#include <cstdint>
#include <string>

#include "calibration/LoadCdn.h"
#include "calibration/TransducerSetpoint.h"

namespace tv82 {

class Core;

CdnScope CdnScopeOf(Core& core);
TransducerScope TransducerScopeOf(Core& core);

bool LoadCdn(Core& core, const std::string& fileName);
uint16_t TransducerSetpoint(Core& core, double levelVolts, float frequencyMHz);
uint16_t LevelToSetpoint(Core& core, uint8_t unit, float level, float frequencyMHz);

}  // namespace tv82
