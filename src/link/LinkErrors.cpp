/*
 * Builds the texts shown for link and run errors and for an output that may still be on; it keeps
 * no state and leaves display to the caller.
 */
#include "link/LinkErrors.h"

namespace tv82 {

std::string LinkErrorMessage(uint8_t code)
{
    switch (code) {
        case 1:
            return "Serial Number Not Found.";
        case 2:
            return "Write Error.";
        case 3:
            return "Configuration Error.";
        case 4:
            return "Read Error.";
        case 5:
            return "Closing Error.";
        case 6:
            return "I2C Write Error.";
        case 7:
            return "I2C Read Error.";
        case 10:
            return "Control out of Limits.";
        case 11:
            return "Error Reading I/O Ports";
        case 12:
            return "PA STATUS ERROR. Run Stopped. ";
        case 18:
            return "The Run has Ended. (Invalid Conditions).";
        case 19:
            return "The Run has Ended. Control Error.";
        case 20:
            return "Connection Error";
        default:
            // Codes without a text, such as 8, still show their number. std::to_string takes the
            // uint8_t as an integer, so 8 prints as a digit and not as a control character.
            return "Unspecified Error #" + std::to_string(code);
    }
}

std::string OutputMayBeOnPanelText(const std::string& modelName)
{
    // The model name is inserted as given, with no fallback for an empty one.
    return "RF OUTPUT MAY STILL BE ON. Switch the " + modelName + " Off.";
}

std::string OutputMayBeOnWarning(const std::string& modelName)
{
    return "The " + modelName + " did not take the command to switch its RF output off. The RF output may "
           "still be on: switch the " + modelName + " off at its power switch.";
}

}  // namespace tv82
