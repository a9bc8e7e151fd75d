// "tv82 run ...": the headless runner as a process, on the real clock and the adapter
// library, writing to standard output and standard error.
#pragma once

#include <string>
#include <vector>

namespace tv82::cli {

// The arguments after "run"; returns the process's exit status.
int RunCommand(const std::vector<std::string>& arguments);

}  // namespace tv82::cli
