// The recovery journal reader: whatever it recovers from any bytes, written out again as
// a journal, recovers to the same journal and the same file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCore.h"
#include "storage/JournalFile.h"

using namespace tv82;

namespace {

std::string Rewritten(const RecoveredRun& run)
{
    std::string text = JournalHeader(run.kind, run.started, run.header);
    for (int i = 1; i <= run.highest; ++i)
        text += run.kind == JournalKind::Results ? JournalPointLine(i, (*run.results)[i])
                                                 : JournalEntryLine(i, (*run.preScan)[i]);
    if (run.endReason) text += JournalEndLine(*run.endReason);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const JournalRead first = ReadJournal(fuzz::AsText(data, size));
    if (!first.run) return 0;
    if (RecoveredCount(*first.run) > first.run->highest) fuzz::Finding("more points recovered than journaled");
    RecoveredSummary(*first.run);
    const std::string text = Rewritten(*first.run);
    const JournalRead second = ReadJournal(text);
    if (!second.run) fuzz::Finding("a journal the program wrote does not read back: " + second.problem);
    if (second.run->cutShort || second.run->damagedLines != 0)
        fuzz::Finding("a journal the program wrote reads back damaged");
    if (Rewritten(*second.run) != text) fuzz::Finding("a journal does not read back the same");
    // Line breaks inside a header line are written as blanks; anything else comes back as it was.
    bool breaks = first.run->started.find('\r') != std::string::npos;
    for (const std::string& line : first.run->header) breaks = breaks || line.find('\r') != std::string::npos;
    if (!breaks && RecoveredFileLines(*second.run) != RecoveredFileLines(*first.run))
        fuzz::Finding("a rewritten journal recovers another file");
    return 0;
}
