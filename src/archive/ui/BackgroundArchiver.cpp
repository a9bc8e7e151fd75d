/*
 * Runs archive work on a single pool thread and brings its warnings back to the window's thread.
 * Archive and SyncWaiting each wrap their work in a function that returns a warning, empty when
 * there is nothing to tell; Start queues it and posts the warning.
 */
#include "archive/ui/BackgroundArchiver.h"

#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include "archive/ArchiveSync.h"
#include "archive/sql/SqlArchiveStore.h"
#include "ports/Clock.h"

namespace tv82::archive::ui {

// One thread, so runs join the archive in the order they ended.
class BackgroundArchiver::Work {
public:
    Work() { pool.setMaxThreadCount(1); }
    QThreadPool pool;
};

BackgroundArchiver::BackgroundArchiver(std::function<void(const std::string&)> warn, QObject* parent)
    : QObject(parent), warn_(std::move(warn)), work_(std::make_unique<Work>())
{
}

BackgroundArchiver::~BackgroundArchiver()
{
    // Waiting here keeps the object alive while tasks use it; a warning still queued for it is
    // dropped with the object.
    WaitUntilDone();
}

void BackgroundArchiver::WaitUntilDone()
{
    work_->pool.waitForDone();
}

void BackgroundArchiver::Start(std::function<std::string()> work)
{
    QPointer<BackgroundArchiver> self(this);
    work_->pool.start([self, work = std::move(work)] {
        std::string warning;
        try {
            // An exception leaving a pool task would end the program, so it is turned into a
            // warning.
            warning = work();
        } catch (const std::exception& error) {
            warning = std::string("The archive could not be brought up to date: ") + error.what();
        }
        if (warning.empty()) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, warning] {
                if (self) self->warn_(warning);
            },
            Qt::QueuedConnection);
    });
}

void BackgroundArchiver::Archive(ArchivedRun run, const ArchiveConnection& connection,
                                 const std::string& pendingFolder)
{
    // The task holds its own copies, since the caller's arguments may be gone when it runs. The
    // store is opened from within the task because its connection belongs to the thread that opens
    // it.
    Start([run = std::move(run), connection, pendingFolder]() {
        const ArchiveOutcome outcome = ArchiveFinishedRun(
            run, pendingFolder, [&connection] { return OpenSqlArchive(connection); }, SystemClock().localNow());
        return outcome.warning;
    });
}

void BackgroundArchiver::SyncWaiting(const ArchiveConnection& connection, const std::string& pendingFolder)
{
    Start([connection, pendingFolder]() -> std::string {
        std::unique_ptr<ArchiveStore> store;
        try {
            store = OpenSqlArchive(connection);
        } catch (const ArchiveError&) {
            return {};  // nothing new: the runs waiting were told of when they ended
        }
        const SyncResult result = SyncPending(pendingFolder, *store);
        // When several problems came up, the first alone is told.
        return result.problems.empty() ? std::string() : result.problems.front();
    });
}

}  // namespace tv82::archive::ui
