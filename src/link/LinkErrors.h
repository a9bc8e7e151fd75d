// The numbered link and run errors and the text the error panel shows for each.
#pragma once

#include <cstdint>
#include <string>

namespace tv82 {

std::string LinkErrorMessage(uint8_t code);

// When the frame that switches the RF output off did not reach the instrument: the
// short text of the status panel and the warning box that says what to do.
std::string OutputMayBeOnPanelText(const std::string& modelName);
std::string OutputMayBeOnWarning(const std::string& modelName);

}  // namespace tv82
