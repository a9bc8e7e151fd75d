#include "cli/RunnerSignals.h"

#include <atomic>
#include <csignal>

#include "app/TerminatingSignals.h"

namespace tv82::cli {

namespace {

// Read by the run's thread, set by the handler in whichever thread the signal finds.
std::atomic<int> signalCount{0};
std::atomic<bool> terminalStop{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

void OnStopSignal(int signal)
{
    if (signal == SIGTSTP) terminalStop.store(true);
    signalCount.fetch_add(1);
}

}  // namespace

void CatchRunnerSignals()
{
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

}  // namespace tv82::cli
