#include "app/ui/QtPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace tv82::ui {

void QtPump::processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtPump::waitUntil(int64_t deadlineNs, bool pumpMessages)
{
    for (;;) {
        const int64_t remainingNs = deadlineNs - clock_.monotonicNanoseconds();
        if (remainingNs <= 0) break;
        if (!pumpMessages || quitting_) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(remainingNs));
            continue;
        }
        // Whole milliseconds, rounded up, so the loop wakes at or after the deadline.
        const int remainingMs = static_cast<int>((remainingNs + 999'999) / 1'000'000);
        QEventLoop loop;
        QTimer::singleShot(remainingMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        // Once the application has been told to quit, every event loop returns at once
        // (-1): waiting on in them would spin. The rest of the wait sleeps.
        if (loop.exec() < 0) quitting_ = true;
    }
    if (pumpMessages && !quitting_) processEvents();
}

}  // namespace tv82::ui
