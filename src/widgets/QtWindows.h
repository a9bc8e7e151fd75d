// The Windows port on the program's Qt windows, found by their window names.
#pragma once

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>

#include "ports/Windows.h"

namespace tv82::ui {

class ModalGate;

class QtWindows final : public Windows {
public:
    explicit QtWindows(const ModalGate& gate) : gate_(gate) {}

    // Makes a window known under its object name.
    void add(QWidget* window);
    QWidget* find(const std::string& window) const;

    // Nothing is shown while the gate refuses (a run holds the instrument).
    void showModal(const std::string& window) override;
    void show(const std::string& window) override;
    void close(const std::string& window) override;
    void resizeAndCentre(const std::string& window, int widthPx, int heightPx) override;

private:
    const ModalGate& gate_;
    std::map<std::string, QPointer<QWidget>> windows_;
};

}  // namespace tv82::ui
