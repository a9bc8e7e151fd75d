// The terminating signals in the window program. A signal handler may do next to
// nothing, so it only writes a byte into a pipe; the event loop reads it and calls back,
// and the program ends as safely as a close does (MainScreen::EndOnSignal). The pipe is
// read wherever events are handled, inside a run's waits and modal boxes too.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace tv82::ui {

class SignalNotifier final : public QObject {
public:
    // Catches every terminating signal from now on; `onSignal` runs once per burst.
    explicit SignalNotifier(std::function<void()> onSignal, QObject* parent = nullptr);
    ~SignalNotifier() override;
    SignalNotifier(const SignalNotifier&) = delete;
    SignalNotifier& operator=(const SignalNotifier&) = delete;

private:
    void drain();

    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
    int readFd_ = -1;
    int writeFd_ = -1;
};

}  // namespace tv82::ui
