// The engineering window's command, measurement and calibration groups.
#include <QGroupBox>
#include <QLineEdit>
#include <QStringList>

#include "service/EngineeringTests.h"
#include "service/ui/EngineeringWindow.h"
#include "widgets/RadioGroup.h"
#include "widgets/WidgetKit.h"

namespace tv82::ui {

using namespace testformkit;

namespace {

// Left column layout: a button spans x 10 to 134, its field 142 to 206, and the unit starts at
// 212. The modulation column of the Commands group begins at 262, so widening the button or field
// eats into the room left for the unit.
constexpr int CommandButtonPx = 124;
constexpr int FieldX = 142;
constexpr int FieldPx = 64;

// A button with its field and the field's unit to the right.
void ButtonWithField(QWidget* parent, const char* button, const QString& caption, const char* field,
                     const char* design, const QString& unit, int y)
{
    // The widget gets the part of the constant after "Testform." as its name, so a search among
    // the child widgets must use the short name, not the full one.
    kit::Button(parent, ControlName(button), caption, 10, y, CommandButtonPx);
    QLineEdit* edit =
        kit::Edit(parent, ControlName(field), QString::fromLatin1(design), FieldX, y + 2, FieldPx);
    edit->setAlignment(Qt::AlignRight);
    kit::Label(parent, nullptr, unit, FieldX + FieldPx + 6, y + 4);
}

// Keeps the order of the items, so an item index in the radio group equals the index in the table
// passed in. The items must be something QString::fromLatin1 accepts; a table of structs, such as
// ModulationChoices, needs its own loop.
template <typename Items>
QStringList Captions(const Items& items)
{
    QStringList captions;
    for (const auto& item : items) captions << QString::fromLatin1(item);
    return captions;
}

}  // namespace

// Places the controls by fixed coordinates within the group: button and field rows 30 px apart
// from y 22 to 112, the ON/OFF pairs below them, and modulation and status in a second column from
// x 262. Nothing here reflows, so a new control needs free room found by hand.
void TTestform::buildCommands()
{
    QGroupBox* group = Group(this, QStringLiteral("Commands"), 516, 8, 407, 222);
    // Three buttons carry this same caption; the unit beside the field and the object name tell
    // them apart.
    const QString setAmplitude = QStringLiteral("Set RF Amplitude");
    ButtonWithField(group, testform::SetFrequency, QStringLiteral("Set Frequency"), testform::Frequency,
                    testform::FrequencyDesign, QStringLiteral("MHz"), 22);
    ButtonWithField(group, testform::SetRaw, setAmplitude, testform::RawField, testform::RawDesign,
                    QStringLiteral("Raw"), 52);
    ButtonWithField(group, testform::SetDbm, setAmplitude, testform::DbmField, testform::DbmDesign,
                    QStringLiteral("dBm"), 82);
    ButtonWithField(group, testform::SetVolts, setAmplitude, testform::VoltsField, testform::VoltsDesign,
                    QStringLiteral("Volts"), 112);

    kit::Button(group, ControlName(testform::EutPromptOn), QStringLiteral("EUT Prompt ON"), 10, 152, 112);
    kit::Button(group, ControlName(testform::EutPromptOff), QStringLiteral("EUT Prompt OFF"), 128, 152, 112);
    kit::Button(group, ControlName(testform::PaOn), QStringLiteral("PA ON"), 10, 184, 112);
    kit::Button(group, ControlName(testform::PaOff), QStringLiteral("PA OFF"), 128, 184, 112);

    // The captions follow the order of ModulationChoices, so the group's item index is also the
    // index of the choice. Reordering the table changes what a given index means.
    QStringList modulations;
    for (const auto& choice : testform::ModulationChoices) modulations << QString::fromLatin1(choice.caption);
    auto* modulation = new RadioGroup(QStringLiteral("Modulation"), modulations, 1, group);
    // The group is created directly rather than through a kit helper that takes a name, so its
    // object name has to be set here.
    modulation->setObjectName(QString::fromLatin1(ControlName(testform::Modulation)));
    modulation->setGeometry(262, 16, 135, 110);
    // Preselects the first choice, so "Set Modulation" has a selection from the start.
    modulation->setItemIndex(0);
    kit::Button(group, ControlName(testform::SetModulation), QStringLiteral("Set Modulation"), 262, 130, 135);

    kit::Button(group, ControlName(testform::RequestStatus), QStringLiteral("Request Status"), 262, 184, 112);
    // The lamp has no caption of its own; it sits 8 px to the right of the status button, which
    // ends at x 374.
    kit::CircleLamp(group, ControlName(testform::PaStatus), QString(), 382, 191);
}

void TTestform::buildMeasurements()
{
    // The top edge follows from the Commands group: 8 + 222 + 6 px of gap = 236. A change to that
    // group's height has to be carried over here.
    QGroupBox* group = Group(this, QStringLiteral("Measurements"), 516, 236, 407, 226);
    kit::Button(group, ControlName(testform::RequestAnalogue), QStringLiteral("Request Analogue Values"), 10,
                22, 180);
    auto* acquisition = new RadioGroup(QStringLiteral("Request Analogue Input Values"),
                                       Captions(testform::AcquisitionChoices), 1, group);
    acquisition->setObjectName(QString::fromLatin1(ControlName(testform::Acquisition)));
    acquisition->setGeometry(10, 52, 180, 100);
    // As with modulation, index 0 is the first entry of the choices table.
    acquisition->setItemIndex(0);
    kit::Button(group, ControlName(testform::Action), QStringLiteral("Action"), 10, 156, 180);
    kit::Button(group, ControlName(testform::RequestData), QStringLiteral("Request TALV-8-2 Data"), 10, 190,
                180);

    struct Row {
        const char* caption;
        const char* name;
        const char* unit;
    };
    // The order here is the order on screen. A null unit marks a read-out shown without one, as
    // for the INP RF and OUT RF rows.
    const Row rows[] = {
        {"Ch 1 CDN", control::EngineeringCh1Cdn, "Volts"},
        {"Ch 2 INP RF", control::EngineeringCh2InpRf, nullptr},
        {"Ch 3 OUT RF", control::EngineeringCh3OutRf, nullptr},
        {"Ch 1 A", control::EngineeringChannels[0], "Volts"},
        {"Ch 2 B", control::EngineeringChannels[1], "Volts"},
        {"Ch 3 C", control::EngineeringChannels[2], "Volts"},
        {"Ch 4 D", control::EngineeringChannels[3], "Volts"},
        {"Ch 2 RF", control::EngineeringCh2RfDbm, "dBm"},
        {"Stress Level", control::EngineeringStressVolts, "Volts"},
    };
    // Nine rows 22 px apart run from y 22 to 22 + 8 × 22 = 198, in a group 226 px high. A tenth
    // would start at 220 and no longer fit without a taller group.
    int y = 22;
    for (const Row& row : rows) {
        ReadOut(group, row.caption, row.name, row.unit, 206, y);
        y += 22;
    }
}

void TTestform::buildCalibration()
{
    // Again placed under its neighbour: 236 + 226 + 6 = 468.
    QGroupBox* group = Group(this, QStringLiteral("Calibration"), 516, 468, 250, 114);
    kit::Button(group, ControlName(testform::GetInputCal), QStringLiteral("Get Input Cal Data"), 10, 22, 136);
    kit::Button(group, ControlName(testform::GetOutputCal), QStringLiteral("Get Output Cal Data"), 10, 54,
                136);
    kit::Label(group, nullptr, QStringLiteral("Probe Range"), 156, 22);
    QLineEdit* range = kit::Edit(group, ControlName(testform::ProbeRange),
                                 QString::fromLatin1(testform::ProbeRangeDesign), 156, 40, 80);
    range->setAlignment(Qt::AlignRight);
    kit::Label(group, nullptr, QStringLiteral("bits 0-4095"), 156, 64);
}

}  // namespace tv82::ui
