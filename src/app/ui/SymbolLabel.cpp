/*
 * Keeps the symbol-font text as it was set and hands QLabel a translated copy to display.
 */
#include "app/ui/SymbolLabel.h"

namespace tv82::ui {

namespace {
QString Shown(QChar symbol)
{
    switch (symbol.unicode()) {
    case '6': return QString(QChar(0x231B));   // hourglass
    case 0xE8: return QString(QChar(0x2794));  // heavy right arrow
    default: return QString(symbol);
    }
}
}  // namespace

SymbolLabel::SymbolLabel(const QString& symbolText, QWidget* parent) : QLabel(parent)
{
    setSymbolText(symbolText);
}

void SymbolLabel::setSymbolText(const QString& symbols)
{
    symbols_ = symbols;
    QString shown;
    for (QChar symbol : symbols) shown += Shown(symbol);
    // The base setter gets the translated text, while symbolText still returns the original: "6"
    // shows an hourglass but reads back as "6".
    QLabel::setText(shown);
}

}  // namespace tv82::ui
