// Saves killed at random moments: for every kind of file the program writes, a child
// process saves two different contents in turn to the same file until it is killed
// (SIGKILL, as a crash or a power cut would stop it). After each kill the file must be
// whole: the content of the last save that finished, or of the one in progress.
//
// TV82_SAVE_KILLS sets the kills per kind (50 by default); scripts/interrupted-saves.sh
// runs 1000 and prints the figures.
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/CoreScopes.h"
#include "calibration/CdnLibrary.h"
#include "core/storage/FilesFixture.h"
#include "files/SetupFiles.h"
#include "service/DiagnosticsLog.h"
#include "storage/ResultsCsv.h"
#include "storage/SettingsFile.h"
#include "storage/TextFile.h"
#include "support/RecordingWindows.h"

namespace tv82::test {
namespace {

namespace fs = std::filesystem;

int KillsPerKind()
{
    const char* text = std::getenv("TV82_SAVE_KILLS");
    const int kills = text ? std::atoi(text) : 0;
    return kills > 0 ? kills : 50;
}

// One kind of file: where it is saved and how the program saves content A or B there.
struct SaveKind {
    std::string name;
    fs::path file;
    std::function<void(bool contentB)> save;
};

struct KillFigures {
    int kills = 0;
    int old = 0;    // the last finished save's content
    int fresh = 0;  // the content of the save the kill interrupted
    int torn = 0;
    int temporaryLeft = 0;
    long savesFinished = 0;
};

// What the child tells the parent through memory both share: that it has begun saving
// (so the kill lands among the saves, not in the child's start), and how many finished.
struct ChildProgress {
    std::atomic<bool> started{false};
    std::atomic<long> finished{0};
};

class SharedProgress {
public:
    SharedProgress()
        : progress_(static_cast<ChildProgress*>(::mmap(nullptr, sizeof(ChildProgress), PROT_READ | PROT_WRITE,
                                                       MAP_SHARED | MAP_ANONYMOUS, -1, 0)))
    {
        if (progress_ == MAP_FAILED) std::abort();
        new (progress_) ChildProgress;
    }
    ~SharedProgress() { ::munmap(progress_, sizeof(ChildProgress)); }
    SharedProgress(const SharedProgress&) = delete;
    SharedProgress& operator=(const SharedProgress&) = delete;
    ChildProgress* operator->() const { return progress_; }

private:
    ChildProgress* progress_;
};

std::set<std::string> FolderEntries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Save n (from 1) writes B when n is odd, A when even; save 0 is the parent's A.
const std::string& ContentOfSave(long n, const std::string& a, const std::string& b)
{
    return n % 2 == 1 ? b : a;
}

KillFigures KillSavesOf(const SaveKind& kind, int kills, std::mt19937& random)
{
    kind.save(false);
    const std::string a = TempFolder::read(kind.file);
    kind.save(true);
    const std::string b = TempFolder::read(kind.file);
    EXPECT_TRUE(a != b) << kind.name << ": contents A and B must differ";

    // The delays reach over a few whole saves, so kills land in every step of one.
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) kind.save(i % 2 == 1);
    const auto saveMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
            .count() /
        4;
    std::uniform_int_distribution<long> delayMicros(0, 3 * saveMicros + 50);

    const fs::path folder = kind.file.parent_path();
    const std::string target = kind.file.filename();
    const std::string temporary = SaveTemporary(kind.file).filename();
    SharedProgress child;
    KillFigures figures;
    for (int kill = 0; kill < kills; ++kill) {
        kind.save(false);
        child->started = false;
        child->finished = 0;
        const pid_t pid = ::fork();
        if (pid < 0) {
            ADD_FAILURE() << "fork failed";
            break;
        }
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            child->started = true;
            for (long n = 1;; ++n) {
                kind.save(n % 2 == 1);
                child->finished = n;
            }
        }
        int status = 0;
        bool ended = false;
        while (!child->started && !(ended = ::waitpid(pid, &status, WNOHANG) == pid)) ::sched_yield();
        const long delay = delayMicros(random);
        const timespec pause{delay / 1'000'000, (delay % 1'000'000) * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(pid, SIGKILL);
        if (!ended) ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            ADD_FAILURE() << kind.name << ": the saving child ended by itself";
            break;
        }

        const long n = child->finished;
        const std::string now = TempFolder::read(kind.file);
        ++figures.kills;
        figures.savesFinished += n;
        if (now == ContentOfSave(n, a, b))
            ++figures.old;
        else if (now == ContentOfSave(n + 1, a, b))
            ++figures.fresh;
        else
            ++figures.torn;

        std::set<std::string> entries = FolderEntries(folder);
        if (entries.erase(temporary) == 1) ++figures.temporaryLeft;
        EXPECT_EQ(entries, std::set<std::string>{target})
            << kind.name << ": only the file itself may be left";
    }

    // A temporary left by the last kill is replaced by the next save and ends as the file.
    kind.save(true);
    EXPECT_EQ(TempFolder::read(kind.file), b) << kind.name;
    EXPECT_EQ(FolderEntries(folder), std::set<std::string>{target}) << kind.name;
    return figures;
}

