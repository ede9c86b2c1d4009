// The user's files (inputs.txt, crops/custom) copied from the folder where earlier versions kept them: every
// start copies what the user's folder lacks until the copy has finished, never over a file, each file whole;
// once it has finished, nothing comes back. And the folder's own check: why it cannot keep the user's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "TempFolder.h"
#include "faults/InjectedFault.h"
#include "model/UserFiles.h"

using korvel::testing::TempFolder;
namespace fs = std::filesystem;
namespace UserFiles = korvel::UserFiles;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>; // path below the folder, contents

void put(const TempFolder& folder, const Files& files)
{
    for (const auto& [path, text] : files)
        folder.write(path, text);
}

// Every regular file below folder with its contents, sorted by path; the copy's record left out.
Files contents(const TempFolder& folder)
{
    Files out;
    if (!fs::exists(folder.path()))
        return out;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
        if (entry.is_regular_file() && entry.path().filename() != UserFiles::kCopyRecord) {
            const std::string path = fs::relative(entry.path(), folder.path()).generic_string();
            out.emplace_back(path, folder.read(path));
        }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<fs::path> below(const fs::path& folder, const std::vector<std::string>& files)
{
    std::vector<fs::path> out;
    out.reserve(files.size());
    for (const std::string& file : files)
        out.push_back(folder / file);
    return out;
}

std::vector<fs::path> filesOf(const std::vector<UserFiles::NotCopied>& notCopied)
{
    std::vector<fs::path> out;
    out.reserve(notCopied.size());
    for (const UserFiles::NotCopied& each : notCopied)
        out.push_back(each.file);
    return out;
}

const Files kOldFiles = {{"crops/custom/barley.txt", "CROP=Barley\r\n"},
                         {"crops/custom/rye.txt", "CROP=Rye\r\n"},
                         {"inputs.txt", "0\r\n160\r\n"}};

} // namespace

