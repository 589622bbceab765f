#include "start_exit/state_file.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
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

} // namespace
} // namespace winkvor
