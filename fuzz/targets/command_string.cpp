// The command-string parser, as the engineering window's typed frames reach it: any text
// either converts to at most 64 bytes that convert back to the same bytes, or is refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCore.h"
#include "link/CommandText.h"
#include "link/Protocol.h"

using namespace tv82;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CommandBytes converted = CommandStringToBytes(fuzz::AsText(data, size));
    if (!converted.ok()) {
        if (!converted.bytes.empty()) fuzz::Finding("a refused command kept bytes");
        return 0;
    }
    if (converted.bytes.size() > protocol::WriteAreaBytes) fuzz::Finding("more than 64 bytes taken");
    const std::string text = BytesToCommandString(converted.bytes);
    const CommandBytes again = CommandStringToBytes(text);
    if (!again.ok() || again.bytes != converted.bytes) fuzz::Finding("\"" + text + "\" does not convert back");
    return 0;
}
