// Small helpers the CDN library's windows share: a control's own object name (its
// surface name without the window's prefix) and the dialogs' radio buttons.
#pragma once

#include <QString>
#include <cstring>

class QRadioButton;
class QWidget;

namespace tv82::ui {

// "deviceform.done" -> "done": the binder adds the window's name back.
inline const char* OwnName(const char* surfaceName)
{
    const char* dot = std::strchr(surfaceName, '.');
    return dot != nullptr ? dot + 1 : surfaceName;
}

// A radio button whose group the core keeps exclusive itself, so that every button of
// the group can also be unticked.
QRadioButton* CoreRadio(QWidget* parent, const char* surfaceName, const QString& text, int x, int y,
                        int width);

}  // namespace tv82::ui
