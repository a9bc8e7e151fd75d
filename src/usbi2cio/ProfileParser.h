// Reads a simulation profile: plain text, one "key = value" per line, "#" starts a comment.
// Each bad line is reported ("line N: why") and skipped; the rest still applies, on top
// of the default profile. The keys are listed in ProfileParser.cpp and in the README.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "usbi2cio/SimProfile.h"

namespace usbi2cio {

SimProfile ParseProfile(std::string_view text, std::vector<std::string>& errors);

// A file that cannot be read gives the default profile and one error naming it.
SimProfile LoadProfile(const std::string& path, std::vector<std::string>& errors);

}  // namespace usbi2cio
