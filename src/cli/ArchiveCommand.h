// "tv82 archive ...": the results archive from the command line: list, show, export,
// verify, import and sync. Needs no display and no instrument.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "archive/ArchiveConnection.h"
#include "archive/ArchiveStore.h"
#include "storage/StorageLocations.h"

namespace tv82::cli {

// Opens the store a connection names (the Qt SQL store, handed in from outside the core).
using ArchiveOpener =
    std::function<std::unique_ptr<archive::ArchiveStore>(const archive::ArchiveConnection& connection)>;

namespace archivestatus {
inline constexpr int Done = 0;
inline constexpr int NotVerified = 1;  // verify found a problem, or a file is not in the archive as it is
inline constexpr int BadInput = 2;     // bad arguments; a file that cannot be read or written
inline constexpr int Unreachable = 3;  // the archive cannot be opened, read or written
}  // namespace archivestatus

std::string ArchiveUsage();

// The arguments after "archive"; returns the process's exit status.
int ArchiveCommand(const std::vector<std::string>& arguments, const ArchiveOpener& open,
                   const EnvironmentLookup& environment, std::ostream& out, std::ostream& err);

}  // namespace tv82::cli
