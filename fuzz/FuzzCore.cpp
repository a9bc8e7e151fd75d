/*
 * Builds the program core an input runs on, and the folder its files live in. The first FuzzCore
 * makes the folder; later ones in the process share it, so a file written for one input is still
 * there for the next. FreshCore reuses static storage for the core itself, and a failed check ends
 * in an abort.
 */
#include "FuzzCore.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdio>
#include <new>
#include <filesystem>

namespace tv82::fuzz {

namespace {

// The folder, made with the first use and removed with the process's statics.
class Scratch {
public:
    Scratch()
    {
        // mkdtemp writes the chosen name over the six X's, so pattern holds the real path
        // afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "tv82-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) Finding("cannot make a temporary folder");
        const std::filesystem::path root(pattern);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "results");
        std::filesystem::copy_file(std::filesystem::path(TV82_SOURCE_DIR) / "scripts/demo" / DemoCdnFile,
                                   root / "data" / DemoCdnFile);
        folder = pattern + "/";
    }
    ~Scratch()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::string folder;
};

}  // namespace

const std::string& ScratchFolder()
{
    static const Scratch scratch;
    return scratch.folder;
}

FuzzCore::FuzzCore()
{
    const std::string& scratch = ScratchFolder();
    core.storageLocations = {scratch + "TV82.INI", scratch + "docs/"};
    core.settings.resultspath = scratch + "results/";
    core.settings.userdatapath = scratch + "data/";
    core.settings.readFromFile = true;
    core.session.instrumentHandle = 7;
    core.link.instrumentPresent = true;
    op.defaultAnswer = false;
}

FreshCore::FreshCore(int place)
{
    // Two FreshCores alive at once need different places, or the second is built over the first.
    alignas(FuzzCore) static std::byte storage[Places][sizeof(FuzzCore)];
    if (place < 0 || place >= Places) Finding("no such place for a core");
    fuzz_ = new (storage[place]) FuzzCore;
}

FreshCore::~FreshCore()
{
    fuzz_->~FuzzCore();
}

std::string_view AsText(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

void Finding(const std::string& what)
{
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::fflush(stderr);
    // abort runs no static destructors, so the scratch folder stays on disk after a finding.
    std::abort();
}

}  // namespace tv82::fuzz
