/*
 * Derives what an ArchivedRun does not store as fields: its verdict, its listing and the verdict's
 * wording. The verdict is read from the row texts at each call, so ListingOf reflects the rows as
 * they are then.
 */
#include "archive/ArchivedRun.h"

#include <algorithm>

#include "storage/ResultsFile.h"

namespace tv82::archive {

bool ArchivedRun::eutFault() const
{
    return std::any_of(rows.begin(), rows.end(), [](const ArchivedRow& row) {
        try {
            return ResultsFieldValue(row.text, 3) != 0;
        } catch (const std::exception&) {
            // An unreadable row counts as no fault, and the search goes on to the rows after it.
            return false;
        }
    });
}

const ArchivedFile* ArchivedRun::file(const std::string& role) const
{
    for (const ArchivedFile& f : files)
        if (f.role == role) return &f;
    return nullptr;
}

ArchiveListing ListingOf(const ArchivedRun& run)
{
    ArchiveListing listing;
    listing.id = run.id;
    listing.station = run.station;
    listing.sequence = run.sequence;
    listing.kind = run.kind;
    listing.started = run.started;
    listing.ended = run.ended;
    listing.title = run.title;
    listing.procedureName = run.procedureName;
    listing.mode = run.mode;
    listing.levels = run.levels;
    listing.points = run.points();
    listing.eutFault = run.eutFault();
    listing.endReasonText = run.endReasonText;
    listing.operatorName = run.operatorName;
    return listing;
}

std::string VerdictText(bool eutFault, int points)
{
    // Tested first, so that a run without rows, such as an imported pre-scan, is not called a
    // pass.
    if (points == 0) return "no points";
    return eutFault ? "EUT fault" : "pass";
}

}  // namespace tv82::archive
