/*
 * Serves a text file's lines one at a time and counts them, so a parser can report a problem by
 * line number. Open and FromBytes get the lines from the text-file layer and throw if it reports
 * an error. The parser then steps with next, while fail and note both stamp the current count, so
 * a problem has to be raised before the following line is read. NotesText gathers the kept notes
 * into one warning afterwards.
 */
#include "storage/LineReader.h"

#include <cerrno>
#include <cstring>

#include "storage/TextFile.h"
#include "text/Windows1252.h"

namespace tv82 {

namespace {
constexpr size_t LongestQuotedLine = 40;
// A warning names this many notes; a file with more says how many it leaves out.
constexpr size_t MostNotesShown = 10;
}  // namespace

// The base class is built first, so text() is read before fileError is moved into the member.
FileReadFailure::FileReadFailure(FileError fileError)
    : std::runtime_error(fileError.text()), error(std::move(fileError))
{
}

LineReader::LineReader(std::string path, std::vector<std::string> lines)
    : path_(std::move(path)), lines_(std::move(lines))
{
}

LineReader LineReader::Open(const std::filesystem::path& file, const TextFileKind& kind)
{
    TextFileRead read = ReadTextFile(file, kind);
    if (read.error) throw FileReadFailure(*read.error);
    // ReadTextFile reports a missing file apart from its errors, so it is turned into a failure
    // here.
    if (!read.found)
        throw FileReadFailure(FileError{FileError::Operation::Read, file.string(), std::strerror(ENOENT)});
    return LineReader(file.string(), std::move(read.lines));
}

LineReader LineReader::FromBytes(const std::filesystem::path& file, std::string_view bytes,
                                 const TextFileKind& kind)
{
    TextFileRead read = TextFileFromBytes(file, bytes, kind);
    if (read.error) throw FileReadFailure(*read.error);
    return LineReader(file.string(), std::move(read.lines));
}

std::string LineReader::next()
{
    ++next_;
    return next_ <= lines_.size() ? lines_[next_ - 1] : std::string();
}

void LineReader::fail(const std::string& problem) const
{
    throw FileReadFailure(
        FileError{FileError::Operation::Read, path_, "line " + std::to_string(next_) + ": " + problem});
}

void LineReader::note(const std::string& problem)
{
    notes_.push_back("line " + std::to_string(next_) + ": " + problem);
}

bool IsBlankLine(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::string NotesText(const LineReader& in)
{
    const std::vector<std::string>& notes = in.notes();
    if (notes.empty()) return {};
    std::string text = "File \"" + in.path() + "\" is loaded as it stands, but ";
    for (size_t i = 0; i < notes.size() && i < MostNotesShown; ++i) text += (i > 0 ? "; " : "") + notes[i];
    if (notes.size() > MostNotesShown)
        text += "; and " + std::to_string(notes.size() - MostNotesShown) + " more lines like these";
    return text + ".";
}

std::string QuotedLine(std::string_view line)
{
    if (line.size() <= LongestQuotedLine) return "\"" + Windows1252ToUtf8(line) + "\"";
    // Cut before converting: the line holds one byte per character, while a cut in the UTF-8
    // result could split one. A 41-byte line shows its first 40 characters and the dots.
    return "\"" + Windows1252ToUtf8(line.substr(0, LongestQuotedLine)) + "...\"";
}

}  // namespace tv82
