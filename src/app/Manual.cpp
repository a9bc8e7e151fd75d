/*
 * Builds the manual's path as text only, without checking that the page exists.
 */
#include "app/Manual.h"

namespace tv82::manual {

std::filesystem::path FindManual(const std::filesystem::path& executableDir)
{
    // An empty folder counts as the current one; /opt/x/bin gives
    // /opt/x/share/tv82/manual/index.html.
    const std::filesystem::path folder = executableDir.empty() ? std::filesystem::path(".") : executableDir;
    return (folder / ".." / "share" / "tv82" / "manual" / "index.html").lexically_normal();
}

}  // namespace tv82::manual
