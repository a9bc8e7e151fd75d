#include "app/ui/SignalNotifier.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <utility>

#include "app/TerminatingSignals.h"

namespace tv82::ui {

namespace {

volatile std::sig_atomic_t signalPipe = -1;

void OnTerminatingSignal(int /*signal*/)
{
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up; the byte is not needed.
    if (signalPipe >= 0 && ::write(signalPipe, &byte, 1) < 0) {
    }
    errno = savedErrno;
}

}  // namespace

SignalNotifier::SignalNotifier(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal))
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readFd_ = fds[0];
    writeFd_ = fds[1];
    signalPipe = writeFd_;
    notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { drain(); });
    CatchSignals(TerminatingSignals(), OnTerminatingSignal);
}

SignalNotifier::~SignalNotifier()
{
    // From here on a terminating signal ends the process again: the program is on its way out.
    CatchSignals(TerminatingSignals(), SIG_DFL);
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
    if (onSignal_) onSignal_();
}

}  // namespace tv82::ui
