// What the program keeps about results files besides the results themselves: the
// display title, the procedure name, the note lines and the file last saved to.
#pragma once

#include <array>
#include <string>

namespace tv82 {

inline constexpr int ResultNoteLines = 10;
using ResultNotes = std::array<std::string, ResultNoteLines>;

struct ResultsFileState {
    std::string title;
    std::string procedurename;
    ResultNotes resultnotes;
    std::string resultsfilename;
    std::string prescanfilename;
};

}  // namespace tv82
