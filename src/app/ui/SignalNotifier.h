// The signals of the window program. A signal handler may do next to nothing, so it only
// notes the signal and writes a byte into a pipe; the event loop reads it and calls back.
// The pipe is read wherever events are handled, inside a run's waits and modal boxes too.
//
// A terminating signal ends the program as safely as a close does (MainScreen::EndOnSignal).
// The program holds them back from its first statement (HoldSignals) until the notifier
// is in place: one that came meanwhile is delivered then and ends the program the same way.
//
// The terminal's stop request (Ctrl-Z, SIGTSTP) stops the program only once nothing it
// drives can hold the RF output on: during a run the run ends first, as with STOP, and
// the program then stops as the shell expects; after "fg" it goes on with the run ended.
// A background job's terminal reads and writes (SIGTTIN, SIGTTOU) never stop it.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

class QSocketNotifier;

namespace tv82::ui {

class SignalNotifier final : public QObject {
public:
    // Catches the signals from now on and lets through those held back so far.
    explicit SignalNotifier(QObject* parent = nullptr);
    ~SignalNotifier() override;
    SignalNotifier(const SignalNotifier&) = delete;
    SignalNotifier& operator=(const SignalNotifier&) = delete;

    // Catches them again: a library set up since may have put its own handling of one in
    // place (once the windows are made, SIGPIPE is found ignored).
    void catchSignals();
    // The signals take their default action again: the program is on its way out, and a
    // signal now ends it at once, even where its last steps wait on a disk.
    void stopCatching();

    // What a terminating signal does; it runs once per burst. Unset, nothing happens.
    void onTerminate(std::function<void()> end) { onTerminate_ = std::move(end); }
    // Asked before the terminal's stop request stops the program: true when it may stop
    // now, false to be asked again shortly. Unset, the program stops at once.
    void beforeStop(std::function<bool()> ready) { beforeStop_ = std::move(ready); }

private:
    void drain();
    void stopWhenReady();

    std::function<void()> onTerminate_;
    std::function<bool()> beforeStop_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer stopRetry_;
    int readFd_ = -1;
    int writeFd_ = -1;
    bool askingBeforeStop_ = false;
    bool terminated_ = false;
};

}  // namespace tv82::ui
