// The engineering test window TTestform: the I2C string handling with its response
// list, the command, measurement and calibration groups, the transfer panel, and
// "Back". Its buttons report to the core through the events table; however the window
// closes, the core switches the output and the logging off.
#pragma once

#include <QDialog>

class QGroupBox;
class QWidget;

namespace tv82 {
class BoundedLineList;
class EngineeringTests;
}  // namespace tv82

namespace tv82::ui {

class TTestform final : public QDialog {
public:
    TTestform(EngineeringTests& tests, BoundedLineList& responses, QWidget* parent);

    void done(int result) override;

private:
    void buildStringHandling(BoundedLineList& responses);
    void buildCommands();
    void buildMeasurements();
    void buildCalibration();
    void buildTransferPanel();
    void buildWindowButtons();

    EngineeringTests& tests_;
};

namespace testformkit {
// The control's own name: the part after "Testform.".
const char* ControlName(const char* surfaceName);
QGroupBox* Group(QWidget* parent, const QString& caption, int x, int y, int width, int height);
// A caption, a sunken read-out field beside it and an optional unit after the field.
void ReadOut(QWidget* parent, const char* caption, const char* name, const char* unit, int x, int y);
}  // namespace testformkit

}  // namespace tv82::ui
