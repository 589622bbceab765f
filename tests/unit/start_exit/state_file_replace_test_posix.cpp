#include "start_exit/state_file.h"
#include "start_exit/state_file_io.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace winkvor {
namespace {

using test::PrintTo;
using test::readBytes;
using test::TempDir;
using Bytes = std::vector<std::uint8_t>;

const Bytes kOld{15, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0};
const StateRecord kNew{27, 2, 0, {0, 0, 0}};
const Bytes kNewBytes{27, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};

// A save puts a new file in the old one's place; what the user set up stays as it was: the
// file's mode and owner, a second name linking to it, a symbolic link to it.
struct KeptCase {
    const char* name;
    // Sets up the file at `path` (written with kOld) and returns the name to look at afterwards.
    std::string (*arrange)(const TempDir& dir, const std::string& path);
    // Whether what was set up is still there.
    bool (*kept)(const TempDir& dir, const std::string& path);
};

class SaveStateKeeps : public ::testing::TestWithParam<KeptCase> {};

TEST_P(SaveStateKeeps, WhatTheFileIs) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write(kStateFileName, kOld);
    const std::string other = GetParam().arrange(dir, path);
    ASSERT_FALSE(other.empty());
    EXPECT_TRUE(saveState(kNew, path));
    EXPECT_EQ(readBytes(path), kNewBytes);
    EXPECT_EQ(readBytes(other), kNewBytes);
    EXPECT_TRUE(GetParam().kept(dir, path));
}

struct stat statOf(const std::string& path) {
    struct stat seen {};
    ::lstat(path.c_str(), &seen);
    return seen;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveStateKeeps,
    ::testing::Values(KeptCase{"Mode",
                               [](const TempDir&, const std::string& path) {
                                   return ::chmod(path.c_str(), 0640) == 0 ? path : std::string();
                               },
                               [](const TempDir&, const std::string& path) {
                                   return (statOf(path).st_mode & 07777) == 0640;
                               }},
                      // Root may give a file away; the owner stays the one it was given to.
                      KeptCase{"Owner",
                               [](const TempDir&, const std::string& path) {
                                   if (::geteuid() != 0) {
                                       return path; // nothing to give away: the owner is the saver
                                   }
                                   return ::chown(path.c_str(), 65534, 65534) == 0 ? path
                                                                                   : std::string();
                               },
                               [](const TempDir&, const std::string& path) {
                                   const struct stat seen = statOf(path);
                                   return ::geteuid() != 0 ||
                                          (seen.st_uid == 65534 && seen.st_gid == 65534);
                               }},
                      KeptCase{"HardLink",
                               [](const TempDir& dir, const std::string& path) {
                                   const std::string second = dir.path("second.dat");
                                   return ::link(path.c_str(), second.c_str()) == 0 ? second
                                                                                    : std::string();
                               },
                               [](const TempDir&, const std::string& path) {
                                   return statOf(path).st_nlink == 2;
                               }},
                      KeptCase{"SymbolicLink",
                               [](const TempDir& dir, const std::string& path) {
                                   const std::string target = dir.path("target.dat");
                                   if (::rename(path.c_str(), target.c_str()) != 0 ||
                                       ::symlink("target.dat", path.c_str()) != 0) {
                                       return std::string();
                                   }
                                   return target;
                               },
                               [](const TempDir&, const std::string& path) {
                                   return S_ISLNK(statOf(path).st_mode);
                               }}),
    ::winkvor::test::CaseName());

// A save leaves nothing else in the folder.
TEST(SaveStateReplaces, LeavesOnlyTheStateFile) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path(kStateFileName);
    ASSERT_TRUE(saveState(kNew, path));
    ASSERT_TRUE(saveState(kNew, path));
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.root())) {
        EXPECT_EQ(entry.path().filename(), kStateFileName);
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// A folder the user may not create files in, with a state file set up writable for the menu:
// the record still reaches the file. As an ordinary user meets it, so in a child process that
// gives up root first.
void saveInClosedFolder(const std::string& path) {
    if (!test::dropPrivilegesIfRoot()) {
        std::_Exit(99);
    }
    std::_Exit(saveState(kNew, path) ? 0 : 1);
}

TEST(SaveStateReplaces, WritableFileInAClosedFolderIsWritten) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write(kStateFileName, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.root().c_str(), 0555), 0);
    EXPECT_EXIT(saveInClosedFolder(path), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readBytes(path), kNewBytes);
}

std::set<std::string> namesIn(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.root())) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

const Bytes kVictim{'k', 'e', 'e', 'p', ' ', 'm', 'e', '\n'};

// What lies under the temporary name before a save: the save still writes the state file, and
// leaves behind nothing it made and no other file changed.
struct LeftOverCase {
    const char* name;
    bool state_file_before;
    // Puts something under the temporary name `temp`; "victim" is another file in the folder.
    bool (*arrange)(const TempDir& dir, const std::string& temp);
    std::set<std::string> names_after;
};

