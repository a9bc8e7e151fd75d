#include "cli/HookedPump.h"

namespace tv82::cli {

void HookedPump::runHook()
{
    if (inside_ || !onEvents) return;
    inside_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inside_};
    onEvents();
}

void HookedPump::processEvents()
{
    runHook();
    inner_.processEvents();
}

void HookedPump::waitUntil(int64_t deadlineNs, bool pumpMessages)
{
    if (pumpMessages) runHook();
    inner_.waitUntil(deadlineNs, pumpMessages);
}

}  // namespace tv82::cli
