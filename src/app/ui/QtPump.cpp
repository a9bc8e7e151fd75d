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
        if (!pumpMessages) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(remainingNs));
            continue;
        }
        // Whole milliseconds, rounded up, so the loop wakes at or after the deadline.
        const int remainingMs = static_cast<int>((remainingNs + 999'999) / 1'000'000);
        QEventLoop loop;
        QTimer::singleShot(remainingMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (pumpMessages) processEvents();
}

}  // namespace tv82::ui