class SaveStateOverLeftOver : public ::testing::TestWithParam<LeftOverCase> {};

TEST_P(SaveStateOverLeftOver, WritesTheStateFileAndNoOtherFile) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path(kStateFileName);
    if (GetParam().state_file_before) {
        dir.write(kStateFileName, kOld);
    }
    dir.write("victim", kVictim);
    ASSERT_TRUE(GetParam().arrange(dir, temporaryStateName(path)));
    EXPECT_TRUE(saveState(kNew, path));
    EXPECT_EQ(readBytes(path), kNewBytes);
    EXPECT_EQ(readBytes(dir.path("victim")), kVictim);
    EXPECT_EQ(namesIn(dir), GetParam().names_after);
}

const std::string kTemp = std::string(kStateFileName) + ".new";

INSTANTIATE_TEST_SUITE_P(
    Files, SaveStateOverLeftOver,
    ::testing::Values(
        // A second name for another file: the name goes, the file stays as it was.
        LeftOverCase{"HardLinkToAnotherFile",
                     true,
                     [](const TempDir& dir, const std::string& temp) {
                         return ::link(dir.path("victim").c_str(), temp.c_str()) == 0;
                     },
                     {kStateFileName, "victim"}},
        // Not followed: the record goes into the state file as it stands.
        LeftOverCase{"SymbolicLinkToAnotherFile",
                     true,
                     [](const TempDir&, const std::string& temp) {
                         return ::symlink("victim", temp.c_str()) == 0;
                     },
                     {kStateFileName, kTemp, "victim"}}),
    ::winkvor::test::CaseName());

// Several processes saving in one folder at once: every look at the file finds one whole
// record, every save succeeds, and no temporary file is left.
TEST(SaveStateReplaces, SavesAtOnceTakeTurns) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path(kStateFileName);
    constexpr int kSavers = 4;
    std::vector<pid_t> savers;
    for (int saver = 0; saver < kSavers; ++saver) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failed = 0;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
            while (std::chrono::steady_clock::now() < until) {
                failed += saveState(StateRecord{saver + 1, saver, 1, {0, 0, 0}}, path) ? 0 : 1;
            }
            std::_Exit(failed == 0 ? 0 : 1);
        }
        savers.push_back(child);
    }
    int looks = 0;
    int torn = 0;
    int savers_failed = 0;
    for (std::size_t running = savers.size(); running > 0;) {
        for (pid_t& saver : savers) {
            int status = 0;
            if (saver != 0 && ::waitpid(saver, &status, WNOHANG) == saver) {
                savers_failed += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
                saver = 0;
                --running;
            }
        }
        const Bytes now = readBytes(path);
        if (now.empty()) {
            continue; // before the first save
        }
        ++looks;
        const bool whole = now.size() == kStateRecordSize && now[0] >= 1 && now[0] <= kSavers &&
                           now[4] == now[0] - 1;
        torn += whole ? 0 : 1;
    }
    EXPECT_EQ(savers_failed, 0);
    EXPECT_EQ(torn, 0) << "of " << looks << " looks";
    EXPECT_EQ(namesIn(dir), std::set<std::string>{kStateFileName});
}

struct PlantedLinkCase {
    const char* name;
    mode_t folder_mode;
    uid_t link_owner; // a user other than root, or root (0)
    bool written_through;
};

class SaveStateThroughLink : public ::testing::TestWithParam<PlantedLinkCase> {};

// A link named winkvor.dat that another user planted in a folder everybody may write to (sticky,
// as /tmp) is not followed: the file it points to keeps its content and the save fails. A link
// of the user's own is written through. Needs root, to give the link to another user.
TEST_P(SaveStateThroughLink, FollowsOnlyLinksNobodyElsePlanted) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string target = dir.write("target.dat", kOld);
    const std::string folder = dir.path("shared");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(folder.c_str(), GetParam().folder_mode), 0);
    const std::string path = folder + "/" + kStateFileName;
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    ASSERT_EQ(::lchown(path.c_str(), GetParam().link_owner, GetParam().link_owner), 0);

    EXPECT_EQ(saveState(kNew, path), GetParam().written_through);
    EXPECT_EQ(readBytes(target), GetParam().written_through ? kNewBytes : kOld);
    struct stat link {};
    ASSERT_EQ(::lstat(path.c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SaveStateThroughLink,
    ::testing::Values(PlantedLinkCase{"OthersLinkInStickySharedFolder", 01777, 65534, false},
                      PlantedLinkCase{"OwnLinkInStickySharedFolder", 01777, 0, true},
                      PlantedLinkCase{"OthersLinkInFolderWithoutStickyBit", 0777, 65534, true}),
    ::winkvor::test::CaseName());

} // namespace
} // namespace winkvor
