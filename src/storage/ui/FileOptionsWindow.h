// The "File Options" window (TFileform): two folder fields with their "Browse"
// buttons, "Accept" and "Cancel". The controls carry their names so that the surface
// binding keeps the fields in step with the core; the buttons forward to FileOptions.
#pragma once

#include <QDialog>

namespace tv82 {
class FileOptions;
}

namespace tv82::ui {

class TFileform final : public QDialog {
public:
    TFileform(FileOptions& options, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    FileOptions& options_;
};

}  // namespace tv82::ui
