#include "cli/PasswordCommand.h"

#include <openssl/crypto.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <exception>
#include <iostream>

#include "service/EngineeringPasswordSetting.h"
#include "storage/StorageLocations.h"

namespace tv82::cli {

namespace {

constexpr const char* Usage =
    "usage: tv82 set-engineering-password [--settings FILE.INI]\n"
    "Asks twice for the new password of the engineering window and stores its salted hash\n"
    "in the settings file (default: the program's own). Letters are not case-sensitive.\n";

void Wipe(std::string& text)
{
    OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

bool PrintableAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// Lines from standard input. On a terminal the prompt goes to standard error and the
// typing is not echoed; a signal meanwhile puts the terminal back before it acts.
termios savedTerminal{};
volatile std::sig_atomic_t echoIsOff = 0;

void RestoreTerminalAndResignal(int signal)
{
    if (echoIsOff != 0) ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class StandardInputSource final : public PasswordSource {
public:
    std::optional<std::string> ask(const std::string& prompt) override
    {
        const bool terminal = ::isatty(STDIN_FILENO) == 1;
        if (terminal) {
            std::cerr << prompt << std::flush;
            echoOff();
        }
        std::string line;
        const bool read = static_cast<bool>(std::getline(std::cin, line));
        if (terminal) {
            echoOn();
            std::cerr << '\n';
        }
        if (!read) return std::nullopt;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

private:
    void echoOff()
    {
        if (::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP})
            std::signal(signal, RestoreTerminalAndResignal);
        termios quiet = savedTerminal;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        echoIsOff = 1;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }

    void echoOn()
    {
        if (echoIsOff == 0) return;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        echoIsOff = 0;
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) std::signal(signal, SIG_DFL);
    }
};

}  // namespace

int SetEngineeringPassword(const std::filesystem::path& settingsFile, PasswordSource& source,
                           std::ostream& out, std::ostream& err, uint32_t iterations)
{
    std::optional<std::string> first = source.ask("New engineering password: ");
    std::optional<std::string> second;
    if (first) second = source.ask("Repeat the new engineering password: ");
    const auto refuse = [&](const char* why) {
        if (first) Wipe(*first);
        if (second) Wipe(*second);
        err << why << " The engineering password was not changed.\n";
        return passwordstatus::NotChanged;
    };
    if (!first || !second) return refuse("No password was given.");
    if (first->empty()) return refuse("The password must not be empty.");
    if (!PrintableAscii(*first)) return refuse("The password may hold only printable ASCII characters.");
    if (*first != *second) return refuse("The two entries differ.");

    PasswordHash hash;
    try {
        hash = HashEngineeringPassword(*first, iterations);
    } catch (const std::exception& error) {
        return refuse(error.what());
    }
    Wipe(*first);
    Wipe(*second);
    if (auto error = WriteEngineeringPassword(settingsFile, hash)) {
        err << error->text() << " The engineering password was not changed.\n";
        return passwordstatus::BadInput;
    }
    out << "The engineering password has been changed in \"" << settingsFile.string()
        << "\". Letters are not case-sensitive.\n";
    return passwordstatus::Changed;
}

int PasswordCommand(const std::vector<std::string>& arguments)
{
    StorageLocations locations = DefaultStorageLocations();
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--help" || arguments[i] == "-h") {
            std::cout << Usage;
            return passwordstatus::Changed;
        }
        if (arguments[i] == "--settings" && i + 1 < arguments.size()) {
            locations.settingsFile = arguments[++i];
            continue;
        }
        std::cerr << "tv82 set-engineering-password: unexpected argument \"" << arguments[i] << "\"\n"
                  << Usage;
        return passwordstatus::BadInput;
    }
    StandardInputSource source;
    return SetEngineeringPassword(locations.settingsFile, source, std::cout, std::cerr);
}

}  // namespace tv82::cli
