/*
 * Picks what the process does from its command line: the first argument selects a subcommand or
 * the help or version text, and an empty command line opens the window. The window is started only
 * after the environment shows a display or a platform that needs none. The window itself, the
 * environment lookup and the graph, report and archive services are passed in by the caller, so
 * this code decides between them without creating them. The result is the exit status of whichever
 * branch ran.
 */
#include "cli/ProgramMain.h"

#include <optional>
#include <string_view>
#include <utility>

#include "app/Core.h"
#include "cli/ExitStatus.h"
#include "cli/PasswordCommand.h"
#include "cli/RecoverCommand.h"
#include "cli/RunCommand.h"

namespace tv82::cli {

namespace {

// A variable that is set but empty counts as not set.
bool IsSet(const EnvironmentLookup& environment, const char* name)
{
    std::optional<std::string> value = environment(name);
    return value && !value->empty();
}

// One entry of QT_QPA_PLATFORM ("xcb", "offscreen:size=800x600"): can it start here?
bool PlatformUsable(std::string_view entry, const EnvironmentLookup& environment)
{
    // "offscreen:size=800x600" gives "offscreen". Without a colon find returns npos and the whole
    // entry is the name; an entry that begins with a colon has an empty name and is unusable.
    std::string_view name = entry.substr(0, entry.find(':'));
    if (name == "xcb") return IsSet(environment, "DISPLAY");
    // rfind with position 0 is a prefix test, so "wayland-egl" matches too.
    if (name.rfind("wayland", 0) == 0) return IsSet(environment, "WAYLAND_DISPLAY");
    // offscreen, minimal, eglfs, linuxfb, vnc ...: no display server to reach.
    return !name.empty();
}

constexpr const char* NoDisplayText =
    "tv82: no display: neither WAYLAND_DISPLAY nor DISPLAY is set, so the window cannot be shown.\n"
    "To run a test without a window: tv82 run --setup FILE.STP [--results FILE.RF] ...\n"
    "(tv82 run --help says more; tv82 --help lists every command).\n";

}  // namespace

// One usable entry is enough. With "xcb;offscreen" and no DISPLAY, xcb fails and offscreen makes
// the answer true; with "wayland;xcb" and neither variable set, it is false.
bool DisplayAvailable(const EnvironmentLookup& environment)
{
    const std::optional<std::string> platforms = environment("QT_QPA_PLATFORM");
    if (!platforms || platforms->empty())
        return IsSet(environment, "WAYLAND_DISPLAY") || IsSet(environment, "DISPLAY");
    // The toolkit tries the entries in turn, separated by ";".
    std::string_view rest = *platforms;
    // The view points into platforms, which has to outlive the loop. An empty entry, as between
    // two semicolons, is passed over as unusable.
    while (!rest.empty()) {
        const size_t end = rest.find(';');
        if (PlatformUsable(rest.substr(0, end), environment)) return true;
        // After the last entry end is npos, and npos + 1 would wrap to 0 and start the list again,
        // so the rest is set empty instead.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return false;
}

std::string ProgramUsage()
{
    return "usage: tv82                 the desktop program (needs a display)\n"
           "       tv82 run --setup FILE.STP [OPTION...]\n"
           "                            a test without a window (tv82 run --help)\n"
           "       tv82 recover [--output FILE.RF] [--prescan-output FILE.PSC] [--settings FILE.INI]\n"
           "                            writes the results a killed or crashed run did not save\n"
           "       tv82 archive list|show|export|verify|import|sync ...\n"
           "                            the results archive (tv82 archive --help)\n"
           "       tv82 set-engineering-password [--settings FILE.INI]\n"
           "                            the engineering window's password, asked twice\n"
           "       tv82 --help          this text\n"
           "       tv82 --version       the software version\n"
           "\n"
           "Environment: TV82_ADAPTER_LIBRARY (the adapter library to load), TV82_ADAPTER_BACKEND\n"
           "(sim or i2c-dev), TV82_SIM_PROFILE (the simulated instrument's profile),\n"
           "TV82_I2C_DEVICE (the i2c-dev bus node). Settings: $XDG_CONFIG_HOME/Corvane Divirozoduv\n"
           "Ltd/TALV-8-2/TV82.INI. See tv82(1) and tv82-run(1).\n";
}

std::string ProgramVersion()
{
    return std::string("tv82 ") + SoftwareVersion + "\n";
}

int ProgramMain(const std::vector<std::string>& arguments, const EnvironmentLookup& environment,
                std::ostream& out, std::ostream& err, const std::function<int()>& runWindow,
                GraphWriter writeGraph, ReportPdfRenderer renderReport, ArchiveOpener openArchive)
{
    if (!arguments.empty()) {
        const std::string& first = arguments.front();
        // A subcommand receives the arguments without its own name. The services can be moved away
        // here because this branch returns and nothing after it uses them.
        if (first == "run")
            return RunCommand(std::vector<std::string>(arguments.begin() + 1, arguments.end()),
                              std::move(writeGraph), std::move(renderReport), std::move(openArchive));
        if (first == "archive")
            return ArchiveCommand(std::vector<std::string>(arguments.begin() + 1, arguments.end()), openArchive,
                                  environment, out, err);
        if (first == "recover")
            return RecoverCommand(std::vector<std::string>(arguments.begin() + 1, arguments.end()), openArchive);
        if (first == "set-engineering-password")
            return PasswordCommand(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
        const bool help = first == "--help" || first == "-h";
        const bool version = first == "--version";
        if ((help || version) && arguments.size() == 1) {
            out << (help ? ProgramUsage() : ProgramVersion());
            return exitstatus::Passed;
        }
        // "--help" and "--version" stand alone: what follows them is refused as well.
        const std::string& unknown = (help || version) ? arguments[1] : first;
        // "tv82 --help now" reports "now", while "tv82 start --help" reports "start".
        err << "tv82: unknown argument \"" << unknown << "\"\n" << ProgramUsage();
        return exitstatus::BadInput;
    }
    // Reached only with no arguments, so the subcommands and the help text work on a machine
    // without a display.
    if (!DisplayAvailable(environment)) {
        err << NoDisplayText;
        return exitstatus::BadInput;
    }
    return runWindow();
}

}  // namespace tv82::cli
