// Reading one of the program's text files line by line, counting lines, so that a
// failure anywhere names the file and the line it was found on.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "storage/FileError.h"
#include "storage/TextFile.h"

namespace tv82 {

// A file that could not be read, or a line that does not hold what it should; the
// command reading it stops and shows error.text().
class FileReadFailure : public std::runtime_error {
public:
    explicit FileReadFailure(FileError fileError);
    FileError error;
};

class LineReader {
public:
    LineReader(std::string path, std::vector<std::string> lines);

    // Reads the whole file (CR LF or LF line ends), at most what a file of the kind
    // holds. Throws FileReadFailure when the file is missing, cannot be read or is refused.
    static LineReader Open(const std::filesystem::path& file, const TextFileKind& kind);
    // The same on the file's bytes already read; `file` names them in failures.
    static LineReader FromBytes(const std::filesystem::path& file, std::string_view bytes,
                                const TextFileKind& kind);

    bool atEnd() const { return next_ >= lines_.size(); }
    // The next line; an empty text once the file has ended (the count still goes on,
    // so a failure on it names the line that is missing). It stays valid as long as the reader.
    const std::string& next();
    // Number of the line last read (1 for the first line).
    size_t lineNumber() const { return next_; }
    bool pastEnd() const { return next_ > lines_.size(); }
    const std::string& path() const { return path_; }

    // Throws FileReadFailure: "line N: problem".
    [[noreturn]] void fail(const std::string& problem) const;

    // Keeps "line N: problem" for the line last read: something the file holds that is
    // taken all the same, for the reader's caller to say once the file is read.
    void note(const std::string& problem);
    const std::vector<std::string>& notes() const { return notes_; }

private:
    std::string path_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    std::vector<std::string> notes_;
};

// A line holding nothing but blanks and tabs (or nothing at all).
bool IsBlankLine(std::string_view line);

// The notes a read kept, as one text for a warning: "File "PATH" is loaded as it
// stands, but line 9: ...; line 12: ...", the first few of them and how many more.
// Empty when there are none.
std::string NotesText(const LineReader& in);

// A line's text as a failure message shows it: quoted, cut short when long, and in the
// display's character set (the line's 8-bit text converted).
std::string QuotedLine(std::string_view line);

}  // namespace tv82
