// What each end reason shows when a run ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tv82 {

// The message an end reason shows in a box and in the status panel.
const char* EndMessage(uint32_t reason);

// Ends on a fault of the instrument or the data: shown on the red status panel as well
// as in their box.
bool EndsOnFault(uint32_t reason);

// The numbered error an end reason reports through the status panel instead of a box
// (PA fault, invalid conditions); nullopt for reasons that end with a message box.
std::optional<uint8_t> EndErrorCode(uint32_t reason);

// The text of a run's end as the window shows it: the end message, or for the ends
// shown as a numbered error, that error's text; `statusPanelText` for the ends whose
// text the status panel alone holds (an internal error, the link lost).
std::string EndReasonText(uint32_t reason, const std::string& statusPanelText);

}  // namespace tv82
