// The main window's frame: client area, font, size, timers and the close handshake.
// The regions are built in the MainWindow_*.cpp files.
#include "app/ui/MainWindow.h"

#include <QCloseEvent>
#include <QTimer>

#include "app/MainScreen.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

namespace {

// The client area: its paint is the window's paint event. The window's paint handler
// redraws the displays, which asks the instrument for a reading and lets events run
// while it waits; so it runs just after the paint, not inside it, once however many
// paints came meanwhile. Paints that its own changes bring about start it no more.
class ClientArea final : public QWidget {
public:
    ClientArea(EventTable& events, QWidget* parent) : QWidget(parent), events_(events) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        if (pending_ || handling_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            handling_ = true;
            events_.fire(screen::Window, Event::Paint);
            handling_ = false;
        });
    }

private:
    EventTable& events_;
    bool pending_ = false;
    bool handling_ = false;
};

}  // namespace

TTV82Screen::TTV82Screen(MainScreen& screen, QWidget* parent) : QMainWindow(parent), screen_(screen)
{
    setObjectName(QString::fromLatin1(screen::Window));
    kit::SetFont(this, 13);
    auto* client = new ClientArea(screen_.events(), this);
    setCentralWidget(client);

    buildStatusPanels(client);
    buildTitleBar(client);
    buildSetupPanel(client);
    buildReportPanel(client);
    buildMonitorStrip(client);
    buildBottomPanel(client);
    buildAccessPanel(client);
    buildMenus();
    buildTimers();
}

void TTV82Screen::buildTimers()
{
    struct TimerDesign {
        const char* name;
        int intervalMs;
        bool running;
    };
    const TimerDesign timers[] = {
        {"Clocktimer", screen::ClockFirstMs, true},
        {"starttimer", screen::StartDelayMs, true},
        {"statustimer", screen::StatusPollMs, false},
        {"antimer", 100, false},
    };
    for (const auto& design : timers) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(design.name));
        timer->setInterval(design.intervalMs);
        if (design.running) timer->start();
    }
}

void TTV82Screen::closeEvent(QCloseEvent* event)
{
    if (!screen_.FormCloseQuery()) {
        event->ignore();
        return;
    }
    screen_.FormClose();
    event->accept();
    if (closed) closed();
}

}  // namespace tv82::ui
