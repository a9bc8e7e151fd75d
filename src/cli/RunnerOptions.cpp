/*
 * Turns the words after "run" into a filled RunnerOptions, a wish for the usage text or the first
 * error found. Parsing looks each name up in a table, takes its value from behind an equals sign
 * or from the next argument, and stores it in the field that FieldOf picks. It looks at the words
 * only and touches no file. Whether two options name the same file is a separate check, made by
 * OverlappingFiles once the settings path is known.
 */
#include "cli/RunnerOptions.h"

#include <map>
#include <utility>

#include "storage/FileIdentity.h"

namespace tv82::cli {

namespace {

// One value for each option that takes an argument. A new one also needs its name in OptionNames
// and, if it is stored as text, its field in FieldOf; --help is handled apart, as it takes no
// value.
enum class Option {
    Setup,
    PreScanFile,
    Results,
    SavePreScan,
    Report,
    Settings,
    Log,
    OnUnreachable,
    Csv,
    Json,
    Graph,
    Archive
};

// Built at the first call and shared by later ones. Names must match in full, so "--res" is not
// taken for --results.
const std::map<std::string, Option>& OptionNames()
{
    static const std::map<std::string, Option> names{
        {"--setup", Option::Setup},     {"--prescan-file", Option::PreScanFile},
        {"--results", Option::Results}, {"--save-prescan", Option::SavePreScan},
        {"--report", Option::Report},   {"--settings", Option::Settings},
        {"--log", Option::Log},         {"--on-unreachable", Option::OnUnreachable},
        {"--csv", Option::Csv},         {"--json", Option::Json},
        {"--graph", Option::Graph},     {"--archive", Option::Archive},
    };
    return names;
}

// The field an option's text goes to, as a pointer into `options`, so it is valid only as long as
// that object. Null means the option has no text field: this holds for OnUnreachable, which the
// parser must deal with before it writes through the pointer.
std::string* FieldOf(RunnerOptions& options, Option option)
{
    switch (option) {
        case Option::Setup:
            return &options.setupFile;
        case Option::PreScanFile:
            return &options.preScanFile;
        case Option::Results:
            return &options.resultsFile;
        case Option::SavePreScan:
            return &options.savePreScanFile;
        case Option::Settings:
            return &options.settingsFile;
        case Option::Log:
            return &options.logFile;
        case Option::Csv:
            return &options.csvFile;
        case Option::Json:
            return &options.jsonFile;
        case Option::Graph:
            return &options.graphFile;
        case Option::Report:
            return &options.reportFile;
        case Option::Archive:
            return &options.archive;
        default:
            return nullptr;
    }
}

}  // namespace

// Reads from left to right and returns at the first error, so the options filled so far are
// dropped with it. The order of the options does not matter, apart from which error is reported
// first.
ParsedArguments ParseRunnerArguments(const std::vector<std::string>& arguments)
{
    RunnerOptions options;
    std::map<Option, bool> seen;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        // Ends the parsing at once: what follows is not checked, and a missing --setup is not
        // reported. An error further left still comes first.
        if (name == "--help" || name == "-h") return ShowUsage{};

        std::string value;
        bool valueGiven = false;
        // Splits at the first equals sign only, so "--archive=host=db" gives the name "--archive"
        // and the value "host=db". The rfind from position 0 tests the prefix, which leaves an
        // argument without the two dashes whole.
        if (size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            valueGiven = true;
        }
        auto known = OptionNames().find(name);
        // Quotes the argument as typed, with any "=value" part, rather than the name split off it.
        if (known == OptionNames().end()) return ArgumentError{"unknown argument \"" + arguments[i] + "\""};
        const Option option = known->second;
        // Looking up an option for the first time inserts false. Both spellings count as the same
        // option: "--csv a --csv=b" is refused as given twice.
        if (seen[option]) return ArgumentError{name + " is given twice"};
        seen[option] = true;
        if (!valueGiven) {
            // The next argument is taken as the value whatever it looks like, even with leading
            // dashes, and the increment keeps the loop from reading it again as a name.
            if (i + 1 >= arguments.size()) return ArgumentError{name + " needs a value"};
            value = arguments[++i];
        }
        // Catches "--csv=" and an empty argument alike. Later code can therefore read an empty
        // field as an option that was not given.
        if (value.empty()) return ArgumentError{name + " needs a value"};

        // The one option with a fixed set of answers. It is stored as a bool and must leave the
        // loop here, since FieldOf returns null for it.
        if (option == Option::OnUnreachable) {
            if (value != "abandon" && value != "continue")
                return ArgumentError{"--on-unreachable takes \"abandon\" or \"continue\", not \"" + value +
                                     "\""};
            options.abandonUnreachable = value == "abandon";
            continue;
        }
        *FieldOf(options, option) = value;
    }
    // Checked after the loop because --setup may stand anywhere; it is needed with --prescan-file
    // too.
    if (options.setupFile.empty()) return ArgumentError{"--setup FILE.STP is required"};
    return options;
}

