/*
 * Adds a new string to a caller-owned list and trims the list to its cap.
 */
#include "service/CommandHistory.h"

#include <algorithm>

namespace tv82 {

void AddToCommandHistory(std::vector<std::string>& history, const std::string& text)
{
    if (text.empty() || std::find(history.begin(), history.end(), text) != history.end()) return;
    history.push_back(text);
    // The 21st entry pushes out index 1, which brings the size back to 20.
    if (history.size() > CommandHistoryLength) history.erase(history.begin() + 1);
}

}  // namespace tv82
