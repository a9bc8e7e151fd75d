#include "cli/RunnerConsole.h"

#include "storage/SetupBlock.h"

namespace tv82::cli {

namespace {
// Carriage return, then erase to the end of the line.
constexpr const char* RestartLine = "\r\x1b[K";
}  // namespace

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
    err_ << kind << ": " << OneLine(text) << '\n' << std::flush;
}

void RunnerConsole::problem(std::string_view text)
{
    clearBar();
    err_ << "tv82 run: " << OneLine(text) << '\n' << std::flush;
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
