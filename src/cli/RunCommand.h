// "tv82 run ...": the headless runner as a process, on the real clock and the adapter
// library, writing to standard output and standard error.
#pragma once

#include <string>
#include <vector>

#include "cli/ArchiveCommand.h"
#include "cli/GraphWriter.h"
#include "reports/ReportDocument.h"

namespace tv82::cli {

// The arguments after "run"; returns the process's exit status. `writeGraph` draws
// the results graph for "--graph" and `renderReport` the PDF of "--report" (the
// program's drawing, handed in from outside the core); `openArchive` opens the results
// archive the run is archived to.
int RunCommand(const std::vector<std::string>& arguments, GraphWriter writeGraph = {},
               ReportPdfRenderer renderReport = {}, ArchiveOpener openArchive = {});

}  // namespace tv82::cli
