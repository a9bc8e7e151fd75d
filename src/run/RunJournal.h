// What a run's recovery journal begins with: the lines of the file its records will
// make, as the file would be written at the run's start, and the start time.
#pragma once

#include <string>
#include <vector>

namespace tv82 {

class Core;

// When the run starts, as the clock label shows a time.
std::string RunStartText(const Core& core);
// A test's: the results file's lines before its rows, dated with the run's start.
std::vector<std::string> RunJournalHeader(const Core& core, const std::string& started);
// A pre-scan's: the setup block, with the test mode the values will belong to.
std::vector<std::string> PreScanJournalHeader(const Core& core);

}  // namespace tv82
