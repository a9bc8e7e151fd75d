/*
 * Shows the archived runs in a filterable table and lets the user open, export or verify them. The
 * constructor builds and connects the widgets and opens the store last; if that fails, the window
 * still appears, with the reason in its status line. Refresh fills the table and keeps each run's
 * id in its first cell, SelectedRun reads it back, and OpenRun and ExportRun load the run afresh
 * by that id.
 */
#include "archive/ui/ArchiveWindow.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "archive/ArchiveExport.h"
#include "archive/ArchiveVerify.h"
#include "archive/ChainHeads.h"
#include "archive/sql/SqlArchiveStore.h"
#include "records/TestSetup.h"
#include "storage/TextFile.h"

namespace tv82::archive::ui {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The order must match that of the cells built in Refresh, which are placed by position; the
// number of names also sets the table's column count.
const QStringList Columns = {QStringLiteral("Date"),   QStringLiteral("Title"),   QStringLiteral("Mode"),
                             QStringLiteral("Levels"), QStringLiteral("Points"),  QStringLiteral("Verdict"),
                             QStringLiteral("Station"), QStringLiteral("Operator")};

}  // namespace

ArchiveWindow::ArchiveWindow(const ArchiveConnection& connection, std::filesystem::path openFolder,
                             std::filesystem::path chainHeadsFile,
                             std::function<void(const std::string& path)> openResults, QWidget* parent)
    : QDialog(parent),
      openFolder_(std::move(openFolder)),
      chainHeadsFile_(std::move(chainHeadsFile)),
      openResults_(std::move(openResults))
{
    setObjectName(QStringLiteral("ArchiveWindow"));
    setWindowTitle(QStringLiteral("Results Archive"));
    resize(980, 520);
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(QStringLiteral("Title or procedure"));
    faultsOnly_ = new QCheckBox(QStringLiteral("EUT faults only"), this);
    faultsOnly_->setObjectName(QStringLiteral("faultsOnly"));
    filters->addWidget(new QLabel(QStringLiteral("Find:"), this));
    filters->addWidget(search_, 1);
    filters->addWidget(faultsOnly_);
    layout->addLayout(filters);

    table_ = new QTableWidget(0, static_cast<int>(Columns.size()), this);
    table_->setObjectName(QStringLiteral("runs"));
    table_->setHorizontalHeaderLabels(Columns);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this a double click would start editing the cell, while here it is connected to
    // OpenRun.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);

    auto* buttons = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    buttons->addWidget(status_, 1);
    const std::pair<const char*, void (ArchiveWindow::*)()> actions[] = {
        {"Open", &ArchiveWindow::OpenRun}, {"Export...", &ArchiveWindow::ExportRun},
        {"Verify", &ArchiveWindow::VerifyArchive}};
    for (const auto& [text, action] : actions) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        // The dots are taken out, so the button labelled "Export..." gets the object name
        // "Export".
        button->setObjectName(QString::fromLatin1(text).remove(QStringLiteral(".")));
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(search_, &QLineEdit::textChanged, this, &ArchiveWindow::Refresh);
    connect(faultsOnly_, &QCheckBox::toggled, this, &ArchiveWindow::Refresh);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &ArchiveWindow::OpenRun);

    // A failure leaves store_ null. Refresh and the three actions return early on that, so the
    // message set here stays in the status line even when the user types in the search field.
    try {
        store_ = OpenSqlArchive(connection);
    } catch (const ArchiveError& error) {
        status_->setText(Q(error.what()));
        return;
    }
    Refresh();
}

ArchiveWindow::~ArchiveWindow() = default;

void ArchiveWindow::Refresh()
{
    if (!store_) return;
    ArchiveFilter filter;
    filter.text = search_->text().toStdString();
    if (faultsOnly_->isChecked()) filter.eutFault = true;
    std::vector<ArchiveListing> runs;
    try {
        runs = store_->List(filter);
    } catch (const ArchiveError& error) {
        // The rows of the last successful listing stay, since the table is not touched before the
        // new list has arrived.
        status_->setText(Q(error.what()));
        return;
    }
    table_->setRowCount(static_cast<int>(runs.size()));
    for (int row = 0; row < static_cast<int>(runs.size()); ++row) {
        const ArchiveListing& run = runs[static_cast<size_t>(row)];
        // One text per name in Columns. substr keeps at most 16 characters of the start time,
        // which in a text laid out as YYYY-MM-DDTHH:MM:SS ends with the minutes; a shorter text
        // passes whole.
        const QStringList cells = {Q(run.started.substr(0, 16)), Q(run.title),
                                   Q(run.mode),
                                   Q(run.levels),
                                   QString::number(run.points),
                                   Q(VerdictText(run.eutFault, run.points)),
                                   Q(run.station),
                                   Q(run.operatorName)};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // The id travels with the row because the row number says nothing about it;
            // SelectedRun reads this same cell and role, so both must change together.
            if (column == 0) item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(run.id));
            table_->setItem(row, column, item);
        }
    }
    table_->resizeColumnsToContents();
    // The store's description is filled in last, so a percent sign and digit within it are not
    // taken for a place still to be filled.
    status_->setText(QStringLiteral("%1 runs in %2").arg(runs.size()).arg(Q(store_->Describe())));
}

