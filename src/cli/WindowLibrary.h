// The window, the results archive's SQL store and everything the program draws with Qt live in a library of the
// program's own (libtv82window.so), loaded only when the window opens or a run draws its
// graph or its report: "tv82 run" otherwise maps no toolkit, and nothing but the C and
// C++ libraries is set up before its first instruction. The library takes the core from
// the program that loads it, so there is one core in the process.
#pragma once

#include <memory>
#include <string>

#include "archive/ArchiveConnection.h"
#include "archive/ArchiveStore.h"
#include "display/GraphPicture.h"
#include "reports/ReportDocument.h"

namespace tv82::cli {

// What the library offers: the function its one exported symbol returns hands them out.
struct WindowEntries {
    // The desktop program; its exit status.
    int (*runWindow)(int argc, char** argv);
    // The runner's "--graph": empty text when written, else why not.
    std::string (*writeGraph)(const GraphInputs& graph, const std::string& file);
    // The runner's "--report": the PDF's bytes, empty when it could not be drawn.
    std::string (*renderReport)(const ReportDocument& document);
    // Takes down what drawing the graph or the report brought up; the program calls it
    // before it returns from main, while the toolkit's own state is all still there.
    void (*endDrawing)();
    // The results archive's store on Qt SQL; throws ArchiveError saying why it cannot be opened.
    std::unique_ptr<archive::ArchiveStore> (*openArchive)(const archive::ArchiveConnection& connection);
};

inline constexpr const char* WindowLibraryFileName = "libtv82window.so";
inline constexpr const char* WindowEntriesSymbol = "tv82_window_entries";
using WindowEntriesFunction = const WindowEntries* (*)();

// The library beside the executable (as built), else the installed package's in its
// private folder; when neither exists, the one beside the executable (so a problem
// names that file).
std::string FindWindowLibrary(const std::string& executableDir);

// Loads the library the first time it is asked for and keeps it; every later call gives
// the same answer. Null when it cannot be loaded, and then `problem` says why, with the path.
const WindowEntries* LoadWindowLibrary(std::string& problem);
// The library if it has been loaded, without loading it.
const WindowEntries* LoadedWindowLibrary();

}  // namespace tv82::cli
