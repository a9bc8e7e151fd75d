/*
 * Lists catchable signals that end a process by default, leaving out fault signals such as
 * SIGSEGV, and installs a handler for a list or blocks and unblocks it.
 */
#include "app/TerminatingSignals.h"

#include <pthread.h>
#include <signal.h>

namespace tv82 {

std::vector<int> TerminatingSignals()
{
    std::vector<int> signals{SIGHUP,  SIGINT,    SIGQUIT, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2,
                             SIGPOLL, SIGPROF,   SIGVTALRM, SIGXCPU, SIGXFSZ, SIGPWR};
#ifdef SIGSTKFLT
    signals.push_back(SIGSTKFLT);
#endif
    // The real-time bounds may be known only at run time, hence a loop.
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
    return signals;
}

void CatchSignals(const std::vector<int>& signals, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    // With an empty mask, a different signal can interrupt the handler while it runs.
    sigemptyset(&action.sa_mask);
    // The adapter's transfers and the waits go on where they were.
    action.sa_flags = SA_RESTART;
    for (int signal : signals) sigaction(signal, &action, nullptr);
}

namespace {

void ChangeMask(int how, const std::vector<int>& signals)
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : signals) sigaddset(&set, signal);
    // This changes the calling thread only; threads it creates later inherit the mask.
    pthread_sigmask(how, &set, nullptr);
}

}  // namespace

void HoldSignals(const std::vector<int>& signals)
{
    ChangeMask(SIG_BLOCK, signals);
}

void LetSignalsThrough(const std::vector<int>& signals)
{
    // A signal that arrived while held is delivered now.
    ChangeMask(SIG_UNBLOCK, signals);
}

}  // namespace tv82
