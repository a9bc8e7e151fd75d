#include "cli/RunnerSignals.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>

#include "app/TerminatingSignals.h"

namespace tv82::cli {

namespace {

// Read by the run's thread, set by the handler in whichever thread the signal finds.
std::atomic<int> signalCount{0};
std::atomic<bool> terminalStop{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

// Written to by the handler, so that a run sleeping through a wait wakes for the signal.
std::atomic<int> wakeFd{-1};

void OnStopSignal(int signal)
{
    if (signal == SIGTSTP) terminalStop.store(true);
    signalCount.fetch_add(1);
    const int fd = wakeFd.load();
    if (fd < 0) return;
    const int savedErrno = errno;
    const uint64_t one = 1;
    // A full counter already wakes the sleeper; nothing to do about a failed write.
    [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
    errno = savedErrno;
}

}  // namespace

void CatchRunnerSignals()
{
    // Without the descriptor the run still sees a signal, only at its next wait.
    if (wakeFd.load() < 0) wakeFd.store(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    std::vector<int> stopping = TerminatingSignals();
    stopping.push_back(SIGTSTP);
    CatchSignals(stopping, OnStopSignal);
    CatchSignals({SIGTTIN, SIGTTOU}, SIG_IGN);
}

int RunnerSignalCount()
{
    return signalCount.load();
}

bool TerminalStopRequested()
{
    return terminalStop.load();
}

int RunnerSignalWakeFd()
{
    return wakeFd.load();
}

}  // namespace tv82::cli