TEST(UserFiles, UntilTheCopyHasFinishedEachStartCopiesWhatTheUserFolderLacksAndNeverOverwrites)
{
    const Files& old = kOldFiles;
    struct Case {
        const char* what;
        Files oldFiles;
        Files userFiles;               // already in the user's folder
        Files expected;                // the user's folder afterwards
        std::vector<std::string> kept; // old files not copied for a different file of that name
    };
    const std::vector<Case> cases = {
        {"an empty user's folder takes every file", old, {}, old, {}},
        {"the inputs file alone", {old[2]}, {}, {old[2]}, {}},
        {"the custom crops alone", {old[0], old[1]}, {}, {old[0], old[1]}, {}},
        {"an inputs file of another build: the crops come, the user's inputs file stays and is named",
         old,
         {{"inputs.txt", "mine"}},
         {old[0], old[1], {"inputs.txt", "mine"}},
         {"inputs.txt"}},
        {"a different crop of the same file name stays and is named",
         old,
         {{"crops/custom/barley.txt", "CROP=My barley\r\n"}},
         {{"crops/custom/barley.txt", "CROP=My barley\r\n"}, old[1], old[2]},
         {"crops/custom/barley.txt"}},
        {"files an interrupted start copied already are the same: nothing is named", old, {old[0], old[2]}, old, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder oldPlace("korvel-old");
        TempFolder user("korvel-user");
        put(oldPlace, c.oldFiles);
        put(user, c.userFiles);
        const Files oldBefore = contents(oldPlace);
        const UserFiles::CopyOutcome outcome = UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
        EXPECT_TRUE(outcome.failed.empty());
        EXPECT_EQ(filesOf(outcome.kept), below(oldPlace.path(), c.kept));
        Files expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(contents(user), expected);
        EXPECT_EQ(contents(oldPlace), oldBefore); // the old files stay where they were
        EXPECT_TRUE(fs::is_regular_file(user.path() / UserFiles::kCopyRecord));

        // The copy has finished: a later start copies nothing and names nothing, even files added at the old
        // place.
        oldPlace.write("crops/custom/wheat2.txt", "CROP=Wheat 2\r\n");
        const UserFiles::CopyOutcome again = UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
        EXPECT_TRUE(again.failed.empty() && again.kept.empty());
        EXPECT_EQ(contents(user), expected);
    }
}

TEST(UserFiles, OnceTheCopyHasFinishedWhatTheUserDeletesNeverComesBack)
{
    TempFolder oldPlace("korvel-old");
    TempFolder user("korvel-user");
    put(oldPlace, {kOldFiles[0], kOldFiles[1]}); // crops, no inputs file
    UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
    ASSERT_EQ(contents(user), (Files{kOldFiles[0], kOldFiles[1]}));

    fs::remove(user.path() / "crops" / "custom" / "barley.txt");
    fs::remove(user.path() / "crops" / "custom" / "rye.txt");
    for (int start = 0; start < 2; ++start)
        UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
    EXPECT_EQ(contents(user), Files{});

    // The record is kept per old folder: another clone's old files still come over once.
    TempFolder otherClone("korvel-other");
    otherClone.write("crops/custom/oats.txt", "CROP=Oats\r\n");
    UserFiles::copyFromOldPlace(otherClone.path(), user.path());
    UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
    EXPECT_EQ(contents(user), (Files{{"crops/custom/oats.txt", "CROP=Oats\r\n"}}));
}

TEST(UserFiles, AFailedCopyIsNotRecordedAndTheNextStartFinishesIt)
{
    TempFolder oldPlace("korvel-old");
    TempFolder home("korvel-home");
    put(oldPlace, kOldFiles);
    home.write("Korvel", "a file where the user's folder belongs");

    const UserFiles::CopyOutcome blocked = UserFiles::copyFromOldPlace(oldPlace.path(), home.path() / "Korvel");
    EXPECT_EQ(filesOf(blocked.failed),
              below(oldPlace.path(), {"inputs.txt", "crops/custom/barley.txt", "crops/custom/rye.txt"}));
    EXPECT_EQ(home.read("Korvel"), "a file where the user's folder belongs");

    fs::remove(home.path() / "Korvel");
    const UserFiles::CopyOutcome outcome = UserFiles::copyFromOldPlace(oldPlace.path(), home.path() / "Korvel");
    EXPECT_TRUE(outcome.failed.empty() && outcome.kept.empty());
    EXPECT_EQ(home.read("Korvel/inputs.txt"), "0\r\n160\r\n");
    EXPECT_EQ(home.read("Korvel/crops/custom/rye.txt"), "CROP=Rye\r\n");
    EXPECT_TRUE(fs::is_regular_file(home.path() / "Korvel" / UserFiles::kCopyRecord));
}

TEST(UserFiles, ANewUserFolderIsMadeOnTheWayAndTheSameFolderCopiesNothing)
{
    TempFolder oldPlace("korvel-old");
    TempFolder home("korvel-home");
    oldPlace.write("crops/custom/barley.txt", "CROP=Barley\r\n");
    const fs::path user = home.path() / "share" / "Korvel";
    EXPECT_TRUE(UserFiles::copyFromOldPlace(oldPlace.path(), user).failed.empty());
    EXPECT_EQ(home.read("share/Korvel/crops/custom/barley.txt"), "CROP=Barley\r\n");
    EXPECT_TRUE(UserFiles::holdsUserFiles(user));

    // A folder that is both the old place and the user's (a test folder) is left alone.
    EXPECT_TRUE(UserFiles::copyFromOldPlace(oldPlace.path(), oldPlace.path()).failed.empty());
    EXPECT_EQ(contents(oldPlace), (Files{{"crops/custom/barley.txt", "CROP=Barley\r\n"}}));
}

namespace {

// Makes folder, then takes its owner's write permission away.
void readOnly(const fs::path& folder)
{
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
}

} // namespace

// Each of the user's files asks only its own folder: the custom crops crops/custom, the inputs file the user's
// folder itself. The check names the file or folder in the way and the system's reason.
TEST(UserFiles, AFolderThatCannotKeepTheUsersFilesSaysWhyInTheSystemsWords)
{
    // The file or folder in the way, below the user's folder ("." the folder itself, "" none), and why.
    struct InTheWay {
        std::string where;
        std::string reason;
    };
    struct Case {
        const char* what;
        void (*make)(const fs::path& user);
        InTheWay customCrops;
        InTheWay inputs;
        bool needsAUserOtherThanRoot = false; // root writes into a read-only folder
    };
    const std::vector<Case> cases = {
        {"a new folder is made with its custom crop folder", [](const fs::path&) {}, {}, {}},
        {"crops/custom a plain file",
         [](const fs::path& user) {
             fs::create_directories(user / "crops");
             std::ofstream(user / "crops" / "custom") << "not a folder";
         },
         {"crops/custom", "Not a directory"},
         {}},
        {"crops a plain file",
         [](const fs::path& user) {
             fs::create_directories(user);
             std::ofstream(user / "crops") << "not a folder";
         },
         {"crops", "Not a directory"},
         {}},
        {"crops/custom a link loop",
         [](const fs::path& user) {
             fs::create_directories(user / "crops");
             fs::create_symlink("custom", user / "crops" / "custom");
         },
         {"crops/custom", "Too many levels of symbolic links"},
         {}},
        {"the folder a link to itself",
         [](const fs::path& user) { fs::create_symlink("Korvel", user); },
         {".", "Too many levels of symbolic links"},
         {".", "Too many levels of symbolic links"}},
        {"inputs.txt a folder",
         [](const fs::path& user) { fs::create_directories(user / "inputs.txt"); },
         {},
         {"inputs.txt", "Is a directory"}},
        {"the folder read-only, its crops/custom writable",
         [](const fs::path& user) {
             fs::create_directories(user / "crops" / "custom");
             readOnly(user);
         },
         {},
         {".", "Permission denied"},
         true},
        {"crops/custom read-only",
         [](const fs::path& user) { readOnly(user / "crops" / "custom"); },
         {"crops/custom", "Permission denied"},
         {},
         true},
        {"the folder read-only, without crops",
         [](const fs::path& user) { readOnly(user); },
         {".", "Permission denied"},
         {".", "Permission denied"},
         true},
        {"the folder cannot be made",
         [](const fs::path& user) { readOnly(user.parent_path()); },
         {"..", "Permission denied"},
         {"..", "Permission denied"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsAUserOtherThanRoot && geteuid() == 0) {
            std::printf("[ SKIPPED  ] %s: root writes into read-only folders; "
                        "korvel_old_files_copy_as_a_user runs it as another user\n",
                        c.what);
            continue;
        }
        TempFolder home("korvel-home");
        const fs::path user = home.path() / "share" / "Korvel";
        fs::create_directories(user.parent_path());
        c.make(user);
        const auto path = [&](const std::string& where) {
            return where.empty() ? fs::path() : where == "." ? user : where == ".." ? user.parent_path() : user / where;
        };
        const UserFiles::FolderProblems problems = UserFiles::folderProblems(user);
        for (const auto& [got, expected] :
             {std::pair{problems.customCrops, c.customCrops}, std::pair{problems.inputs, c.inputs}}) {
            EXPECT_EQ(got.reason, expected.reason);
            EXPECT_EQ(got.where, path(expected.where));
        }
        if (c.customCrops.reason.empty()) {
            EXPECT_TRUE(fs::is_directory(user / "crops" / "custom"));
        }
        std::error_code ec;
        for (const fs::path& folder : {user.parent_path(), user, user / "crops" / "custom"})
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add, ec);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home.path())) {
            EXPECT_FALSE(entry.path().filename().string().starts_with(".kvl-probe-")) << "left behind: " << entry;
        }
    }
}

