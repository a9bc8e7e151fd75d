/*
 * Turns the reason a run ended into the text and error number shown for it. EndReasonText brings
 * the sources together: a numbered error's text first, then the status panel's own text, and
 * otherwise the fixed message.
 */
#include "run/EndReasons.h"

#include "link/LinkErrors.h"
#include "records/RunRecords.h"

namespace tv82 {

// The texts are string literals, so the pointer stays valid and must not be freed. A reason
// without its own case gets the general sentence, never null.
const char* EndMessage(uint32_t reason)
{
    switch (reason) {
        case endreason::StoppedByUser:
            return "The Run has been Stopped by User. ";
        case endreason::EutFailure:
            return "Unfortunately, the Run has Ended on EUT Failure.";
        case endreason::SetpointNotReached:
            return "The Pre-Scan has Ended on Failure to Reach Setpoint.";
        case endreason::ResultLimit:
            return "The Run has Ended. (Maximum Results Allowed).";
        case endreason::PreScanComplete:
            return "The Pre-Scan has Ended";
        case endreason::InstrumentNotResponding:
            return "Instrument Not Responding";
        case endreason::FrequencyOutOfRange:
            return "The Run has Ended. (Frequency Out of Range).";
        default:
            return "The Run has Ended. ";
    }
}

bool EndsOnFault(uint32_t reason)
{
    return reason == endreason::InstrumentNotResponding || reason == endreason::FrequencyOutOfRange;
}

std::optional<uint8_t> EndErrorCode(uint32_t reason)
{
    if (reason == endreason::AmplifierFault) return uint8_t{12};
    if (reason == endreason::InvalidConditions) return uint8_t{18};
    return std::nullopt;
}

// The order matters for reasons EndMessage has no case for: invalid conditions give code 18 and
// that error's text, and a lost link gives the panel's text. Without these two checks both would
// read as a plain end of the run.
std::string EndReasonText(uint32_t reason, const std::string& statusPanelText)
{
    if (std::optional<uint8_t> code = EndErrorCode(reason)) return LinkErrorMessage(*code);
    if (reason == endreason::ControlError || reason == endreason::LinkLost) return statusPanelText;
    return EndMessage(reason);
}

}  // namespace tv82
