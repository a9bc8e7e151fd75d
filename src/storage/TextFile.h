// Whole-file text input and output for the program's 8-bit text files: reading into
// lines (CR LF or LF line ends), bounded by the most a file of its kind can hold, and
// replacing a file atomically, so that a failed write leaves the previous file as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/FileError.h"

namespace tv82 {

// A kind of file as a reader takes it: its name in messages, the most bytes its format
// can hold (anything larger is refused before it is read), and whether a carriage
// return alone also ends a line.
struct TextFileKind {
    const char* name;
    std::size_t maxBytes;
    bool bareCrEndsLine = false;
};

namespace textfile {
inline constexpr std::size_t KiB = 1024;
// 104 lines of the setup block.
inline constexpr TextFileKind SetupFile{"setup file", 64 * KiB};
// Header, setup block and notes, then at most 2000 rows of at most 254 characters.
inline constexpr TextFileKind ResultsFile{"results file", 1024 * KiB};
// The setup block, then at most 2000 entry lines of at most 255 characters.
inline constexpr TextFileKind PreScanFile{"pre-scan file", 1024 * KiB};
// Three header lines and at most 30 rows of at most 255 characters.
inline constexpr TextFileKind CalibrationFile{"calibration file", 64 * KiB};
// Seven header lines and at most 100 rows of at most 255 characters, with room to spare.
inline constexpr TextFileKind CdnDataFile{"CDN data file", 64 * KiB};
// The program writes no carriage return into a value (it becomes a blank), so one alone
// is a line end an editor wrote; read as text it would hide every key after it.
inline constexpr TextFileKind SettingsFile{"settings file", 1024 * KiB, true};
inline constexpr TextFileKind UserDirsFile{"folder list", 64 * KiB};
}  // namespace textfile

// The lines of a text, without their line ends (CR LF or LF, and with bareCrEndsLine a
// CR alone too); a final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text, bool bareCrEndsLine = false);

struct TextFileRead {
    bool found = false;              // false: the file does not exist (no error)
    std::vector<std::string> lines;  // when read
    std::optional<FileError> error;  // it exists but could not be read, or is refused
};

// Reads a regular file of the kind. Anything else at the path (a folder, a device, a
// FIFO) is refused without waiting on it, and so is a file larger than the kind allows.
TextFileRead ReadTextFile(const std::filesystem::path& file, const TextFileKind& kind);

struct FileBytesRead {
    bool found = false;              // false: the file does not exist (no error)
    std::string bytes;               // when read
    std::optional<FileError> error;  // it exists but could not be read, or is refused
};

// The same, the file's bytes as they are.
FileBytesRead ReadFileBytes(const std::filesystem::path& file, const TextFileKind& kind);

// The bytes of a file of the kind, taken as ReadTextFile takes what it reads: refused
// when larger than the kind allows, else split into lines. `file` names them in messages.
TextFileRead TextFileFromBytes(const std::filesystem::path& file, std::string_view bytes,
                               const TextFileKind& kind);

// The file a save to `file` writes: the final target of a chain of symbolic links, or
// `file` itself. A chain that does not end gives `file`; the save then fails on it.
std::filesystem::path SaveTarget(const std::filesystem::path& file);

// Why the file (the save's target) cannot be replaced by a save: it is a folder, a
// device, a FIFO or another thing that is not a regular file, or it is read-only.
// nullopt when it can be saved (a file that does not exist yet can).
std::optional<FileError> CheckSaveTarget(const std::filesystem::path& target);

// Writes the bytes to the file, through symbolic links to their target: to a temporary
// file in the target's folder (creating the folder when missing; a temporary left by a
// save that was killed is replaced), flushed to disk, then renamed over the target, and
// the folder flushed too.
// Every write, the flush and the close are checked, so a full disk is reported. On
// failure the temporary file is removed and the previous file is left untouched.
std::optional<FileError> WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// The name of the temporary file a save of `target` writes first.
std::filesystem::path SaveTemporary(const std::filesystem::path& target);

// The lines joined with CR LF after each line.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace tv82
