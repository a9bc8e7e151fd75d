// The command line of "tv82 run": which files the headless runner reads and writes,
// and how it answers the instrument's cannot-reach question.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace tv82::cli {

struct RunnerOptions {
    std::string setupFile;           // --setup FILE.STP (required)
    std::string preScanFile;         // --prescan-file FILE.PSC: replaces the pre-scan
    std::string resultsFile;         // --results FILE.RF
    std::string savePreScanFile;     // --save-prescan FILE.PSC
    std::string settingsFile;        // --settings FILE.INI: read instead of the usual file
    std::string logFile;             // --log FILE: the instrument traffic
    std::string csvFile;             // --csv FILE: the results as CSV
    std::string jsonFile;            // --json FILE: a summary of the run for scripts
    std::string graphFile;           // --graph FILE.png: the results graph at the end
    std::string reportFile;          // --report FILE.pdf: the tabular report and the plot page
    std::string archive;             // --archive CONNECTION: the results archive (else the settings')
    bool abandonUnreachable = true;  // --on-unreachable abandon (default) | continue
};

// What the command line asks for: a run, the usage text, or a reason to refuse it.
struct ShowUsage {};
struct ArgumentError {
    std::string problem;
};
using ParsedArguments = std::variant<RunnerOptions, ShowUsage, ArgumentError>;

// The arguments after "run".
ParsedArguments ParseRunnerArguments(const std::vector<std::string>& arguments);

// A file the run writes that is another file of the run — something it reads, the
// settings file, or another file it writes — compared by file identity, not spelling.
// Empty when there is none, else which options name the same file.
std::string OverlappingFiles(const RunnerOptions& options, const std::filesystem::path& settingsFile);

// The usage text, several lines, each ending in "\n".
std::string RunnerUsage();

}  // namespace tv82::cli
