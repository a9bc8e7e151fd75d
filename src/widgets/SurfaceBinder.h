// Keeps the program's widgets and the core's Surface model in step, in both directions,
// by object name, and reports the operator's actions to the core's event table.
//
// Every QObject with an object name (Qt's own "qt_" children aside) is a control. What a
// property means depends on the kind of object, found through Qt's meta-object system:
// text is a window's title, a group box's title, a text box's plain text, or the "text"
// property; colour is a "colour" property where a widget has one (lamps), else its
// background; timers are controls whose "enabled" is running. Nothing here knows any particular control.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <string>

#include "ports/Events.h"
#include "ports/Surface.h"
#include "widgets/DisplayText.h"

class QEvent;

namespace tv82::ui {

class SurfaceBinder final : public QObject {
public:
    SurfaceBinder(Surface& surface, const EventTable& events, QObject* parent = nullptr);
    ~SurfaceBinder() override;

    // Binds root (under its own name) and its named descendants (under prefix + name).
    // The widgets' design state is taken into the model at this moment.
    void bind(QObject* root, const QString& prefix = {});
    QObject* object(const std::string& control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindOne(QObject* object, const std::string& name);
    void connectSignals(QObject* object, const std::string& name);
    void pull(QObject* object, const std::string& name);
    void push(QObject* object, const std::string& name, Property property);
    void modelChanged(const std::string& name, Property property);
    void fire(const std::string& name, Event event);

    Surface& surface_;
    const EventTable& events_;
    std::map<std::string, QPointer<QObject>> objects_;
    QHash<QObject*, std::string> names_;
    int pushing_ = 0;
};

}  // namespace tv82::ui
