// The engineering test window (TTestform): direct control of the instrument for a
// service engineer. Raw I2C writes and reads, single commands, status and measurement
// requests, the instrument's calibration data, and the transfer of a block of hex data.
// While it is open the traffic is logged (to its response list and the diagnostics
// window). Its controls are named "Testform." + a role name.
//
// The window can switch the RF output on; every way it closes ("Back", its frame, the
// Escape key, the program's end) switches the output off again, as does a levelling that
// does not finish. It works in the Conventional type and the Standard mode; closing it
// puts back the operator's own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "ports/Windows.h"
#include "run/StatusControls.h"
#include "service/EngineeringSetupKeeper.h"
#include "usbi2cio/usbi2cio.h"

namespace tv82 {

class Core;

namespace testform {
inline constexpr const char* Window = "Testform";
inline constexpr const char* Caption = "TALV-8-2 Test Form";

// I2C string handling.
inline constexpr const char* CommandBox = "Testform.command";
inline constexpr const char* SendI2c = "Testform.sendi2c";
inline constexpr const char* ProcessSend = "Testform.processsend";
inline constexpr const char* I2cRead = "Testform.i2cread";
inline constexpr const char* ProcessRead = "Testform.processread";
inline constexpr const char* ClearResponses = "Testform.clearresponses";
inline constexpr const char* Responses = control::EngineeringResponses;
inline constexpr const char* Response = "Testform.response";
inline constexpr const char* BytesRead = "Testform.bytesread";
inline constexpr const char* UsbHandle = "Testform.usbhandle";
inline constexpr const char* SlaveAddress = "Testform.slaveaddress";

// Commands.
inline constexpr const char* SetFrequency = "Testform.setfrequency";
inline constexpr const char* Frequency = control::EngineeringFrequency;
inline constexpr const char* SetRaw = "Testform.setraw";
inline constexpr const char* RawField = "Testform.raw";
inline constexpr const char* SetDbm = "Testform.setdbm";
inline constexpr const char* DbmField = "Testform.dbm";
inline constexpr const char* SetVolts = "Testform.setvolts";
inline constexpr const char* VoltsField = "Testform.volts";
inline constexpr const char* EutPromptOn = "Testform.eutprompton";
inline constexpr const char* EutPromptOff = "Testform.eutpromptoff";
inline constexpr const char* PaOn = "Testform.paon";
inline constexpr const char* PaOff = "Testform.paoff";
inline constexpr const char* RequestStatus = "Testform.requeststatus";
inline constexpr const char* PaStatus = control::EngineeringAmplifierLamp;
inline constexpr const char* Modulation = "Testform.modulation";
inline constexpr const char* SetModulation = "Testform.setmodulation";

// Measurements.
inline constexpr const char* RequestAnalogue = "Testform.requestanalogue";
inline constexpr const char* Acquisition = "Testform.acquisition";
inline constexpr const char* Action = "Testform.action";
inline constexpr const char* RequestData = "Testform.requestdata";

// Calibration.
inline constexpr const char* GetInputCal = "Testform.getinputcal";
inline constexpr const char* GetOutputCal = "Testform.getoutputcal";
inline constexpr const char* ProbeRange = "Testform.proberange";

// File transfer.
inline constexpr const char* FileTransfer = "Testform.filetransfer";
inline constexpr const char* TransferPanel = "Testform.transferpanel";
inline constexpr const char* TransferText = "Testform.transfertext";
inline constexpr const char* SendThisData = "Testform.sendthisdata";
inline constexpr const char* CloseTransfer = "Testform.closetransfer";

inline constexpr const char* Back = "Testform.back";
inline constexpr const char* Reset = "Testform.reset";
inline constexpr const char* Enumerate = "Testform.enumerate";

// Design texts of the fields and read-outs.
inline constexpr const char* FrequencyDesign = "100";
inline constexpr const char* RawDesign = "500";
inline constexpr const char* DbmDesign = "-10";
inline constexpr const char* VoltsDesign = "5";
inline constexpr const char* ProbeRangeDesign = "1024";
inline constexpr const char* ResponseDesign = "Response";
inline constexpr const char* BytesReadDesign = "0 Bytes Read";
inline constexpr const char* UsbHandleDesign = "USBHandle";

// The modulation buttons, in order, with their codes in the modulation frame.
struct ModulationChoice {
    const char* caption;
    const char* code;
};
inline constexpr ModulationChoice ModulationChoices[] = {
    {"None", "80"}, {"1Hz", "40"}, {"20Hz", "20"}, {"200Hz", "10"}, {"1kHz", "82"}};
// The measurement request's processing choices; the index is the request's payload.
inline constexpr const char* AcquisitionChoices[] = {"No Processing. Get Data", "Start Acquisition",
                                                     "Stop Acquisition", "Reset Averaging"};

// How long "Set RF Amplitude" waits for the instrument to finish levelling.
inline constexpr int LevellingLimitSeconds = 10;
}  // namespace testform

class EngineeringTests {
public:
    EngineeringTests(Core& core, Windows& windows);

    // The right password was given and the window is about to open: the setup is kept
    // and the test type becomes Conventional.
    void Opening();
    // Each time the window is shown: logging on, Standard mode, the level control at
    // rest and the output off, the slave address and the probe range shown.
    void FormActivate();
    // However the window closes: output off, logging off, and the test type and mode
    // the window found put back.
    void FormClose();
    // The window is open: its raw frames may have switched the output on unbeknown to the link.
    bool isOpen() const { return open_; }

    // I2C string handling.
    void SendI2cStringClick();
    void ProcessSendClick();
    void I2cReadClick();
    void ProcessReadClick();
    void ClearResponsesClick();

    // Commands.
    void SetFrequencyClick();
    void SetRawAmplitudeClick();
    void SetDbmAmplitudeClick();
    void SetVoltsAmplitudeClick();
    void EutPromptOnClick();
    void EutPromptOffClick();
    void PaOnClick();
    void PaOffClick();
    void RequestStatusClick();
    void SetModulationClick();

    // Measurements and calibration.
    void RequestAnalogueValuesClick();
    void ActionClick();
    void RequestDataClick();
    void GetInputCalClick();
    void GetOutputCalClick();

    // File transfer.
    void FileTransferClick();
    void CloseTransferClick();
    void SendThisDataClick();
    void TransferData(const std::string& text);

    void BackClick();

    // Runs a handler; an error escaping it switches the output off and is shown.
    void Guarded(const std::function<void()>& handler);

private:
    // Marks a levelling wait or a transfer as running for as long as it lives.
    class BusyScope {
    public:
        explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
        ~BusyScope() { busy_ = false; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        bool& busy_;
    };

    // A frame written straight to the adapter, without the link's presence check,
    // logging or wait; a short write is link error 6. Returns the record as written.
    UsbI2cIoTransaction writeDirect(std::span<const uint8_t> bytes);
    void addBlockLines(std::span<const uint8_t, 64> data);
    void switchOutputOff();
    void sendAndRead(const char* frame);
    void requestCalibration(const char* frame);
    // A field's number; nullopt, after the warning of the program's number fields, when
    // the text is not one.
    std::optional<float> fieldNumber(const char* field);
    void setAmplitude(uint8_t unit, const char* field);
    bool waitForLevelling();

    Core& core_;
    Windows& windows_;
    EngineeringSetupKeeper setupKeeper_;
    bool open_ = false;
    // Set while a levelling wait or a transfer runs: a second one is ignored meanwhile.
    bool busy_ = false;
};

}  // namespace tv82
