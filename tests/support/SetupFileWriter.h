// Setup and pre-scan files for tests, written by the program's own writers from a
// setup typed into the setup panel as an operator would, on the settings' defaults.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "records/RunRecords.h"
#include "records/TestSetup.h"
#include "run/EutMonitor.h"

namespace tv82::test {

struct SetupSpec {
    uint8_t mode = testmode::Standard;
    std::string start = "10";
    std::string finish = "12";
    std::string step = "10";
    std::string level = "10";
    std::string dwell = "1";
    std::vector<std::pair<std::string, std::string>> customRows;  // Custom: frequency, level
    int32_t eutStatus = eutstatus::Continue;
    int32_t eutPrompt = eutprompt::Off;
    // Changes made after the panel has validated the fields (values it would refuse).
    std::function<void(TestSetup&)> afterwards;
};

// "Save As > Setup Only" of the setup into folder/name; returns the file's path.
// Throws std::runtime_error when the file cannot be written.
std::string WriteSetupFile(const std::filesystem::path& folder, const std::string& name,
                           const SetupSpec& spec);

// "Save As > Pre-Scans" of the setup with these entries, taken in the setup's mode.
std::string WritePreScanFile(const std::filesystem::path& folder, const std::string& name,
                             const SetupSpec& spec, const std::vector<PreScanEntry>& entries);

}  // namespace tv82::test
