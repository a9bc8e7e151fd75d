// The operator's manual in a window of its own beside the program (not modal: it may stay
// open while the operator works and while a run goes on).
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace tv82::ui {

class ManualWindow final : public QWidget {
public:
    // The manual at `page` is read when the window is first shown.
    ManualWindow(QString page, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString page_;
    QTextBrowser* browser_;
    bool loaded_ = false;
};

}  // namespace tv82::ui
