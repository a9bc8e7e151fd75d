// The runner's summary: the texts of the ends, and JSON that stays valid whatever
// bytes a file name or a text holds.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "cli/JsonText.h"
#include "cli/RunSummary.h"

namespace tv82::cli {
namespace {

TEST(RunSummary, StringsAreEscapedAndAlwaysUtf8)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain.RF", "\"plain.RF\""},
        {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
        {"line\r\nend\ttab\x01\x7f", "\"line\\u000d\\u000aend\\u0009tab\\u0001\\u007f\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},                // UTF-8 passes as it is
        {"5 \xb5s", "\"5 \xc2\xb5s\""},                    // a Latin-1 byte becomes its character
        {"\xc3", "\"\xc3\x83\""},                          // a cut sequence: Latin-1 as well
        {"\xc0\x80", "\"\xc3\x80\xc2\x80\""},              // an overlong form is no UTF-8
        {"\xed\xa0\x80", "\"\xc3\xad\xc2\xa0\xc2\x80\""},  // nor is a surrogate
        {"\xf0\x9f\x93\x88", "\"\xf0\x9f\x93\x88\""},      // four bytes
    };
    for (const auto& [bytes, json] : cases) EXPECT_EQ(JsonString(bytes), json) << json;
}

TEST(RunSummary, NumbersReadBackExactly)
{
    EXPECT_EQ(JsonNumber(11.0f), "11");
    EXPECT_EQ(JsonNumber(0.15f), "0.15");
    EXPECT_EQ(JsonNumber(79.2f), "79.2");
    EXPECT_EQ(JsonNumber(std::numeric_limits<float>::infinity()), "null");
}

TEST(RunSummary, EndTextsAreTheTextsTheWindowShows)
{
    const std::vector<std::pair<uint32_t, std::string>> cases{
        {0, "The Run has Ended. "},
        {1, "The Run has been Stopped by User. "},
        {2, "PA STATUS ERROR. Run Stopped. "},
        {4, "Unfortunately, the Run has Ended on EUT Failure."},
        {6, "The Pre-Scan has Ended on Failure to Reach Setpoint."},
        {7, "The Run has Ended. (Maximum Results Allowed)."},
        {8, "The Run has Ended. (Invalid Conditions)."},
        {10, "The Pre-Scan has Ended"},
        {19, "as the panel says"},
        {20, "as the panel says"},
    };
    for (const auto& [reason, text] : cases)
        EXPECT_EQ(EndReasonText(reason, "as the panel says"), text) << reason;
    EXPECT_EQ(IsoLocalTime({2014, 12, 1, 9, 7, 0}), "2014-12-01T09:07:00");
}

}  // namespace
}  // namespace tv82::cli
