// The main window TTV82Screen: every region, control, menu item and timer of the design,
// each named as the core names it. It holds no behaviour: the binder keeps its controls
// and the core's surface in step, and its events go to the core's handlers.
#pragma once

#include <QMainWindow>

#include <functional>


class QCloseEvent;
class QWidget;

namespace tv82 {
class MainScreen;
}

namespace tv82::ui {

class TTV82Screen final : public QMainWindow {
public:
    explicit TTV82Screen(MainScreen& screen, QWidget* parent = nullptr);

    // Runs once the window has accepted its close and the shutdown is done: the
    // program's end (the splash, or a modal box, must not keep it alive).
    std::function<void()> closed;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildStatusPanels(QWidget* client);
    void buildTitleBar(QWidget* client);
    void buildSetupPanel(QWidget* client);
    void buildStandardFields(QWidget* setup);
    void buildSingleFrequencyPanel(QWidget* setup);
    void buildCustomPanel(QWidget* setup);
    void buildEutAndModulation(QWidget* setup);
    void buildErrorPanel(QWidget* setup);
    void buildMonitorArea(QWidget* setup);
    void buildReportPanel(QWidget* client);
    void buildMonitorStrip(QWidget* client);
    void buildBottomPanel(QWidget* client);
    void buildAccessPanel(QWidget* client);
    void buildMenus();
    void buildTimers();

    MainScreen& screen_;
};

}  // namespace tv82::ui
