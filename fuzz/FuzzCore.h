// What every fuzz target stands on: a core on the test doubles of its ports (scripted
// adapter, fake clock and pump, a scripted operator that answers "No", the in-memory
// surface), with its working folders in a temporary folder of the process's own that
// holds the demo CDN data file. A fresh one for every input keeps the targets
// deterministic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Core.h"
#include "support/FakeClock.h"
#include "support/FakePump.h"
#include "support/ScriptedAdapter.h"
#include "support/ScriptedOperator.h"

namespace tv82::fuzz {

// The process's temporary folder, ending with "/"; removed when the process ends.
const std::string& ScratchFolder();

// The installed CDN data file the scratch folder's user data holds.
inline constexpr const char* DemoCdnFile = "E8201-0042.txt";

struct FuzzCore {
    FuzzCore();

    test::FakeClock clock;
    test::FakePump pump{clock};
    test::ScriptedOperator op;
    Surface surface;
    test::ScriptedAdapter adapter;
    Core core{adapter, clock, pump, op, surface};
};

// A FuzzCore made afresh for one input in one of two fixed places: a new one on the
// stack or the heap for every input would cost more than the input's own run.
class FreshCore {
public:
    static constexpr int Places = 2;
    explicit FreshCore(int place);
    ~FreshCore();
    FreshCore(const FreshCore&) = delete;
    FreshCore& operator=(const FreshCore&) = delete;

    FuzzCore* operator->() const { return fuzz_; }
    FuzzCore& operator*() const { return *fuzz_; }

private:
    FuzzCore* fuzz_;
};

std::string_view AsText(const uint8_t* data, size_t size);

// Stops the process with the message: a property the target checks does not hold.
[[noreturn]] void Finding(const std::string& what);

}  // namespace tv82::fuzz
