// The program's command line: the window, "run", "set-engineering-password", --help and
// --version. Everything but
// the window is decided here, before any toolkit is started, so that help, version and
// the runner work on a machine without a display, and the window is not tried where
// the toolkit would abort for want of one.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ArchiveCommand.h"
#include "cli/GraphWriter.h"
#include "reports/ReportDocument.h"
#include "storage/StorageLocations.h"

namespace tv82::cli {

// True when the window can be shown: a Wayland or X display is named, or
// QT_QPA_PLATFORM names (among its fallbacks) a platform that needs neither, such as
// offscreen or minimal.
bool DisplayAvailable(const EnvironmentLookup& environment);

std::string ProgramUsage();
std::string ProgramVersion();

// The arguments after the program name; `runWindow` starts the desktop program and
// returns its exit status, `writeGraph` draws the runner's "--graph" and
// `renderReport` its "--report"; `openArchive` opens the results archive for "archive"
// and for the runner's run. Returns the process's exit status.
int ProgramMain(const std::vector<std::string>& arguments, const EnvironmentLookup& environment,
                std::ostream& out, std::ostream& err, const std::function<int()>& runWindow,
                GraphWriter writeGraph = {}, ReportPdfRenderer renderReport = {}, ArchiveOpener openArchive = {});

}  // namespace tv82::cli
