// Why a file could not be read or written, in a form the caller can show as it is.
#pragma once

#include <string>

namespace tv82 {

struct FileError {
    enum class Operation { Read, Write };

    Operation operation = Operation::Read;
    std::string path;
    std::string problem;  // e.g. "Permission denied", "line 12 is longer than 255 characters"

    // "Cannot read file "PATH": PROBLEM." (or "write").
    std::string text() const;
};

}  // namespace tv82
