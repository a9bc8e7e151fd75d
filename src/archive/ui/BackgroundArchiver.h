// The window's archiving: a finished run is written to the pending folder and the
// archive is brought up to date on a thread of its own, so that a slow or absent server
// never holds the window; what could not be archived is told once it is known.
#pragma once

#include <QObject>

#include <functional>
#include <string>

#include "archive/ArchiveConnection.h"
#include "archive/ArchivedRun.h"

namespace tv82::archive::ui {

class BackgroundArchiver final : public QObject {
public:
    // `warn` shows a warning in the window (called on the window's thread).
    explicit BackgroundArchiver(std::function<void(const std::string&)> warn, QObject* parent = nullptr);
    ~BackgroundArchiver() override;

    // Archives the run (and every run still waiting in `pendingFolder`).
    void Archive(ArchivedRun run, const ArchiveConnection& connection, const std::string& pendingFolder);
    // Archives the runs still waiting (at the program's start).
    void SyncWaiting(const ArchiveConnection& connection, const std::string& pendingFolder);
    // Waits until the work handed over is done (the program is closing).
    void WaitUntilDone();

private:
    void Start(std::function<std::string()> work);

    std::function<void(const std::string&)> warn_;
    class Work;
    std::unique_ptr<Work> work_;
};

}  // namespace tv82::archive::ui
