/*
 * Reads a new password twice from a source, checks it, and writes its hash to the settings file.
 * PasswordCommand parses the arguments and supplies the standard-input source;
 * SetEngineeringPassword does the rest against any source and streams. While the terminal echo is
 * off, the source shares the saved and quiet terminal settings and a flag with signal handlers,
 * which have to be file-level state because a handler receives only the signal number. Both
 * entries are wiped once they are refused or hashed.
 */
#include "cli/PasswordCommand.h"

#include <openssl/crypto.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "service/EngineeringPasswordSetting.h"
#include "storage/StorageLocations.h"

namespace tv82::cli {

namespace {

constexpr const char* Usage =
    "usage: tv82 set-engineering-password [--settings FILE.INI]\n"
    "Asks twice for the new password of the engineering window and stores its salted hash\n"
    "in the settings file (default: the program's own). Letters are not case-sensitive.\n";

// OPENSSL_cleanse is not optimised away as a plain fill before clear() could be. It has to come
// first, since clear() sets the size it works from to 0.
void Wipe(std::string& text)
{
    OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

// True for an empty string, so the caller tests for that separately. Bytes from 0x80 up fail
// whether char is signed (negative) or unsigned (above 0x7E).
bool PrintableAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// Lines from standard input. On a terminal the prompt goes to standard error and the
// typing is not echoed; a signal meanwhile puts the terminal back before it acts, and a
// stopped program (Ctrl-Z) that is taken up again (fg) turns the echo off again.
termios savedTerminal{};
termios quietTerminal{};
volatile std::sig_atomic_t echoIsOff = 0;

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

// With the default action back in place, the raised signal ends or stops the process as if it had
// never been caught, and the parent sees the true cause.
void RestoreTerminalAndResignal(int signal)
{
    if (echoIsOff != 0) ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void QuietAgainOnContinue(int /*signal*/)
{
    if (echoIsOff == 0) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quietTerminal);
    // The stop handler left SIGTSTP at its default, so it is installed again for the next Ctrl-Z.
    std::signal(SIGTSTP, RestoreTerminalAndResignal);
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
        // Room for the longest entry and one more byte, so no copy of it is left behind
        // by a growing buffer; a longer line is not read further.
        line.reserve(LongestPasswordEntry + 1);
        bool read = false;
        // Stops at 1025 bytes: one more than the longest entry is enough for the caller to see
        // that it is too long.
        for (int c; line.size() <= LongestPasswordEntry && (c = std::cin.get()) != EOF;) {
            // Set before the newline test, so an empty line returns an empty string and only ended
            // input returns nullopt.
            read = true;
            if (c == '\n') break;
            line += static_cast<char>(c);
        }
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
        // Without readable settings the flag stays 0, and echoOn then leaves the terminal and the
        // handlers alone.
        if (::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
        quietTerminal = savedTerminal;
        quietTerminal.c_lflag &= static_cast<tcflag_t>(~ECHO);
        for (int signal : EndingSignals) std::signal(signal, RestoreTerminalAndResignal);
        std::signal(SIGCONT, QuietAgainOnContinue);
        // Saved settings, handlers and flag are all in place before the echo goes off, so a signal
        // arriving right after the switch still finds what it needs to undo it.
        echoIsOff = 1;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quietTerminal);
    }

    void echoOn()
    {
        if (echoIsOff == 0) return;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        echoIsOff = 0;
        for (int signal : EndingSignals) std::signal(signal, SIG_DFL);
        std::signal(SIGCONT, SIG_DFL);
    }
};

}  // namespace

int SetEngineeringPassword(const std::filesystem::path& settingsFile, PasswordSource& source,
                           std::ostream& out, std::ostream& err, uint32_t iterations)
{
    std::optional<std::string> first;
    std::optional<std::string> second;
    const auto refuse = [&](const std::string& why) {
        if (first) Wipe(*first);
        if (second) Wipe(*second);
        err << why << " The engineering password was not changed.\n";
        return passwordstatus::NotChanged;
    };
    // A missing entry does not count as too long; it falls through to the "No password was given"
    // check.
    const auto tooLong = [](const std::optional<std::string>& entry) {
        return entry && entry->size() > LongestPasswordEntry;
    };
    const std::string tooLongText =
        "The password may be at most " + std::to_string(LongestPasswordEntry) + " characters long.";
    // A longer entry is refused at once: what follows it is not the second entry.
    first = source.ask("New engineering password: ");
    if (tooLong(first)) return refuse(tooLongText);
    if (first) second = source.ask("Repeat the new engineering password: ");
    if (tooLong(second)) return refuse(tooLongText);
    if (!first || !second) return refuse("No password was given.");
    if (first->empty()) return refuse("The password must not be empty.");
    if (!PrintableAscii(*first)) return refuse("The password may hold only printable ASCII characters.");
    // Compared exactly as typed: "Secret" and "secret" are refused as different, although letter
    // case does not matter in the stored password.
    if (*first != *second) return refuse("The two entries differ.");

    PasswordHash hash;
    try {
        hash = HashEngineeringPassword(*first, iterations);
    } catch (const std::exception& error) {
        return refuse(error.what());
    }
    // Only the hash is needed from here on, so the plain text is gone before the file is touched.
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
        // A trailing --settings without a value fails this test and is refused below as
        // unexpected. When the option is repeated, the last file wins.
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
