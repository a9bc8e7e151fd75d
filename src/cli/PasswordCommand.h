// "tv82 set-engineering-password": sets the password of the engineering window. It is
// asked twice without echo on a terminal (or read as two lines from a pipe), at most
// LongestPasswordEntry characters, taken in upper case, and stored only as a salted hash
// in the settings file. Needs no display.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "service/EngineeringPassword.h"

namespace tv82::cli {

namespace passwordstatus {
inline constexpr int Changed = 0;
inline constexpr int NotChanged = 1;  // entries differ, empty, too long, unusable characters, no input
inline constexpr int BadInput = 2;    // bad arguments; the settings file cannot be read or written
}  // namespace passwordstatus

// The longest entry taken; a longer one is refused, and not read past this length.
inline constexpr size_t LongestPasswordEntry = 1024;

// Where the two entries come from.
class PasswordSource {
public:
    virtual ~PasswordSource() = default;
    // One entry after the prompt; nullopt when the input has ended. An entry longer
    // than LongestPasswordEntry may be returned cut after LongestPasswordEntry + 1 bytes.
    virtual std::optional<std::string> ask(const std::string& prompt) = 0;
};

// Asks twice, checks, and stores the hash in the settings file. Returns a passwordstatus.
int SetEngineeringPassword(const std::filesystem::path& settingsFile, PasswordSource& source,
                           std::ostream& out, std::ostream& err, uint32_t iterations = PasswordIterations);

// The arguments after "set-engineering-password"; returns the process's exit status.
int PasswordCommand(const std::vector<std::string>& arguments);

}  // namespace tv82::cli