// Compares each file to be written with every other file of the run and returns the first clash,
// the written one named first. Two files that are only read may be the same. The settings path
// comes in separately because it is known even when --settings was not given. The archive takes no
// part: it is a connection, not a file.
std::string OverlappingFiles(const RunnerOptions& options, const std::filesystem::path& settingsFile)
{
    // Without --settings the message must not name an option the user never typed.
    const std::string settingsName = options.settingsFile.empty() ? "the settings file" : "--settings";
    // Must outlive the lists below, which keep a pointer to it.
    const std::string settings = settingsFile.string();
    const std::vector<std::pair<std::string, const std::string*>> written{
        {"--results", &options.resultsFile}, {"--save-prescan", &options.savePreScanFile},
        {"--log", &options.logFile},         {"--csv", &options.csvFile},
        {"--json", &options.jsonFile},       {"--graph", &options.graphFile},
        {"--report", &options.reportFile},
    };
    // Holds the written files again beside those only read, so that two outputs are also compared
    // with each other. A new output option belongs in both lists.
    const std::vector<std::pair<std::string, const std::string*>> all{
        {"--setup", &options.setupFile},
        {"--prescan-file", &options.preScanFile},
        {settingsName, &settings},
        {"--results", &options.resultsFile},
        {"--save-prescan", &options.savePreScanFile},
        {"--log", &options.logFile},
        {"--csv", &options.csvFile},
        {"--json", &options.jsonFile},
        {"--graph", &options.graphFile},
        {"--report", &options.reportFile},
    };
    for (const auto& [writtenName, writtenFile] : written) {
        if (writtenFile->empty()) continue;
        for (const auto& [otherName, otherFile] : all) {
            // Compares addresses, not text: it skips the entry itself, while two options with the
            // same path are different strings and still reach SameFile. With "--csv out --json
            // out" the result is "--csv and --json name the same file".
            if (otherFile == writtenFile || otherFile->empty()) continue;
            if (SameFile(*writtenFile, *otherFile))
                return writtenName + " and " + otherName + " name the same file";
        }
    }
    return {};
}

// One literal, kept by hand in step with the parser: names, defaults and accepted answers are
// repeated here and do not follow a change made above.
std::string RunnerUsage()
{
    return "usage: tv82 run --setup FILE.STP [--prescan-file FILE.PSC] [--results FILE.RF]\n"
           "                [--save-prescan FILE.PSC] [--report FILE.pdf] [--settings FILE.INI]\n"
           "                [--log FILE] [--csv FILE.csv] [--json FILE.json] [--graph FILE.png]\n"
           "                [--archive CONNECTION]\n"
           "                [--on-unreachable continue|abandon]\n"
           "\n"
           "Runs the test of the setup file against the instrument, without a window. Conventional:\n"
           "the pre-scan (or the pre-scan file's values, with the setup saved in that file), then\n"
           "the test. Enhanced: the enhanced test on the setup's CDN, whose data file must be\n"
           "installed in the user data folder; a Single Frequency setup climbs its level staircase\n"
           "(\"Use Auto Increase\"). Writes the files asked for, also after a run that ended early.\n"
           "What a run records is journaled on disk until then (a killed runner's records come\n"
           "back with tv82 recover); unsaved records an earlier session left are first written as\n"
           "\"Recovered <date> <time>\" files in the results folder, with a warning.\n"
           "\n"
           "  --setup FILE.STP         the setup to run (Conventional: Standard or Custom;\n"
           "                           Enhanced: Standard, Custom or Single Frequency)\n"
           "  --prescan-file FILE.PSC  conventional: use these pre-scan values and their setup instead\n"
           "                           of a pre-scan\n"
           "  --results FILE.RF        write the results file\n"
           "  --save-prescan FILE.PSC  write the pre-scan values\n"
           "  --report FILE.pdf        write the report as a PDF: the tabular report of the results, the\n"
           "                           first page saying how the run ended, then the plot page\n"
           "  --settings FILE.INI      read these settings instead of the usual file (never written)\n"
           "  --log FILE               write the instrument traffic (Tx and Rx lines)\n"
           "  --csv FILE.csv           write the results as CSV: a header row, then frequency (MHz),\n"
           "                           level (V), EUT, maximum and minimum of channels A..D (V)\n"
           "  --json FILE.json         write a summary of the run: setup file, start and end time,\n"
           "                           end reason, points, EUT faults, files written, exit status\n"
           "  --graph FILE.png         write the results graph as it stands at the end (848 x 350)\n"
           "  --archive CONNECTION     the results archive the run joins once its files are written\n"
           "                           (tv82 archive --help); else the settings' or the default one\n"
           "  --on-unreachable ANSWER  \"abandon\" (default) ends the run when the instrument cannot\n"
           "                           reach a set point; \"continue\" goes on with the next frequency\n"
           "\n"
           "Standard output gets one line per pre-scan entry and per test point; a point at which\n"
           "any check of its dwell found the EUT outside its limits says \"EUT fault\" and the\n"
           "channels (A..D) that were.\n"
           "Standard error gets one line per box the program would show (warning:, message:,\n"
           "question: ... -> yes|no) and per error the status panel shows (error:).\n"
           "Every signal that would end the process (Ctrl-C, kill, a closed pipe) presses STOP, and\n"
           "so does Ctrl-Z: a run is never paused with the output on. A reader who stops reading\n"
           "(a full pipe, Ctrl-S, a stalled --log FIFO) never holds up the run; what it misses is\n"
           "left out and said where, and at the end the runner waits 5 s at most for it.\n"
           "Exit status: 0 ended normally, no EUT fault; 4 ended normally or on EUT failure with an\n"
           "EUT fault recorded; 1 ended otherwise (stop, PA fault, invalid conditions, result limit,\n"
           "pre-scan failure, instrument not responding, RF output possibly left on); 2 bad\n"
           "arguments or a file that cannot be read or written (the setup's CDN file included);\n"
           "3 no instrument found, or another copy of the program is driving it.\n";
}

}  // namespace tv82::cli
