// Loading the adapter library with dlopen and calling its seven functions. A library that
// is missing or incomplete leaves every call failing, so the program sees no device.
#include "link/AdapterLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <type_traits>

namespace tv82 {

namespace {

constexpr const char* LibraryVariable = "TV82_ADAPTER_LIBRARY";
constexpr const char* LibraryFileName = "libUsbI2cIo.so";
constexpr int32_t NoDevice = -1;

}  // namespace

// The entry points looked up in the loaded library. decltype only reads the declarations, so the
// pointer types match them without the program linking against the library.
struct AdapterLibrary::Functions {
    decltype(&DAPI_OpenDeviceInstance) openDeviceInstance = nullptr;
    decltype(&DAPI_CloseDeviceInstance) closeDeviceInstance = nullptr;
    decltype(&DAPI_GetSerialId) getSerialId = nullptr;
    decltype(&DAPI_ConfigIoPorts) configIoPorts = nullptr;
    decltype(&DAPI_ReadIoPorts) readIoPorts = nullptr;
    decltype(&DAPI_WriteI2c) writeI2c = nullptr;
    decltype(&DAPI_ReadI2c) readI2c = nullptr;
};

const char* InstalledLibraryFolder()
{
    return TV82_INSTALLED_LIBRARY_FOLDER;
}

std::string FindAdapterLibrary(const std::string& settingValue, const std::string& executableDir)
{
    const char* fromEnvironment = std::getenv(LibraryVariable);
    // A variable set to an empty string counts as unset, so the search goes on to the setting.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    if (!settingValue.empty()) return settingValue;
    const std::filesystem::path folder = executableDir.empty() ? std::string(".") : executableDir;
    const std::filesystem::path beside = folder / LibraryFileName;
    // The ".." in the installed folder is folded away as text, without touching the disk: from
    // /usr/bin the path becomes /usr/lib/x86_64-linux-gnu/tv82/libUsbI2cIo.so.
    const std::filesystem::path installed =
        (folder / InstalledLibraryFolder() / LibraryFileName).lexically_normal();
    // With an error code passed, exists does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec))
        return installed.string();
    return beside.string();
}

AdapterLibrary::AdapterLibrary(const std::string& path) : path_(path)
{
    if (path_.empty()) {
        error_ = "No adapter library is named.";
        return;
    }
    // RTLD_NOW makes an unresolved function in the library fail here instead of at its first call;
    // RTLD_LOCAL keeps its symbols from serving libraries loaded later.
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        // Kept in a variable because dlerror clears its message: a second call would return null.
        const char* reason = dlerror();
        error_ = "Cannot load the adapter library " + path_ + ": " +
                 (reason != nullptr ? reason : "unknown error");
        return;
    }
    auto functions = std::make_unique<Functions>();
    // Does nothing once an error is set, so the message names the first missing function.
    const auto resolve = [&](auto& function, const char* name) {
        if (!error_.empty()) return;
        void* symbol = dlsym(handle_, name);
        if (symbol == nullptr) {
            error_ = "The adapter library " + path_ + " has no function " + name + ".";
            return;
        }
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
    };
    resolve(functions->openDeviceInstance, "DAPI_OpenDeviceInstance");
    resolve(functions->closeDeviceInstance, "DAPI_CloseDeviceInstance");
    resolve(functions->getSerialId, "DAPI_GetSerialId");
    resolve(functions->configIoPorts, "DAPI_ConfigIoPorts");
    resolve(functions->readIoPorts, "DAPI_ReadIoPorts");
    resolve(functions->writeI2c, "DAPI_WriteI2c");
    resolve(functions->readI2c, "DAPI_ReadI2c");
    // One missing function gives up the whole library. The handle is nulled so that the destructor
    // does not close it a second time.
    if (!error_.empty()) {
        dlclose(handle_);
        handle_ = nullptr;
        return;
    }
    // Reached only with every pointer filled in, so loaded() is the one check the calls below need
    // before using any of them.
    functions_ = std::move(functions);
}

AdapterLibrary::~AdapterLibrary()
{
    if (handle_ != nullptr) dlclose(handle_);
}

bool AdapterLibrary::loaded() const
{
    return functions_ != nullptr;
}

int32_t AdapterLibrary::OpenDeviceInstance(const char* deviceClass, uint8_t instance)
{
    return loaded() ? functions_->openDeviceInstance(deviceClass, instance) : NoDevice;
}

int32_t AdapterLibrary::CloseDeviceInstance(uint32_t handle)
{
    return loaded() ? functions_->closeDeviceInstance(handle) : 0;
}

bool AdapterLibrary::GetSerialId(uint32_t handle, char* serialId9)
{
    // The && stops before the null table is touched when nothing is loaded; otherwise any nonzero
    // result counts as success.
    return loaded() && functions_->getSerialId(handle, serialId9) != 0;
}

bool AdapterLibrary::ConfigIoPorts(uint32_t handle, uint32_t portMask)
{
    return loaded() && functions_->configIoPorts(handle, portMask) != 0;
}

bool AdapterLibrary::ReadIoPorts(uint32_t handle, uint32_t* portValue)
{
    return loaded() && functions_->readIoPorts(handle, portValue) != 0;
}

int32_t AdapterLibrary::WriteI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    return loaded() ? functions_->writeI2c(handle, trans) : 0;
}

int32_t AdapterLibrary::ReadI2c(uint32_t handle, UsbI2cIoTransaction* trans)
{
    return loaded() ? functions_->readI2c(handle, trans) : 0;
}

RawI2cWrite AdapterLibrary::rawI2cWrite() const
{
    // The pointer leads into the library's own code, so it must not be called after this object is
    // destroyed and the library closed.
    return loaded() ? functions_->writeI2c : nullptr;
}

}  // namespace tv82
