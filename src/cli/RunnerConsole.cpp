/*
 * Keeps a progress bar that is redrawn in place from mixing with whole lines on the other stream.
 * A message on standard error first wipes a shown bar and forgets its text, so the next call of
 * bar() draws it again even if it is unchanged. Notes and problems pass through TerminalLine,
 * while the usage text, points and the bar are written as given.
 */
#include "cli/RunnerConsole.h"

#include <cstdio>

#include "text/Windows1252.h"

namespace tv82::cli {

namespace {
// Carriage return, then erase to the end of the line.
constexpr const char* RestartLine = "\r\x1b[K";

std::string Escaped(const char* format, unsigned value)
{
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::string TerminalLine(std::string_view text)
{
    std::string line;
    size_t position = 0;
    while (position < text.size()) {
        const size_t start = position;
        // Moves `position` past what it read; the loop relies on that for a bad byte too, while
        // `start` keeps where the piece began.
        std::optional<char32_t> c = NextUtf8Character(text, position);
        if (!c) {
            // The cast keeps a byte such as 0xFF from being sign-extended where char is signed.
            line += Escaped("\\x%02X", static_cast<unsigned char>(text[start]));
        } else if (*c == '\r' || *c == '\n') {
            line += ' ';
        } else if (*c < 0x20 || *c == 0x7F) {
            // CR and LF were taken above, so ESC, for example, becomes the four characters "\x1B".
            line += Escaped("\\x%02X", static_cast<unsigned>(*c));
        } else if (*c >= 0x80 && *c <= 0x9F) {
            // The C1 controls: U+009B alone can begin a terminal sequence, as ESC and "[" do.
            line += Escaped("\\u%04X", static_cast<unsigned>(*c));
        } else {
            line.append(text.substr(start, position - start));
        }
    }
    return line;
}

RunnerConsole::RunnerConsole(std::ostream& out, std::ostream& err, bool terminal)
    : out_(out), err_(err), terminal_(terminal)
{
}

void RunnerConsole::clearBar()
{
    if (!barShown_) return;
    out_ << RestartLine << std::flush;
    barShown_ = false;
    bar_.clear();
}

void RunnerConsole::note(std::string_view kind, std::string_view text)
{
    clearBar();
    err_ << kind << ": " << TerminalLine(text) << '\n' << std::flush;
}

void RunnerConsole::problem(std::string_view text)
{
    clearBar();
    err_ << "tv82 run: " << TerminalLine(text) << '\n' << std::flush;
}

void RunnerConsole::usage(std::string_view text)
{
    clearBar();
    err_ << text << std::flush;
}

void RunnerConsole::point(std::string_view line)
{
    if (terminal_) return;
    out_ << line << '\n' << std::flush;
}

void RunnerConsole::bar(std::string_view text)
{
    if (!terminal_ || (barShown_ && text == bar_)) return;
    out_ << RestartLine << text << std::flush;
    bar_ = text;
    barShown_ = true;
}

void RunnerConsole::endBar()
{
    if (!barShown_) return;
    out_ << '\n' << std::flush;
    barShown_ = false;
    bar_.clear();
}

}  // namespace tv82::cli
