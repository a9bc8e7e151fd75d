/*
 * Checks runs already in memory and returns what is wrong as lines of text, not as exceptions.
 * VerifyRuns has RunProblems judge each run on its own, then compares the run with the last one
 * seen of its station, and in the end looks up the recorded chain heads among the runs. The chain
 * steps use the stored columns, so they also cover a run whose content cannot be parsed. They need
 * each station's runs in ascending sequence.
 */
#include "archive/ArchiveVerify.h"

#include <map>

#include "archive/RunContent.h"
#include "archive/Sha256.h"

namespace tv82::archive {

namespace {

std::string RunName(const StoredRun& run)
{
    return "run " + std::to_string(run.listing.id) + " (station " + run.listing.station + ", number " +
           std::to_string(run.listing.sequence) + ")";
}

// The searchable columns that do not say what the content says.
std::string ChangedColumns(const ArchiveListing& stored, const ArchiveListing& fromContent)
{
    // Names collect in the order of the checks: a run whose title and mode differ gives "title,
    // mode". An empty text means agreement to RunProblems. A column added to ArchiveListing needs
    // its own check here, or a change to it goes unreported.
    std::string changed;
    auto check = [&changed](bool same, const char* name) {
        if (same) return;
        if (!changed.empty()) changed += ", ";
        changed += name;
    };
    check(stored.station == fromContent.station, "station");
    check(stored.sequence == fromContent.sequence, "number");
    check(stored.kind == fromContent.kind, "kind");
    check(stored.started == fromContent.started, "start");
    check(stored.ended == fromContent.ended, "end");
    check(stored.title == fromContent.title, "title");
    check(stored.procedureName == fromContent.procedureName, "procedure");
    check(stored.mode == fromContent.mode, "mode");
    check(stored.levels == fromContent.levels, "levels");
    check(stored.points == fromContent.points, "points");
    check(stored.eutFault == fromContent.eutFault, "verdict");
    check(stored.endReasonText == fromContent.endReasonText, "end reason");
    check(stored.operatorName == fromContent.operatorName, "operator");
    return changed;
}

}  // namespace

std::vector<std::string> RunProblems(const StoredRun& run)
{
    std::vector<std::string> problems;
    const std::string name = RunName(run);
    // A mismatch does not end the checks: altered content may still parse, and the comparisons
    // below then show what it disagrees with.
    if (Sha256Hex(run.content) != run.contentHash)
        problems.push_back(name + " was altered: its content does not match its hash");
    ArchivedRun parsed;
    try {
        parsed = ParseContent(run.content);
    } catch (const std::exception& error) {
        // Without parsed content there is nothing to compare columns or files with, so the list
        // ends here, keeping a hash mismatch found above.
        problems.push_back(name + " cannot be read: " + error.what());
        return problems;
    }
    ArchiveListing fromContent = ListingOf(parsed);
    fromContent.id = run.listing.id;
    if (std::string changed = ChangedColumns(run.listing, fromContent); !changed.empty())
        problems.push_back(name + " was altered: its " + changed + " in the table differ from its content");
    // VerifyRuns follows the chain by the stored previousHash, so this ties that column to the
    // content.
    if (parsed.previousHash != run.previousHash)
        problems.push_back(name + " was altered: the hash of the run before it differs from its content");
    for (const ArchivedFile& expected : parsed.files) {
        const StoredRun::File* held = nullptr;
        // Files pair up by role, and the hash compared is the one the StoredRun carries.
        for (const StoredRun::File& file : run.files)
            if (file.role == expected.role) held = &file;
        if (held == nullptr)
            problems.push_back(name + ": its " + expected.role + " file " + expected.name + " was removed");
        else if (held->sha256 != expected.sha256)
            problems.push_back(name + ": its " + expected.role + " file " + expected.name + " was altered");
    }
    // The loop above has accounted for each file the content names, so only a surplus is left to
    // find: two named and three held ends here.
    if (run.files.size() > parsed.files.size())
        problems.push_back(name + " was altered: it holds files its content does not name");
    return problems;
}

VerifyReport VerifyRuns(const std::vector<StoredRun>& runs, const std::vector<ChainHead>& heads,
                        const std::string& archive)
{
    VerifyReport report;
    report.runs = static_cast<int>(runs.size());
    std::map<std::string, const StoredRun*> lastOfStation;
    for (const StoredRun& run : runs) {
        for (std::string& problem : RunProblems(run)) report.problems.push_back(std::move(problem));
        // For a station not met before, `first` is true and the entry holds null until the end of
        // this pass; both uses of it below test `first` before following the pointer.
        auto [last, first] = lastOfStation.try_emplace(run.listing.station, nullptr);
        const int64_t expected = first ? 1 : last->second->listing.sequence + 1;
        const std::string expectedHash = first ? std::string() : last->second->contentHash;
        // With number 3 seen last and 6 now, expected is 4 and missing is 2, giving "runs number 4
        // to 5 were removed". The hash is not compared across a gap, because the run it names is
        // not the one seen last.
        if (run.listing.sequence > expected) {
            const int64_t missing = run.listing.sequence - expected;
            report.problems.push_back(
                "station " + run.listing.station + ": " +
                (missing == 1 ? "run number " + std::to_string(expected) + " was removed"
                              : "runs number " + std::to_string(expected) + " to " +
                                    std::to_string(run.listing.sequence - 1) + " were removed") +
                " (before run " + std::to_string(run.listing.id) + ")");
        } else if (run.listing.sequence < expected) {
            report.problems.push_back(RunName(run) + " repeats a number of its station");
        } else if (run.previousHash != expectedHash) {
            report.problems.push_back(RunName(run) +
                                      ": the run before it is not the one it was chained to (altered or replaced)");
        }
        // Moves on even after a problem, so one gap is reported once and not again at each later
        // run.
        last->second = &run;
    }
    report.stations = static_cast<int>(lastOfStation.size());
    for (const ChainHead& head : heads) {
        if (head.archive != archive) continue;
        const StoredRun* held = nullptr;
        for (const StoredRun& run : runs)
            if (run.listing.station == head.station && run.listing.sequence == head.sequence) held = &run;
        // Only the head's own number is looked up: with a head at 7, an archive ending at 5 is
        // reported, while runs 8 and 9 beside an unchanged 7 are no problem.
        if (held == nullptr)
            report.problems.push_back("station " + head.station + ": run number " + std::to_string(head.sequence) +
                                      ", the newest this station added, was removed (and any after it)");
        else if (held->contentHash != head.contentHash)
            report.problems.push_back(RunName(*held) + " is not the run this station added under its number");
    }
    return report;
}

}  // namespace tv82::archive
