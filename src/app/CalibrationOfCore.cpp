/*
 * Picks out of a Core the members that the calibration functions work on, then forwards to the
 * overload of the same name that takes such a scope. The type of the first argument selects the
 * overload, so LoadCdn(CdnScopeOf(core), ...) does not call itself.
 */
#include "app/CalibrationOfCore.h"

#include "app/Core.h"

namespace tv82 {

CdnScope CdnScopeOf(Core& core)
{
    return CdnScope{core.setup, core.transducer, core.settings, core.cdnCaption, core.surface, core.operatorBox};
}

TransducerScope TransducerScopeOf(Core& core)
{
    return TransducerScope{core.transducer, core.transducerFactor, core.limits, core.surface, core.operatorBox};
}

bool LoadCdn(Core& core, const std::string& fileName)
{
    return LoadCdn(CdnScopeOf(core), fileName);
}

uint16_t TransducerSetpoint(Core& core, double levelVolts, float frequencyMHz)
{
    return TransducerSetpoint(TransducerScopeOf(core), levelVolts, frequencyMHz);
}

// No scope is built here: the conversions object was given the calibration table and the limits
// when the Core was constructed.
uint16_t LevelToSetpoint(Core& core, uint8_t unit, float level, float frequencyMHz)
{
    return core.conversions.LevelToSetpoint(unit, level, frequencyMHz);
}

}  // namespace tv82
