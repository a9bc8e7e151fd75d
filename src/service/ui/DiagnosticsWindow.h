// The diagnostics window TDiagform: the colour-coded traffic list, the note that
// appears once old lines have dropped off it, the value fields, and "Hide",
// "Clear List" and "Save List" (which the window's events table forwards to the core).
#pragma once

#include <QDialog>

class QLabel;

namespace tv82 {
class BoundedLineList;
class DiagnosticsLog;
}  // namespace tv82

namespace tv82::ui {

class LineListView;

class TDiagform final : public QDialog {
public:
    TDiagform(DiagnosticsLog& log, BoundedLineList& lines, QWidget* parent);

    void done(int result) override;

private:
    void showDropped();

    DiagnosticsLog& log_;
    const BoundedLineList& lines_;
    LineListView* list_;
    QLabel* dropped_;
};

}  // namespace tv82::ui
