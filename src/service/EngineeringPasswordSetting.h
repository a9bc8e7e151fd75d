// Where the installation keeps its engineering password: the hash text in key
// "engineeringpassword" of section "Service" of the settings file. A missing file or
// key means the factory password.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "service/EngineeringPassword.h"
#include "storage/FileError.h"

namespace tv82 {

inline constexpr const char* PasswordSection = "Service";
inline constexpr const char* PasswordKey = "engineeringpassword";

struct StoredPassword {
    std::optional<PasswordHash> hash;  // set when the setting could be read
    std::string problem;               // why not, in words for the engineer
};

StoredPassword ReadEngineeringPassword(const std::filesystem::path& settingsFile);

// Sets the key, keeping every other line of the file, and replaces the file in one step.
std::optional<FileError> WriteEngineeringPassword(const std::filesystem::path& settingsFile,
                                                  const PasswordHash& hash);

}  // namespace tv82