// A start killed at any step of the copy (before a file's bytes are written, before they are synced, before the
// file is renamed into place, or before the record is written) leaves every copied file whole; the next start
// copies the rest and records the copy as finished.
TEST(OldFilesCopySaveFaults, AStartKilledAtAnyStepLeavesWholeFilesAndTheNextStartFinishesTheCopy)
{
    if (!korvel::testing::InjectedFault::available())
        GTEST_SKIP() << "runs with the fault library preloaded";
    const char* const steps[] = {"kill-write", "kill-fsync", "kill-rename"};
    const char* const files[] = {"barley.txt", "rye.txt", "inputs.txt", UserFiles::kCopyRecord};
    for (const char* step : steps)
        for (const char* file : files) {
            SCOPED_TRACE(std::string(step) + " on " + file);
            TempFolder oldPlace("korvel-old");
            TempFolder user("korvel-user");
            put(oldPlace, kOldFiles);

            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                korvel::testing::InjectedFault kill(step, file);
                UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the start was not cut";

            EXPECT_FALSE(fs::exists(user.path() / UserFiles::kCopyRecord));
            for (const auto& file : contents(user))
                if (!file.first.ends_with(".tmp")) {
                    const auto old = std::find_if(kOldFiles.begin(), kOldFiles.end(),
                                                  [&](const auto& f) { return f.first == file.first; });
                    ASSERT_NE(old, kOldFiles.end()) << file.first;
                    EXPECT_EQ(file.second, old->second) << file.first << " is not whole";
                }

            const UserFiles::CopyOutcome next = UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
            EXPECT_TRUE(next.failed.empty() && next.kept.empty());
            EXPECT_EQ(contents(user), kOldFiles) << "every file whole, no leftover of the cut start";
            EXPECT_TRUE(fs::is_regular_file(user.path() / UserFiles::kCopyRecord));
        }
}

