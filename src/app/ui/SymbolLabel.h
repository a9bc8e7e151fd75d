// A label whose text is in a symbol font: each character is a picture of that font,
// shown here as the matching Unicode symbol ("6" an hourglass, 0xE8 a right arrow).
#pragma once

#include <QLabel>

namespace tv82::ui {

class SymbolLabel final : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ symbolText WRITE setSymbolText)

public:
    SymbolLabel(const QString& symbolText, QWidget* parent);

    QString symbolText() const { return symbols_; }
    void setSymbolText(const QString& symbols);

private:
    QString symbols_;
};

}  // namespace tv82::ui
