/*
 * Carries control state between the Surface model and live Qt objects, in both directions.
 * ApplyProperty writes one property of a ControlState into an object; CaptureProperties reads an
 * object's properties into the Surface under a name. Both learn what the object is by casting it
 * or by looking for a property in its meta-object, so a custom widget takes part by declaring a
 * property such as colour or itemIndex. Colours travel as 0x00BBGGRR or as the button-face marker,
 * and grid rows are shifted by FirstModelRow on the way in and out.
 */
#include "widgets/ControlProperties.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include "widgets/SurfaceBinder.h"

namespace tv82::ui {

namespace {

// Gives the name of the Qt property that holds the object's text, or nullptr when it has none. The
// window test comes first, so that a top-level widget of whatever kind is read and written through
// its title.
const char* TextProperty(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget != nullptr && widget->isWindow()) return "windowTitle";
    if (qobject_cast<QGroupBox*>(object) != nullptr) return "title";
    if (qobject_cast<QComboBox*>(object) != nullptr) return "currentText";
    if (qobject_cast<QPlainTextEdit*>(object) != nullptr) return "plainText";
    return object->metaObject()->indexOfProperty("text") >= 0 ? "text" : nullptr;
}

// The meta-object lists declared properties only, so a dynamic property called colour does not
// count. Lamp declares one.
bool HasOwnColour(QObject* object) { return object->metaObject()->indexOfProperty("colour") >= 0; }

// Fields and lists colour their text area; every other widget its background.
QPalette::ColorRole BackgroundRole(QWidget* widget)
{
    // Grids belong here too, since QTableWidget and QListWidget are both item views.
    if (qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QAbstractItemView*>(widget) != nullptr ||
        qobject_cast<QComboBox*>(widget) != nullptr)
        return QPalette::Base;
    return QPalette::Window;
}

void SetBackground(QWidget* widget, uint32_t colour)
{
    QPalette palette = widget->palette();
    const QPalette::ColorRole role = BackgroundRole(widget);
    palette.setColor(role, ToQColor(colour));
    widget->setPalette(palette);
    // A colour makes the background opaque; the button face leaves it as designed.
    if (role == QPalette::Window && colour != colour::ButtonFace) widget->setAutoFillBackground(true);
}

uint32_t Background(QWidget* widget)
{
    const QPalette::ColorRole role = BackgroundRole(widget);
    // A widget that does not fill its background lets its parent show through, whatever its
    // palette holds, so it reads as the button face.
    if (role == QPalette::Window && !widget->autoFillBackground()) return colour::ButtonFace;
    const QColor shown = widget->palette().color(role);
    // SetBackground leaves the filling on when a coloured widget goes back to the button face, so
    // a filled widget in the palette's button colour has to read as the marker too.
    if (role == QPalette::Window && shown == QApplication::palette().color(QPalette::Button)) return colour::ButtonFace;
    return FromQColor(shown);
}

void SetFontColour(QWidget* widget, uint32_t colour)
{
    QPalette palette = widget->palette();
    const QColor shown = ToQColor(colour);
    // Labels draw with WindowText, fields and lists with Text, and buttons with ButtonText;
    // setting all three saves telling the kinds apart.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, shown);
    widget->setPalette(palette);
}

// Makes the grid show exactly the model's cells: what is there is blanked first, since a cell
// missing from the model would otherwise keep its old text. Table items are created only for cells
// the model holds.
void ApplyCells(QTableWidget* table, const ControlState& state)
{
    const int firstRow = FirstModelRow(table);
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (QTableWidgetItem* item = table->item(row, column)) item->setText(QString());
    if (firstRow > 0)
        for (int column = 0; column < table->columnCount(); ++column)
            if (QTableWidgetItem* header = table->horizontalHeaderItem(column)) header->setText(QString());
    // Cells outside the grid's rows and columns stay in the model only.
    for (const auto& [at, text] : state.cells) {
        // The key of a cell is its column first, then its row.
        const auto [column, modelRow] = at;
        // With a header row, model row 0 becomes -1, which means the column header, and model row
        // 3 becomes table row 2. Without one the rows are the same.
        const int row = modelRow - firstRow;
        if (row >= table->rowCount() || column >= table->columnCount()) continue;
        if (row < 0) {
            if (table->horizontalHeaderItem(column) == nullptr)
                table->setHorizontalHeaderItem(column, new QTableWidgetItem);
            table->horizontalHeaderItem(column)->setText(ToQt(text));
            continue;
        }
        QTableWidgetItem* item = table->item(row, column);
        if (item == nullptr) {
            item = new QTableWidgetItem;
            // The table takes ownership of the item, as it does of a header item.
            table->setItem(row, column, item);
        }
        item->setText(ToQt(text));
    }
}

QStringList ToQtLines(const std::vector<std::string>& lines)
{
    QStringList result;
    for (const auto& line : lines) result << ToQt(line);
    return result;
}

// Replaces the items of a list or combo box. Refilling loses the selection, so the item index has
// to be applied after the lines, not before.
void ApplyLines(QObject* object, const ControlState& state)
{
    if (auto* list = qobject_cast<QListWidget*>(object)) {
        list->clear();
        list->addItems(ToQtLines(state.lines));
    } else if (auto* combo = qobject_cast<QComboBox*>(object)) {
        // Clearing and refilling also overwrites the edit field, so what the operator has typed is
        // put aside and restored below.
        const QString edited = combo->currentText();
        combo->clear();
        combo->addItems(ToQtLines(state.lines));
        if (combo->isEditable()) combo->setEditText(edited);
    }
}

// An index of -1 leaves a combo box or list with nothing selected.
void ApplyItemIndex(QObject* object, int index)
{
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        combo->setCurrentIndex(index);
    } else if (auto* list = qobject_cast<QListWidget*>(object)) {
        list->setCurrentRow(index);
    } else if (object->metaObject()->indexOfProperty("itemIndex") >= 0) {
        object->setProperty("itemIndex", index);
    }
}

}  // namespace