class InterruptedSave : public FilesFixture {
protected:
    InterruptedSave()
    {
        for (int n = 1; n <= ResultCapacity; ++n) {
            ResultRecord& record = core.SweepResults[n];
            record.frequencyMHz = 0.15f * static_cast<float>(n);
            record.recordedLevelVolts = 10.0f + 0.001f * static_cast<float>(n);
            record.eutFault = static_cast<uint16_t>(n % 7 == 0);
            record.channelMax = {1.5f, 2.5f, 3.5f, 4.5f};
            record.channelMin = {0.5f, 1.0f, 1.5f, 2.0f};
        }
        for (int n = 1; n <= PreScanCapacity; ++n) {
            fullPreScan[n] = {0.15f * static_cast<float>(n), static_cast<uint16_t>(900 + n)};
            if (n <= 3) shortPreScan[n] = fullPreScan[n];
        }
        fullPreScan.preScanCount = PreScanCapacity;
        shortPreScan.preScanCount = 3;
    }

    fs::path fileIn(const std::string& folder, const std::string& name) const
    {
        fs::create_directories(temp.path() / folder);
        return temp.path() / folder / name;
    }

    // Content A is the large file (a full table), B a short one, so a save cut short
    // shows in the length too.
    std::vector<SaveKind> kinds()
    {
        std::vector<SaveKind> all;
        const fs::path results = fileIn("results", "SWEEP.RF");
        all.push_back({"results file", results, [this, results](bool b) {
                           core.currentPoint = b ? 3 : ResultCapacity;
                           ASSERT_FALSE(SaveResultsFile(core, results));
                       }});
        const fs::path setupFile = fileIn("setup", "SETUP.STP");
        all.push_back({"setup file", setupFile, [this, setupFile](bool b) {
                           core.setup.cdnname =
                               b ? "CDN M2" : "CDN M3 with a much longer name for the setup file";
                           ASSERT_TRUE(WriteSetupFile(core, setupFile));
                       }});
        const fs::path preScanFile = fileIn("prescan", "SWEEP.PSC");
        all.push_back({"pre-scan file", preScanFile, [this, preScanFile](bool b) {
                           core.preScan = b ? shortPreScan : fullPreScan;
                           ASSERT_FALSE(SavePreScanFile(core, preScanFile));
                       }});
        core.storageLocations.settingsFile = fileIn("settings", "TV82.INI");
        all.push_back({"settings file", core.storageLocations.settingsFile, [this](bool b) {
                           core.ansettings[0].name = b ? "Supply" : "Supply current of the EUT, channel A";
                           core.settings.serialnumber = b ? "1" : "TALV-8-2 0042 with a long serial text";
                           ASSERT_TRUE(SaveSettings(SettingsScopeOf(core)));
                       }});
        const fs::path csv = fileIn("csv", "SWEEP.csv");
        all.push_back({"CSV export", csv, [this, csv](bool b) {
                           ASSERT_FALSE(WriteResultsCsv(csv, core.ansettings, core.SweepResults,
                                                        b ? 3 : ResultCapacity));
                       }});
        const std::string cdnA = temp.write("cdn-sources/A.txt", CdnDataText(100)).string();
        const std::string cdnB = temp.write("cdn-sources/B.txt", CdnDataText(3)).string();
        const fs::path cdn = fileIn("userdata", "E8201-0042.txt");
        all.push_back({"CDN data file", cdn, [this, cdn, cdnA, cdnB](bool b) {
                           op.clear();
                           ASSERT_TRUE(CopyCdnFile(b ? cdnB : cdnA, cdn.string(), op));
                       }});
        const fs::path list = fileIn("diagnostics", "traffic.txt");
        all.push_back({"diagnostics list", list, [this, list](bool b) {
                           core.diagnosticsList.clear();
                           for (int n = 0; n < (b ? 5 : 5000); ++n)
                               core.diagnosticsList.add(n % 3 == 0 ? "Tx 01,03,22,00,04" : RxLine);
                           chooser.answers.push_back(list.string());
                           chooser.requests.clear();
                           op.clear();
                           log.SaveListClick();
                           ASSERT_TRUE(op.shown.empty()) << op.shown.front().text;
                       }});
        return all;
    }

    static std::string CdnDataText(int rows)
    {
        std::string text = "Enhanced CDN data\r\nName,CDN E8201\r\nSerial,0042\r\nA\r\nB\r\nC\r\nD\r\n";
        for (int n = 1; n <= rows; ++n) text += std::to_string(0.15 * n) + ",1.0,2.0,3.0,4.0\r\n";
        return text;
    }

    PreScanTable fullPreScan;
    PreScanTable shortPreScan;
    const std::string RxLine = "Rx " + std::string(32 * 3, '5');
    RecordingWindows windows;
    DiagnosticsLog log{core.diagnosticsList, core.link,        core.run, core.settings, core.session,
                       core.surface,         core.operatorBox, windows,  chooser};
};

TEST_F(InterruptedSave, EveryKindOfFileIsOldOrNewAndWholeAfterAKill)
{
    const int kills = KillsPerKind();
    std::mt19937 random(20250303);
    std::printf("%-18s %6s %6s %6s %6s %10s %10s\n", "kind", "kills", "old", "new", "torn", "temp left",
                "saves done");
    for (const SaveKind& kind : kinds()) {
        const KillFigures figures = KillSavesOf(kind, kills, random);
        std::printf("%-18s %6d %6d %6d %6d %10d %10ld\n", kind.name.c_str(), figures.kills, figures.old,
                    figures.fresh, figures.torn, figures.temporaryLeft, figures.savesFinished);
        EXPECT_EQ(figures.kills, kills) << kind.name;
        EXPECT_EQ(figures.torn, 0) << kind.name;
    }
}

}  // namespace
}  // namespace tv82::test
