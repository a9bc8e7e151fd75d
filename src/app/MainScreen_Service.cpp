// Wiring of the service windows: the diagnostics window's buttons and the engineering
// window's activation and buttons.
#include <utility>

#include "app/MainScreen.h"

namespace tv82 {

// Connects the events of both service windows to the objects that answer them. Diagnostics
// handlers are called directly, while engineering handlers, the window's activation included, go
// through engineering_.Guarded. The stored callbacks hold a plain pointer to this screen, so it
// must stay in place for as long as events can fire.
void MainScreen::RegisterServiceHandlers()
{
    events_.on(diagform::Window, Event::Activate, [this] { diagnostics_.FormActivate(); });
    events_.on(diagform::HideButton, Event::Click, [this] { diagnostics_.HideClick(); });
    events_.on(diagform::ClearButton, Event::Click, [this] { diagnostics_.ClearListClick(); });
    events_.on(diagform::SaveButton, Event::Click, [this] { diagnostics_.SaveListClick(); });

    // Guarded is handed the call itself, not its outcome, so the handler runs under Guarded's
    // control. Both lambdas copy the member pointer, because the parameter is gone by the time an
    // event arrives.
    auto engineering = [this](const char* control, Event event, void (EngineeringTests::*handler)()) {
        events_.on(control, event,
                   [this, handler] { engineering_.Guarded([this, handler] { (engineering_.*handler)(); }); });
    };
    using E = EngineeringTests;
    engineering(testform::Window, Event::Activate, &E::FormActivate);
    // A handler fits this table only if it takes no arguments and returns void. Adding a row is
    // enough to get the Guarded wrapping.
    const std::pair<const char*, void (E::*)()> buttons[] = {
        {testform::SendI2c, &E::SendI2cStringClick},
        {testform::ProcessSend, &E::ProcessSendClick},
        {testform::I2cRead, &E::I2cReadClick},
        {testform::ProcessRead, &E::ProcessReadClick},
        {testform::ClearResponses, &E::ClearResponsesClick},
        {testform::SetFrequency, &E::SetFrequencyClick},
        {testform::SetRaw, &E::SetRawAmplitudeClick},
        {testform::SetDbm, &E::SetDbmAmplitudeClick},
        {testform::SetVolts, &E::SetVoltsAmplitudeClick},
        {testform::EutPromptOn, &E::EutPromptOnClick},
        {testform::EutPromptOff, &E::EutPromptOffClick},
        {testform::PaOn, &E::PaOnClick},
        {testform::PaOff, &E::PaOffClick},
        {testform::RequestStatus, &E::RequestStatusClick},
        {testform::SetModulation, &E::SetModulationClick},
        {testform::RequestAnalogue, &E::RequestAnalogueValuesClick},
        {testform::Action, &E::ActionClick},
        {testform::RequestData, &E::RequestDataClick},
        {testform::GetInputCal, &E::GetInputCalClick},
        {testform::GetOutputCal, &E::GetOutputCalClick},
        {testform::FileTransfer, &E::FileTransferClick},
        {testform::CloseTransfer, &E::CloseTransferClick},
        {testform::SendThisData, &E::SendThisDataClick},
        {testform::Back, &E::BackClick},
    };
    // For example, the PaOff row makes a click on that control run engineering_.PaOffClick()
    // inside Guarded.
    for (const auto& [control, handler] : buttons) engineering(control, Event::Click, handler);
}

}  // namespace tv82