int FirstModelRow(const QTableWidget* table)
{
    // A table without the property yields an invalid variant, which converts to false and so to 0.
    return table->property(HeaderRowProperty).toBool() ? 1 : 0;
}

QColor ToQColor(uint32_t colour)
{
    // The marker is no colour of its own and must be caught before its bytes are taken apart as
    // blue, green and red.
    if (colour == colour::ButtonFace) return QApplication::palette().color(QPalette::Button);
    // Red sits in the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// The reverse packing: red 255, green 128, blue 0 gives 0x000080FF. Alpha is dropped, and the
// button face is not recognised here; Background does that.
uint32_t FromQColor(const QColor& colour)
{
    return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8) |
           (static_cast<uint32_t>(colour.blue()) << 16);
}

void ApplyProperty(QObject* object, const ControlState& state, Property property)
{
    auto* widget = qobject_cast<QWidget*>(object);
    auto* timer = qobject_cast<QTimer*>(object);
    switch (property) {
    case Property::Text:
        if (const char* name = TextProperty(object))
            object->setProperty(name, ControlTextToQt(object, state.text));
        // Labels laid out to fit their caption keep fitting it.
        if (widget != nullptr && object->property("autoSize").toBool()) widget->adjustSize();
        break;
    case Property::Colour:
        // A widget with its own colour property paints itself from it, so changing its palette
        // would not show.
        if (HasOwnColour(object)) {
            object->setProperty("colour", state.colour);
        } else if (widget != nullptr) {
            SetBackground(widget, state.colour);
        }
        break;
    case Property::FontColour:
        if (widget != nullptr) SetFontColour(widget, state.fontColour);
        break;
    case Property::Enabled:
        // For a timer, enabled means running. One that already runs is left alone, because
        // starting it again would begin its interval afresh.
        if (timer != nullptr) {
            if (!state.enabled) {
                timer->stop();
            } else if (!timer->isActive()) {
                timer->start();
            }
        } else {
            object->setProperty("enabled", state.enabled);
        }
        break;
    case Property::Visible:
        // Windows are left out here and in CaptureProperties: their visibility is not part of what
        // the model controls through this path.
        if (widget != nullptr && !widget->isWindow()) widget->setVisible(state.visible);
        if (auto* action = qobject_cast<QAction*>(object)) action->setVisible(state.visible);
        break;
    case Property::Checked:
        // Setting an undeclared name would quietly add a dynamic property to the object, hence the
        // check.
        if (object->metaObject()->indexOfProperty("checked") >= 0) object->setProperty("checked", state.checked);
        break;
    case Property::ItemIndex:
        ApplyItemIndex(object, state.itemIndex);
        break;
    case Property::Hint:
        if (widget != nullptr || qobject_cast<QAction*>(object) != nullptr)
            object->setProperty("toolTip", ToQt(state.hint));
        break;
    case Property::Interval:
        // On a running timer this also restarts the wait.
        if (timer != nullptr) timer->setInterval(state.intervalMs);
        break;
    case Property::Cells:
        if (auto* table = qobject_cast<QTableWidget*>(object)) ApplyCells(table, state);
        break;
    case Property::Lines:
        ApplyLines(object, state);
        break;
    }
}

