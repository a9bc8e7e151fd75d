/*
 * Writes a run's figures as indented JSON text, built up in a single string. Each top-level member
 * goes through one local helper, which sets the name, the value and the comma. Times pass through
 * IsoLocalTime and then, like other text, through JsonString, whereas numbers, null and arrays are
 * put in as they are.
 */
#include "cli/RunSummary.h"

#include <cstdio>

#include "app/Core.h"
#include "cli/JsonText.h"
#include "records/RunRecords.h"

namespace tv82::cli {

std::string IsoLocalTime(const LocalDateTime& time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second);
    return text;
}

std::string RunSummaryJson(const RunSummary& summary)
{
    std::string json = "{\n";
    // The value must already be JSON, because only the name is quoted here. Just the final member
    // passes `last`, since JSON allows no comma before the closing brace.
    const auto key = [&json](const char* name, const std::string& value, bool last = false) {
        json += "  \"" + std::string(name) + "\": " + value + (last ? "\n" : ",\n");
    };
    key("program", JsonString("tv82"));
    key("version", JsonString(SoftwareVersion));
    key("setupFile", JsonString(summary.setupFile));
    key("preScanFile", summary.preScanFile.empty() ? "null" : JsonString(summary.preScanFile));
    key("startTime", JsonString(IsoLocalTime(summary.startTime)));
    key("endTime", JsonString(IsoLocalTime(summary.endTime)));
    key("endReason", summary.endReason ? "{\"code\": " + std::to_string(*summary.endReason) +
                                             ", \"text\": " + JsonString(summary.endReasonText) + "}"
                                       : "null");
    key("preScanEntries", std::to_string(summary.preScanEntries));
    key("points", std::to_string(summary.points));

    std::string faults = "[";
    for (size_t i = 0; i < summary.eutFaults.size(); ++i) {
        const EutFaultPoint& fault = summary.eutFaults[i];
        // The comma goes before each element but the first, so no element has to know whether
        // another follows; an empty list stays "[]" on one line.
        faults += (i == 0 ? "\n    " : ",\n    ");
        faults += "{\"point\": " + std::to_string(fault.point) +
                  ", \"frequencyMHz\": " + JsonNumber(fault.frequencyMHz) + "}";
    }
    key("eutFaults", faults + (summary.eutFaults.empty() ? "]" : "\n  ]"));

    std::string files = "[";
    for (size_t i = 0; i < summary.filesWritten.size(); ++i)
        files += (i == 0 ? "" : ", ") + JsonString(summary.filesWritten[i]);
    key("filesWritten", files + "]");
    key("exitStatus", std::to_string(summary.exitStatus), true);
    return json + "}\n";
}

}  // namespace tv82::cli
