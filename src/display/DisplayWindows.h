// The window names of the display's dialogs; their controls are named
// "<window>.<control>".
#pragma once

namespace tv82::displaywindow {

inline constexpr const char* ScreenColours = "scrncol";  // Tscrncol
inline constexpr const char* EutSettings = "analform";   // Tanalform
inline constexpr const char* Information = "Info";       // TInfo

}  // namespace tv82::displaywindow