void CaptureProperties(QObject* object, Surface& surface, const std::string& name)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Timers are finished here, as they have none of the properties read below; the running state
    // stands for enabled, as in ApplyProperty.
    if (auto* timer = qobject_cast<QTimer*>(object)) {
        surface.setInterval(name, timer->interval());
        surface.setEnabled(name, timer->isActive());
        return;
    }
    if (const char* text = TextProperty(object))
        surface.setText(name, ControlTextToCore(object, object->property(text).toString()));
    if (HasOwnColour(object)) {
        surface.setColour(name, object->property("colour").toUInt());
    } else if (widget != nullptr) {
        surface.setColour(name, Background(widget));
    }
    if (widget != nullptr) {
        surface.setFontColour(name, FromQColor(widget->palette().color(widget->foregroundRole())));
        // Asks isHidden, not isVisible: a widget whose window is not shown yet is not visible,
        // though nobody has hidden it.
        if (!widget->isWindow()) surface.setVisible(name, !widget->isHidden());
    }
    if (auto* action = qobject_cast<QAction*>(object)) surface.setVisible(name, action->isVisible());
    surface.setEnabled(name, object->property("enabled").toBool());
    if (object->metaObject()->indexOfProperty("checked") >= 0) surface.setChecked(name, object->property("checked").toBool());
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        surface.setItemIndex(name, combo->currentIndex());
        std::vector<std::string> lines;
        for (int i = 0; i < combo->count(); ++i) lines.push_back(ToCore(combo->itemText(i)));
        surface.setLines(name, std::move(lines));
    } else if (auto* list = qobject_cast<QListWidget*>(object)) {
        surface.setItemIndex(name, list->currentRow());
        std::vector<std::string> lines;
        for (int i = 0; i < list->count(); ++i) lines.push_back(ToCore(list->item(i)->text()));
        surface.setLines(name, std::move(lines));
    } else if (object->metaObject()->indexOfProperty("itemIndex") >= 0) {
        surface.setItemIndex(name, object->property("itemIndex").toInt());
    }
    if (widget != nullptr || qobject_cast<QAction*>(object) != nullptr)
        surface.setHint(name, ToCore(object->property("toolTip").toString()));
    if (auto* table = qobject_cast<QTableWidget*>(object)) {
        // Undoes the shift of ApplyCells: headers go to model row 0, and with a header row table
        // row 2 goes to model row 3. Places without an item are skipped, so the model's cell there
        // is not touched.
        const int firstRow = FirstModelRow(table);
        if (firstRow > 0)
            for (int column = 0; column < table->columnCount(); ++column)
                if (QTableWidgetItem* header = table->horizontalHeaderItem(column))
                    surface.setCell(name, column, 0, ToCore(header->text()));
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (QTableWidgetItem* item = table->item(row, column))
                    surface.setCell(name, column, row + firstRow, ToCore(item->text()));
    }
}

}  // namespace tv82::ui
