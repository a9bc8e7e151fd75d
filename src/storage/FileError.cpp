/*
 * Builds a one-sentence message from the failed operation, the path and the problem.
 */
#include "storage/FileError.h"

namespace tv82 {

std::string FileError::text() const
{
    const char* verb = operation == Operation::Read ? "read" : "write";
    return std::string("Cannot ") + verb + " file \"" + path + "\": " + problem + ".";
}

}  // namespace tv82
