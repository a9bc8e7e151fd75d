// Finds and loads the adapter library (dlopen) and presents it as an Adapter.
// A library that cannot be loaded, or lacks one of the seven functions, behaves as
// "no device at any instance"; loadError() then says why, with the path.
#pragma once

#include <memory>
#include <string>

#include "ports/Adapter.h"

namespace tv82 {

// Which file to load: TV82_ADAPTER_LIBRARY if set, else the "adapterlibrary" setting
// of section "Link" (passed in; empty when absent), else libUsbI2cIo.so beside the
// executable, else the installed package's copy in InstalledLibraryFolder(); when
// neither exists, the one beside the executable (so the problem names that file).
std::string FindAdapterLibrary(const std::string& settingValue, const std::string& executableDir);

// Where an installed package keeps the adapter library, relative to the executable's
// folder ("../lib/x86_64-linux-gnu/tv82"): a private folder, as the library is loaded
// by path only.
const char* InstalledLibraryFolder();

class AdapterLibrary final : public Adapter {
public:
    explicit AdapterLibrary(const std::string& path);
    ~AdapterLibrary() override;
    AdapterLibrary(const AdapterLibrary&) = delete;
    AdapterLibrary& operator=(const AdapterLibrary&) = delete;

    bool loaded() const;
    const std::string& path() const { return path_; }
    const std::string& loadError() const { return error_; }

    int32_t OpenDeviceInstance(const char* deviceClass, uint8_t instance) override;
    int32_t CloseDeviceInstance(uint32_t handle) override;
    bool GetSerialId(uint32_t handle, char* serialId9) override;
    bool ConfigIoPorts(uint32_t handle, uint32_t portMask) override;
    bool ReadIoPorts(uint32_t handle, uint32_t* portValue) override;
    int32_t WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans) override;
    int32_t ReadI2c(uint32_t handle, UsbI2cIoTransaction* trans) override;
    RawI2cWrite rawI2cWrite() const override;

private:
    struct Functions;
    std::string path_;
    std::string error_;
    void* handle_ = nullptr;
    std::unique_ptr<Functions> functions_;
};

}  // namespace tv82
