// The watchdog of a run: an instrument that stops answering, or never finishes
// levelling, would otherwise keep a run waiting for ever with the output on. Below the
// limit the run keeps polling as it always does; beyond it the run ends.
//
// Time the operator spends in a box (the cannot-reach question, the close question)
// is not the instrument's silence: the run is held, not waiting for a reply.
#pragma once

#include <cstdint>

#include "records/RunRecords.h"

namespace tv82 {

inline constexpr int32_t DefaultInstrumentTimeoutSeconds = 30;

class RunWatchdog {
public:
    void Start(int64_t nowNs, int64_t limitNs);
    // Noted once per pass. True when, since the later of the run's start, the last
    // reply frame and the last box closed, the run has had no reply for longer than the
    // limit, or has stayed that long in one state of setting up or levelling a point.
    bool Expired(RunState state, int64_t lastReplyNs, int64_t lastBoxClosedNs, int64_t nowNs);

private:
    int64_t limitNs_ = 0;
    int64_t startNs_ = 0;
    int64_t stateSinceNs_ = 0;
    RunState state_ = RunState::Idle;
};

}  // namespace tv82
