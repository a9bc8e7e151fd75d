#include "app/ui/SignalNotifier.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <utility>

#include "app/TerminatingSignals.h"

namespace tv82::ui {

namespace {

// Asked again this often while the program is not yet ready to stop.
constexpr int StopRetryMs = 20;

volatile std::sig_atomic_t signalPipe = -1;
std::atomic<bool> terminateCaught{false};
std::atomic<bool> stopCaught{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

void OnSignal(int signal)
{
    const int savedErrno = errno;
    (signal == SIGTSTP ? stopCaught : terminateCaught).store(true);
    const char byte = 1;
    // A full pipe already holds a wake-up; the byte is not needed.
    if (signalPipe >= 0 && ::write(signalPipe, &byte, 1) < 0) {
    }
    errno = savedErrno;
}

// Stops the process as the terminal's stop request does by default; returns once it goes
// on ("fg", SIGCONT). The request is held back while the default action is put in place,
// so that the process stops once, and then catches the next request again.
void StopProcess()
{
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &stop, &previous);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    struct sigaction caught {};
    sigaction(SIGTSTP, &byDefault, &caught);
    ::raise(SIGTSTP);
    // Let through, the request stops the process here, and it goes on from here.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    sigaction(SIGTSTP, &caught, nullptr);
}

}  // namespace

SignalNotifier::SignalNotifier(QObject* parent) : QObject(parent)
{
    stopRetry_.setSingleShot(true);
    stopRetry_.setInterval(StopRetryMs);
    connect(&stopRetry_, &QTimer::timeout, this, [this] { stopWhenReady(); });
    terminateCaught.store(false);
    stopCaught.store(false);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        readFd_ = fds[0];
        writeFd_ = fds[1];
        signalPipe = writeFd_;
        notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { drain(); });
        catchSignals();
    }
    // Without a pipe nothing could hear a caught signal: the default actions stay, and a
    // signal held back so far ends the program at once rather than never.
    LetSignalsThrough(TerminatingSignals());
}

void SignalNotifier::catchSignals()
{
    if (notifier_ == nullptr) return;
    CatchSignals(TerminatingSignals(), OnSignal);
    CatchSignals({SIGTSTP}, OnSignal);
    CatchSignals({SIGTTIN, SIGTTOU}, SIG_IGN);
}

void SignalNotifier::stopCatching()
{
    CatchSignals(TerminatingSignals(), SIG_DFL);
    CatchSignals({SIGTSTP, SIGTTIN, SIGTTOU}, SIG_DFL);
}

SignalNotifier::~SignalNotifier()
{
    stopCatching();
    signalPipe = -1;
    if (notifier_ != nullptr) notifier_->setEnabled(false);
    if (readFd_ >= 0) ::close(readFd_);
    if (writeFd_ >= 0) ::close(writeFd_);
}

void SignalNotifier::drain()
{
    char bytes[64];
    while (::read(readFd_, bytes, sizeof bytes) > 0) {
    }
    if (terminateCaught.exchange(false)) {
        terminated_ = true;
        stopRetry_.stop();
        if (onTerminate_) onTerminate_();
        return;
    }
    if (stopCaught.exchange(false)) stopWhenReady();
}

void SignalNotifier::stopWhenReady()
{
    // A request while one is being prepared (its switching off handles events) is that
    // same request; once the program is ending there is nothing to stop for.
    if (askingBeforeStop_ || terminated_) return;
    askingBeforeStop_ = true;
    const bool ready = !beforeStop_ || beforeStop_();
    askingBeforeStop_ = false;
    if (terminated_) return;
    if (!ready) {
        stopRetry_.start();
        return;
    }
    StopProcess();
}

}  // namespace tv82::ui
