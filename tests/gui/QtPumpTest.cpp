// The Qt pump: a pumping wait sleeps in the event loop until the deadline and serves
// events meanwhile; a wait without pumping serves none.
#include <QTimer>
#include <QtTest>

#include "app/ui/QtPump.h"
#include "ports/Clock.h"

using namespace tv82;

// Runs the Qt pump against the real system clock and checks when waitUntil returns and whether a
// queued timer fired meanwhile. Deadlines are absolute monotonic nanoseconds, and the second
// argument decides whether events are served.
class QtPumpTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pumpingWaitServesEventsUntilTheDeadline()
    {
        SystemClock clock;
        ui::QtPump pump(clock);
        bool served = false;
        QTimer::singleShot(2, [&served] { served = true; });
        // 20 ms leaves ample room for the 2 ms timer.
        const int64_t deadline = clock.monotonicNanoseconds() + 20'000'000;
        pump.waitUntil(deadline, true);
        QVERIFY(clock.monotonicNanoseconds() >= deadline);
        QVERIFY(served);
    }

    void waitWithoutPumpingServesNothing()
    {
        SystemClock clock;
        ui::QtPump pump(clock);
        bool served = false;
        // A zero timer is due at once, so it can stay unserved only because the wait serves no
        // events.
        QTimer::singleShot(0, [&served] { served = true; });
        const int64_t deadline = clock.monotonicNanoseconds() + 5'000'000;
        pump.waitUntil(deadline, false);
        QVERIFY(clock.monotonicNanoseconds() >= deadline);
        QVERIFY(!served);
        // The event was held back, not lost.
        pump.processEvents();
        QVERIFY(served);
    }

    void aPassedDeadlineReturnsAtOnce()
    {
        SystemClock clock;
        ui::QtPump pump(clock);
        QElapsedTimer elapsed;
        elapsed.start();
        // The deadline lies 1 ms in the past; 50 ms allows for a slow machine.
        pump.waitUntil(clock.monotonicNanoseconds() - 1'000'000, true);
        QVERIFY(elapsed.elapsed() < 50);
    }
};

QTEST_MAIN(QtPumpTest)
#include "QtPumpTest.moc"