// An old file that can never be copied is named once, with why, and counts as handled: the copy finishes, and
// what the user deletes afterwards stays deleted. The same bytes already in the user's folder count as copied,
// however large; an old file that cannot be read is named as such, not as a different file of the same name.
TEST(UserFiles, AnOldFileThatCanNeverBeCopiedIsNamedOnceAndTheCopyStillFinishes)
{
    const std::string huge = "CROP=Huge\r\n" + std::string(17u << 20, 'x');
    const bool root = geteuid() == 0; // root reads a file without read permission
    TempFolder oldPlace("korvel-old");
    TempFolder user("korvel-user");
    put(oldPlace, {kOldFiles[0], kOldFiles[1]});
    oldPlace.write("crops/custom/huge.txt", huge);
    oldPlace.write("crops/custom/junk.txt", "no crop name here\r\n");
    oldPlace.write("crops/custom/same-huge.txt", huge);
    user.write("crops/custom/same-huge.txt", huge);
    if (!root) {
        oldPlace.write("crops/custom/locked.txt", "CROP=Locked\r\n");
        oldPlace.write("crops/custom/locked-too.txt", "CROP=Locked too\r\n");
        user.write("crops/custom/locked-too.txt", "CROP=Mine\r\n");
        for (const char* file : {"locked.txt", "locked-too.txt"})
            fs::permissions(oldPlace.path() / "crops" / "custom" / file, fs::perms::none);
    }

    const UserFiles::CopyOutcome first = UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
    EXPECT_TRUE(first.failed.empty());
    EXPECT_TRUE(first.kept.empty()) << first.kept.front().file << ": " << first.kept.front().why;
    const fs::path old = oldPlace.path() / "crops" / "custom";
    std::vector<UserFiles::NotCopied> expected = {{old / "huge.txt", "it is larger than 16 MB"},
                                                  {old / "junk.txt", "it holds no crop: its first line names none"}};
    if (!root) {
        expected.insert(expected.begin() + 1, {old / "locked-too.txt", "it cannot be read: Permission denied"});
        expected.insert(expected.begin() + 1, {old / "locked.txt", "it cannot be read: Permission denied"});
    }
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    EXPECT_EQ(first.cannotBe, expected);
    EXPECT_EQ(user.read("crops/custom/barley.txt"), kOldFiles[0].second);
    EXPECT_FALSE(fs::exists(user.path() / "crops" / "custom" / "huge.txt"));

    fs::remove(user.path() / "crops" / "custom" / "barley.txt");
    for (int start = 0; start < 2; ++start) {
        const UserFiles::CopyOutcome next = UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
        EXPECT_TRUE(next.empty()) << "named once";
    }
    EXPECT_FALSE(fs::exists(user.path() / "crops" / "custom" / "barley.txt")) << "the deleted crop came back";
    if (!root)
        for (const char* file : {"locked.txt", "locked-too.txt"})
            fs::permissions(old / file, fs::perms::owner_all);
}

// The copy never makes a second crop of a name: an old crop whose name the user's folder already has, in a file
// of another name, stays behind and is named, the user's crop kept. So does the second of two old crops of one
// name.
TEST(UserFiles, AnOldCropOfANameTheUserFolderHasInAnotherFileStaysBehind)
{
    const std::vector<std::string> userNames = {"My Oats", "My \u200BOats" /* zero-width space */, "my  OATS ",
                                                "\u00A0My Oats\u2060"};
    for (const std::string& theirs : userNames) {
        SCOPED_TRACE(theirs);
        TempFolder oldPlace("korvel-old");
        TempFolder user("korvel-user");
        oldPlace.write("crops/custom/My Oats.txt", "CROP=My Oats\r\n");
        oldPlace.write("crops/custom/Rye.txt", "CROP=Rye\r\n");
        oldPlace.write("crops/custom/rye-again.txt", "CROP=RYE\r\n");
        user.write("crops/custom/oats-mine.txt", "CROP=" + theirs + "\r\n");

        const UserFiles::CopyOutcome outcome = UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
        EXPECT_EQ(filesOf(outcome.kept),
                  below(oldPlace.path(), {"crops/custom/My Oats.txt", "crops/custom/rye-again.txt"}));
        EXPECT_EQ(contents(user), (Files{{"crops/custom/Rye.txt", "CROP=Rye\r\n"},
                                         {"crops/custom/oats-mine.txt", "CROP=" + theirs + "\r\n"}}));
        EXPECT_TRUE(UserFiles::copyFromOldPlace(oldPlace.path(), user.path()).empty()) << "named once";
    }
}

