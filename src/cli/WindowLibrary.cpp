/*
 * Finds the shared library, loads it and checks its table of functions, once per process.
 * LoadWindowLibrary runs Load through a function-local static, so a failure is kept too: a later
 * call returns the same null and the same problem text without another attempt.
 * LoadedWindowLibrary only reads the pointer that LoadWindowLibrary leaves behind.
 */
#include "cli/WindowLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "link/AdapterLibrary.h"

namespace tv82::cli {

namespace {

std::string ExecutableFolder()
{
    // The link names the running executable whatever the working directory is; if it cannot be
    // read, the search starts from the current folder.
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : executable.parent_path().string();
}

struct Loaded {
    const WindowEntries* entries = nullptr;
    std::string problem;
};

Loaded Load()
{
    const std::string path = FindWindowLibrary(ExecutableFolder());
    // Bound at once: a library that does not fit the program is refused here, not halfway through.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // Read once into a variable, because dlerror clears its message when it is read.
        const char* reason = dlerror();
        // The loader's reason names the file.
        return {nullptr, std::string("cannot load the window library: ") +
                             (reason != nullptr ? reason : path + ": unknown error")};
    }
    // The handle is kept for the life of the process: the toolkit cannot be unloaded.
    auto* entriesOf = reinterpret_cast<WindowEntriesFunction>(dlsym(handle, WindowEntriesSymbol));
    const WindowEntries* entries = entriesOf != nullptr ? entriesOf() : nullptr;
    // Every entry is checked here, so callers may call through the table without testing each
    // pointer.
    if (entries == nullptr || entries->runWindow == nullptr || entries->writeGraph == nullptr ||
        entries->renderReport == nullptr || entries->endDrawing == nullptr ||
        entries->openArchive == nullptr)
        return {nullptr, "the window library " + path + " is not this program's"};
    return {entries, {}};
}

}  // namespace

std::string FindWindowLibrary(const std::string& executableDir)
{
    const std::filesystem::path folder = executableDir.empty() ? std::string(".") : executableDir;
    const std::filesystem::path beside = folder / WindowLibraryFileName;
    const std::filesystem::path installed = (folder / InstalledLibraryFolder() / WindowLibraryFileName).lexically_normal();
    std::error_code ec;
    if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec)) return installed.string();
    return beside.string();
}

namespace {
// Null before the first LoadWindowLibrary and also after one that failed.
const WindowEntries* loadedEntries = nullptr;
}

const WindowEntries* LoadWindowLibrary(std::string& problem)
{
    static const Loaded loaded = Load();
    problem = loaded.problem;
    loadedEntries = loaded.entries;
    return loaded.entries;
}

const WindowEntries* LoadedWindowLibrary()
{
    return loadedEntries;
}

}  // namespace tv82::cli