// Gives the id kept in the current row's first cell, or 0 when there is no current row or no such
// cell; callers take 0 as nothing selected.
int64_t ArchiveWindow::SelectedRun() const
{
    const int row = table_->currentRow();
    if (row < 0 || table_->item(row, 0) == nullptr) return 0;
    return table_->item(row, 0)->data(Qt::UserRole).toLongLong();
}

// Builds the run's files from the archive, writes the first one with the Results role to disk,
// hands its path on and closes the window. If the store no longer finds the run, nothing happens.
void ArchiveWindow::OpenRun()
{
    const int64_t id = SelectedRun();
    if (id == 0 || !store_) return;
    try {
        std::optional<ArchivedRun> run = store_->Load(id);
        if (!run) return;
        for (const ArchivedFile& file : ExportFiles(*run, SetupLimits{DefaultMinFrequencyMHz, MaxLevelVolts})) {
            if (file.role != filerole::Results) continue;
            // In the user's own folder: a shared temporary folder could hold a link planted there.
            const std::filesystem::path path = openFolder_ / ("run-" + std::to_string(id) + ".RF");
            // The error code is not looked at: when the folder could not be made, the write below
            // fails and its message is shown.
            std::error_code ec;
            std::filesystem::create_directories(openFolder_, ec);
            if (std::optional<FileError> error = WriteFileAtomically(path, file.bytes)) {
                status_->setText(Q(error->text()));
                return;
            }
            openResults_(path.string());
            // Closes the window only after the file was handed over; an exception from
            // openResults_ skips this, and its text appears in the window, which stays open.
            accept();
            return;
        }
        status_->setText(QStringLiteral("Run %1 recorded no test points.").arg(id));
    } catch (const std::exception& error) {
        status_->setText(Q(error.what()));
    }
}

void ArchiveWindow::ExportRun()
{
    const int64_t id = SelectedRun();
    if (id == 0 || !store_) return;
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Export the run to"));
    if (folder.isEmpty()) return;
    try {
        std::optional<ArchivedRun> run = store_->Load(id);
        if (!run) return;
        int written = 0;
        for (const ArchivedFile& file : ExportFiles(*run, SetupLimits{DefaultMinFrequencyMHz, MaxLevelVolts})) {
            const std::filesystem::path target = std::filesystem::path(folder.toStdString()) / ExportName(file, id);
            // Files are written one after another, so a failure at the third stops the export and
            // leaves the first two in the folder.
            if (std::optional<FileError> error = WriteFileAtomically(target, file.bytes)) {
                status_->setText(Q(error->text()));
                return;
            }
            ++written;
        }
        status_->setText(QStringLiteral("Run %1: %2 files written to %3").arg(id).arg(written).arg(folder));
    } catch (const std::exception& error) {
        status_->setText(Q(error.what()));
    }
}

void ArchiveWindow::VerifyArchive()
{
    if (!store_) return;
    try {
        // Takes every run of the store, whatever the search text, check box and selection are.
        const VerifyReport report =
            VerifyRuns(store_->AllRuns(), ReadChainHeads(chainHeadsFile_), store_->Describe());
        QString text = QStringLiteral("%1 runs of %2 stations: ").arg(report.runs).arg(report.stations);
        if (report.ok()) {
            text += QStringLiteral("every run and file unchanged and every chain complete.");
        } else {
            text += QStringLiteral("%1 problems.\n").arg(report.problems.size());
            for (const std::string& problem : report.problems) text += QLatin1Char('\n') + Q(problem);
        }
        // The status line gets just the number of problems, while the message box lists each one.
        status_->setText(report.ok() ? text : QStringLiteral("%1 problems found").arg(report.problems.size()));
        QMessageBox::information(this, QStringLiteral("Results Archive"), text);
    } catch (const ArchiveError& error) {
        status_->setText(Q(error.what()));
    }
}

}  // namespace tv82::archive::ui