// A passing failure (a full disk) is tried again at the next start; what the first start copied and the user
// then deleted does not come back with it.
TEST(OldFilesCopySaveFaults, AFileThatFailedIsTriedAgainWithoutBringingBackWhatTheUserDeleted)
{
    if (!korvel::testing::InjectedFault::available())
        GTEST_SKIP() << "runs with the fault library preloaded";
    TempFolder oldPlace("korvel-old");
    TempFolder user("korvel-user");
    put(oldPlace, kOldFiles);
    {
        korvel::testing::InjectedFault full("write", "rye.txt");
        const UserFiles::CopyOutcome first = UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
        EXPECT_EQ(filesOf(first.failed), below(oldPlace.path(), {"crops/custom/rye.txt"}));
    }
    fs::remove(user.path() / "crops" / "custom" / "barley.txt");
    fs::remove(user.path() / "inputs.txt");
    const UserFiles::CopyOutcome next = UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
    EXPECT_TRUE(next.empty());
    EXPECT_EQ(contents(user), (Files{kOldFiles[1]}));
    EXPECT_TRUE(UserFiles::copyFromOldPlace(oldPlace.path(), user.path()).empty());
    EXPECT_EQ(contents(user), (Files{kOldFiles[1]}));
}

// Starts at the same moment on one user's folder, each from its own old folder: every one's record stays, so
// none brings back what the user deletes afterwards.
TEST(UserFiles, StartsAtTheSameMomentEachKeepTheirRecord)
{
    constexpr int kStarts = 6;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder user("korvel-user");
        std::vector<std::unique_ptr<TempFolder>> olds;
        for (int i = 0; i < kStarts; ++i) {
            olds.push_back(std::make_unique<TempFolder>("korvel-old"));
            olds.back()->write("crops/custom/crop" + std::to_string(i) + ".txt",
                               "CROP=Crop " + std::to_string(i) + "\r\n");
        }
        std::atomic<int> waiting{kStarts};
        std::vector<std::thread> starts;
        starts.reserve(kStarts);
        for (int i = 0; i < kStarts; ++i)
            starts.emplace_back([&, i] {
                --waiting;
                while (waiting.load() > 0) {
                    // all set off together
                }
                UserFiles::copyFromOldPlace(olds[static_cast<std::size_t>(i)]->path(), user.path());
            });
        for (std::thread& start : starts)
            start.join();
        ASSERT_EQ(contents(user).size(), static_cast<std::size_t>(kStarts));

        fs::remove_all(user.path() / "crops" / "custom");
        for (const auto& old : olds)
            EXPECT_TRUE(UserFiles::copyFromOldPlace(old->path(), user.path()).empty());
        EXPECT_EQ(contents(user), Files{}) << "a deleted crop came back: a start's record was lost";
    }
}

