// File > "Results Archive...": the archived runs as a searchable table (date, title,
// mode, levels, points, verdict, station, operator); a run can be opened as if it were a
// results file, exported, and verified.
#pragma once

#include <QDialog>

#include <filesystem>
#include <functional>
#include <memory>

#include "archive/ArchiveConnection.h"
#include "archive/ArchiveStore.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tv82::archive::ui {

class ArchiveWindow final : public QDialog {
public:
    // "Open" writes the run's results file into `openFolder` and hands it to
    // `openResults`, which loads it as "Open > Results + Setup" does. "Verify" holds the
    // archive against what this station last added to it (`chainHeadsFile`).
    ArchiveWindow(const ArchiveConnection& connection, std::filesystem::path openFolder,
                  std::filesystem::path chainHeadsFile, std::function<void(const std::string& path)> openResults,
                  QWidget* parent = nullptr);
    ~ArchiveWindow() override;

private:
    void Refresh();
    int64_t SelectedRun() const;
    void OpenRun();
    void ExportRun();
    void VerifyArchive();

    std::unique_ptr<ArchiveStore> store_;
    std::filesystem::path openFolder_;
    std::filesystem::path chainHeadsFile_;
    std::function<void(const std::string&)> openResults_;
    QLineEdit* search_ = nullptr;
    QCheckBox* faultsOnly_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace tv82::archive::ui
