// The Results Archive window's Verify holds the archive against what this station last
// added, as "tv82 archive verify" does: the newest runs removed are named too.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <string>

#include "archive/ArchiveSync.h"
#include "archive/ChainHeads.h"
#include "archive/Sha256.h"
#include "archive/sql/SqlArchiveStore.h"
#include "archive/ui/ArchiveWindow.h"

namespace {

using namespace tv82::archive;

// Archives three made-up runs in a temporary SQLite file, lets the window verify them, deletes the
// last two behind its back through plain SQL and verifies again. Each run's number goes into its
// time and title, and through the title into its file bytes and hash, so no two are alike. The
// number must be a single digit, since it completes the seconds after a fixed 0.
ArchivedRun Run(int number)
{
    ArchivedRun run;
    run.station = "bench-1";
    run.operatorName = "ann";
    run.started = run.ended = "2026-03-01 09:00:0" + std::to_string(number);
    run.title = "run " + std::to_string(number);
    run.mode = "Conventional Standard";
    run.levels = "10.00 V";
    run.rows = {{"   10.00, 10.00,   0,", ""}};
    const std::string bytes = "RF " + run.title;
    // Hash, content and size all come from the same bytes, so the first Verify has nothing to
    // report.
    run.files = {{filerole::Results, "/lab/" + run.title + ".RF", Sha256Hex(bytes), bytes, bytes.size()}};
    return run;
}

// The text of the box Verify shows, closed as it opens.
QString VerifyBoxText(ui::ArchiveWindow& window)
{
    QString text;
    // Queued before the click, because the click does not return while the modal box is open; the
    // box's own event loop runs this. With no message box up at that moment, the text stays empty.
    QTimer::singleShot(0, [&text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->close();
        }
    });
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Verify")), Qt::LeftButton);
    return text;
}

}  // namespace

class ArchiveWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void verifyNamesTheNewestRunsOfThisStationRemoved()
    {
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        const std::filesystem::path folder = temporary.path().toStdString();
        const ArchiveConnection connection = ParseArchiveConnection("sqlite:" + (folder / "archive.db").string(), "");
        // The runs are archived with this folder and the window's chain heads file is derived from
        // it, so both use the same record.
        const std::filesystem::path pending = folder / "Unarchived Runs";
        for (int number = 1; number <= 3; ++number)
            ArchiveFinishedRun(Run(number), pending, [&] { return OpenSqlArchive(connection); },
                               tv82::LocalDateTime{2026, 3, 1, 9, 0, number});

        ui::ArchiveWindow window(connection, folder / "open", ChainHeadsFile(pending), [](const std::string&) {});
        QVERIFY(VerifyBoxText(window).contains(QStringLiteral("every run and file unchanged and every chain complete")));

        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            db.setDatabaseName(QString::fromStdString(connection.sqliteFile));
            QVERIFY(db.open());
            QSqlQuery query(db);
            // Files go first: the subquery finds them through the run rows that the next statement
            // deletes. Run 1 stays.
            QVERIFY(query.exec(QStringLiteral("DELETE FROM tv82_run_files WHERE run_id IN "
                                              "(SELECT id FROM tv82_runs WHERE sequence >= 2)")));
            QVERIFY(query.exec(QStringLiteral("DELETE FROM tv82_runs WHERE sequence >= 2")));
        }
        // The query and the connection object had to go out of scope first, as Qt warns of a
        // connection still in use otherwise.
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));

        const QString text = VerifyBoxText(window);
        QVERIFY2(text.contains(QStringLiteral("station bench-1: run number 3, the newest this station added, was "
                                              "removed (and any after it)")),
                 qPrintable(text));
        // Runs 2 and 3 are both gone, yet this counts as one problem, named by the newest number,
        // 3.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("status"))->text(), QStringLiteral("1 problems found"));
    }
};

QTEST_MAIN(ArchiveWindowTest)
#include "ArchiveWindowTest.moc"