// A record that cannot be read is said, and nothing is copied, so nothing the user deleted comes back; an old
// folder whose path holds a line break or a tab is recorded like any other.
TEST(UserFiles, ARecordThatCannotBeReadIsSaidAndAnOddFolderNameIsRecordedWhole)
{
    {
        TempFolder oldPlace("korvel-old");
        TempFolder user("korvel-user");
        put(oldPlace, {kOldFiles[0]});
        fs::create_directories(user.path() / UserFiles::kCopyRecord);
        for (int start = 0; start < 2; ++start) {
            const UserFiles::CopyOutcome outcome = UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
            EXPECT_EQ(outcome.recordProblem,
                      (user.path() / UserFiles::kCopyRecord).string() + ": it is not a regular file");
            EXPECT_EQ(contents(user), Files{}) << "copied without a record";
        }
    }
    for (const char* name : {"old\nfolder", "old\rfolder", "old\tfolder", "100%0A", "old\n"}) {
        SCOPED_TRACE(name);
        TempFolder parent("korvel-old");
        TempFolder user("korvel-user");
        TempFolder other("korvel-other");
        const fs::path oldPlace = parent.path() / name;
        parent.write(fs::path(name) / "crops" / "custom" / "barley.txt", "CROP=Barley\r\n");
        other.write("crops/custom/rye.txt", "CROP=Rye\r\n");
        UserFiles::copyFromOldPlace(other.path(), user.path());
        EXPECT_TRUE(UserFiles::copyFromOldPlace(oldPlace, user.path()).empty());
        fs::remove_all(user.path() / "crops" / "custom");
        EXPECT_TRUE(UserFiles::copyFromOldPlace(oldPlace, user.path()).empty());
        EXPECT_TRUE(UserFiles::copyFromOldPlace(other.path(), user.path()).empty());
        EXPECT_EQ(contents(user), Files{}) << "a deleted crop came back";
    }
}

// An earlier version's record, one folder a line as it stands, still counts.
TEST(UserFiles, AnEarlierRecordStillCounts)
{
    TempFolder parent("korvel-old");
    TempFolder user("korvel-user");
    const fs::path oldPlace = parent.path() / "build 100%25";
    parent.write("build 100%25/crops/custom/barley.txt", "CROP=Barley\r\n");
    user.write(UserFiles::kCopyRecord, fs::weakly_canonical(oldPlace).string() + "\n");
    EXPECT_TRUE(UserFiles::copyFromOldPlace(oldPlace, user.path()).empty());
    EXPECT_EQ(contents(user), Files{});
}

// The folders a check cut short leaves behind are removed by the next check of the folder it probes (the custom
// crops' check crops/custom, the inputs' check the user's folder); other hidden folders stay.
TEST(UserFiles, TheLeftoversOfAFolderCheckCutShortAreRemoved)
{
    TempFolder user("korvel-user");
    const fs::path custom = user.path() / "crops" / "custom";
    for (const UserFiles::Keeping what : {UserFiles::Keeping::CustomCrops, UserFiles::Keeping::Inputs}) {
        const fs::path probed = what == UserFiles::Keeping::CustomCrops ? custom : user.path();
        const std::vector<fs::path> leftovers = {probed / ".kvl-probe-123-0.tmp", probed / ".kvl-probe-9-7.tmp"};
        for (const fs::path& left : leftovers)
            fs::create_directories(left);
        EXPECT_FALSE(UserFiles::folderProblem(user.path(), what));
        for (const fs::path& left : leftovers)
            EXPECT_FALSE(fs::exists(left)) << left;
    }
    fs::create_directories(user.path() / ".kvl-probe-notes");
    user.write("crops/custom/.kvl-probe-1-1.tmp/inside.txt", "someone's");
    EXPECT_FALSE(UserFiles::folderProblems(user.path()));
    EXPECT_TRUE(fs::exists(user.path() / ".kvl-probe-notes"));
    EXPECT_EQ(user.read("crops/custom/.kvl-probe-1-1.tmp/inside.txt"), "someone's") << "only empty folders go";
}

// A record that cannot be written is said, and the files this start copied are taken back, so that none of them
// can come back after the user deletes it; the next start that can record the copy makes it.
TEST(OldFilesCopySaveFaults, ARecordThatCannotBeWrittenIsSaidAndTheCopiesAreTakenBack)
{
    if (!korvel::testing::InjectedFault::available())
        GTEST_SKIP() << "runs with the fault library preloaded";
    TempFolder oldPlace("korvel-old");
    TempFolder user("korvel-user");
    put(oldPlace, kOldFiles);
    for (const char* call : korvel::testing::kSaveFaults) {
        SCOPED_TRACE(call);
        korvel::testing::InjectedFault fault(call, UserFiles::kCopyRecord);
        const UserFiles::CopyOutcome outcome = UserFiles::copyFromOldPlace(oldPlace.path(), user.path());
        EXPECT_TRUE(outcome.recordProblem.starts_with((user.path() / UserFiles::kCopyRecord).string() + ": "))
            << outcome.recordProblem;
        EXPECT_EQ(contents(user), Files{});
    }
    EXPECT_TRUE(UserFiles::copyFromOldPlace(oldPlace.path(), user.path()).empty());
    EXPECT_EQ(contents(user), kOldFiles);
}
