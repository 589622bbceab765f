/*
 * Checks how the state record is turned into bytes and back, loaded, preselected from and saved,
 * and when a link at the state file's place may be followed. Tests that touch the disk make their
 * own TempDir, put raw bytes or nothing under the state file's name, run one load or save, and
 * then compare the result or the file's bytes. Expected bytes are mostly spelled out as literals,
 * so the file layout is pinned apart from the code that writes it. The preselection tests build
 * their files with encodeState instead, so a broken encoder makes them fail too. Cases that depend
 * on file permissions run in a child process that reports only through its exit code.
 */
#include "start_exit/state_file.h"
#include "start_exit/state_file_io.h"

#include "state_print.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace winkvor {
namespace {

using test::PrintTo;
using test::readBytes;
using test::TempDir;
using Bytes = std::vector<std::uint8_t>;

// The literal 2147483648 does not fit a 32-bit int, so the smallest value is reached by a
// subtraction whose steps all stay in range.
constexpr std::int32_t kMin = -2147483647 - 1;
constexpr std::int32_t kMax = 2147483647;

struct CodecCase {
    const char* name;
    StateRecord record;
    std::array<std::uint8_t, kStateRecordSize> bytes;
};

class StateCodec : public ::testing::TestWithParam<CodecCase> {};

// Each direction is compared with the literal bytes. A plain round trip would miss a mistake that
// encoding and decoding make in the same way, such as swapped byte order in both.
TEST_P(StateCodec, EncodesAndDecodesLittleEndianFields) {
    EXPECT_EQ(encodeState(GetParam().record), GetParam().bytes);
    EXPECT_EQ(decodeState(GetParam().bytes), GetParam().record);
}

// ByteOrder uses bytes that differ within each number: 0x04030201 must come out as 01 02 03 04,
// and 0x7F000080 as 80 00 00 7F. Negative covers the sign: -1 is four FF bytes and kMin is 00 00
// 00 80. Byte 8 holds the on-top value and bytes 9 to 11 the reserved ones, unchanged.
INSTANTIATE_TEST_SUITE_P(
    Records, StateCodec,
    ::testing::Values(
        CodecCase{"AllZero", {0, 0, 0, {0, 0, 0}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        CodecCase{"Typical", {15, 2, 1, {0, 0, 0}}, {15, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0}},
        CodecCase{"ByteOrder",
                  {0x04030201, 0x7F000080, 0x55, {0xAA, 0xBB, 0xCC}},
                  {0x01, 0x02, 0x03, 0x04, 0x80, 0x00, 0x00, 0x7F, 0x55, 0xAA, 0xBB, 0xCC}},
        CodecCase{"Negative",
                  {-1, kMin, 0xFF, {1, 2, 3}},
                  {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0xFF, 1, 2, 3}},
        CodecCase{
            "TimeoutNumber", {1001, 4, 0, {0, 0, 0}}, {0xE9, 0x03, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}}),
    ::winkvor::test::CaseName());

// Sets only the two inputs named here; a test that needs an error code sets it on the result
// afterwards.
StartupResult startedWith(bool preselect, bool menu_read_failed = false) {
    StartupResult s;
    s.preselect_flag = preselect;
    s.menu_read_failed = menu_read_failed;
    return s;
}

// The first-run record: last number 1, style 0, on top on.
StateRecord defaults(std::array<std::uint8_t, 3> reserved = {0, 0, 0}) {
    // The reserved bytes are a parameter because some fallbacks keep those read from the file
    // while the other fields go back to their defaults.
    return {1, 0, 1, reserved};
}

struct LoadCase {
    const char* name;
    std::optional<Bytes> file; // nothing: no state file
    StartupResult startup;
    StateRecord record;
    // Nothing here means no preselection at all, which is a different result from Preselection{0,
    // 0}.
    std::optional<Preselection> preselection;
};

class LoadState : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadState, ReadsTheFileOrFallsBackToDefaults) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path(kStateFileName);
    // An absent value writes no file, while an empty Bytes writes a file of zero length, so
    // Missing and Empty are two separate cases.
    if (GetParam().file) {
        dir.write(kStateFileName, *GetParam().file);
    }
    const LoadedState loaded = loadState(GetParam().startup, path);
    EXPECT_EQ(loaded.record, GetParam().record);
    EXPECT_EQ(loaded.preselection, GetParam().preselection);
}

// Last number 15, style 3, on top 0 and reserved bytes 7, 8, 9. The first three differ from the
// first-run record, so a load that wrongly falls back is noticed.
const Bytes kLast15{15, 0, 0, 0, 3, 0, 0, 0, 0, 7, 8, 9};

// A file shorter than twelve bytes gives default fields and no preselection even with the flag
// set, yet bytes from offset 9 on are kept: ten bytes ending in 7 give reserved {7, 0, 0}. A
// failed menu read does the same with a whole record, keeping 7, 8, 9. Values outside the usual
// range, such as style 9 or on top 200, are passed on as read.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadState,
    ::testing::Values(
        LoadCase{"Missing", std::nullopt, startedWith(true), defaults(), std::nullopt},
        LoadCase{"Empty", Bytes{}, startedWith(true), defaults(), std::nullopt},
        LoadCase{"FiveBytes", Bytes{15, 0, 0, 0, 3}, startedWith(true), defaults(), std::nullopt},
        LoadCase{"TenBytesFillByte9", Bytes{15, 0, 0, 0, 3, 0, 0, 0, 0, 7}, startedWith(true),
                 defaults({7, 0, 0}), std::nullopt},
        LoadCase{"ElevenBytesFillBytes9And10", Bytes{15, 0, 0, 0, 3, 0, 0, 0, 0, 7, 8},
                 startedWith(true), defaults({7, 8, 0}), std::nullopt},
        LoadCase{"TwelveBytes", kLast15, startedWith(true), StateRecord{15, 3, 0, {7, 8, 9}},
                 Preselection{1, 5}},
        LoadCase{"TwentyBytesFirstTwelveUsed",
                 Bytes{15, 0, 0, 0, 3, 0, 0, 0, 0, 7, 8, 9, 42, 42, 42, 42, 42, 42, 42, 42},
                 startedWith(true), StateRecord{15, 3, 0, {7, 8, 9}}, Preselection{1, 5}},
        LoadCase{"OnTopOtherValueKept", Bytes{0, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0},
                 startedWith(false), StateRecord{0, 0, 200, {0, 0, 0}}, std::nullopt},
        LoadCase{"StyleOutOfRangeKept", Bytes{5, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0},
                 startedWith(false), StateRecord{5, 9, 1, {0, 0, 0}}, std::nullopt},
        LoadCase{"NoFlagNoPreselection", kLast15, startedWith(false),
                 StateRecord{15, 3, 0, {7, 8, 9}}, std::nullopt},
        LoadCase{"MenuReadFailedGivesDefaults", kLast15, startedWith(true, true),
                 defaults({7, 8, 9}), std::nullopt}),
    ::winkvor::test::CaseName());

TEST(LoadStateFile, DirectoryInsteadOfFileGivesDefaults) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path(kStateFileName);
    // The name exists but no record can be read from it, so this is a different failure from a
    // missing file.
    ASSERT_TRUE(std::filesystem::create_directory(test::fsPath(path)));
    const LoadedState loaded = loadState(startedWith(true), path);
    EXPECT_EQ(loaded.record, defaults());
    EXPECT_FALSE(loaded.preselection);
}

// A read-only file as an ordinary user meets it: root may write any file, so the check runs
// in a child process that gives up root first. The record is read, and a save cannot change
// the file.
void loadReadOnlyStateFile(const std::string& path) {
    if (!test::dropPrivilegesIfRoot()) {
        // A code of its own keeps a failure to give up root apart from a wrong load (1) and a save
        // that went through (2).
        std::_Exit(99);
    }
    const LoadedState loaded = loadState(startedWith(true), path);
    const bool read_ok = loaded.record == StateRecord{15, 3, 0, {7, 8, 9}} &&
                         loaded.preselection == Preselection{1, 5};
    const bool save_refused = !saveState(StateRecord{27, 0, 0, {0, 0, 0}}, path);
    // The parent sees nothing but this code, so both results are folded into it, and a wrong load
    // hides the result of the save.
    std::_Exit(read_ok ? (save_refused ? 0 : 2) : 1);
}

TEST(LoadStateFile, ReadOnlyFileIsUsed) {
    if (!test::readOnlyCanBind()) {
        GTEST_SKIP() << "a read-only file does not stop writing here (Wine run by root)";
    }
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write(kStateFileName, kLast15);
    // The child may run as another user than the one who made the folder. Opening the folder to
    // all lets it reach the file, so that a refused save is due to the read-only file and not to
    // the folder.
    std::error_code error;
    std::filesystem::permissions(dir.root(), std::filesystem::perms::all,
                                 std::filesystem::perm_options::add, error);
    ASSERT_TRUE(test::makeReadOnly(path));
    EXPECT_EXIT(loadReadOnlyStateFile(path), ::testing::ExitedWithCode(0), "");
    // The child only knows that saveState returned false; the bytes are compared here to show that
    // the failed save changed nothing either.
    EXPECT_EQ(readBytes(path), kLast15);
}

struct ErrorModeCase {
    const char* name;
    std::int32_t error_code;
    bool file_exists;
};

class LoadStateInErrorMode : public ::testing::TestWithParam<ErrorModeCase> {};

// The flag is set and the file holds a whole record, which would give Preselection{1, 5} without
// the error code. The result must therefore come from the error code alone.
TEST_P(LoadStateInErrorMode, LeavesTheFileAloneAndGivesZeros) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path(kStateFileName);
    if (GetParam().file_exists) {
        dir.write(kStateFileName, kLast15);
    }
    StartupResult startup = startedWith(true);
    startup.error_code = GetParam().error_code;

    const LoadedState loaded = loadState(startup, path);

    // This is a value-initialized record, not defaults(), which the other fallbacks give.
    EXPECT_EQ(loaded.record, StateRecord{});
    EXPECT_FALSE(loaded.preselection);
    if (GetParam().file_exists) {
        EXPECT_EQ(readBytes(path), kLast15);
    } else {
        struct stat info {};
        EXPECT_NE(::stat(path.c_str(), &info), 0) << "no file may be created";
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, LoadStateInErrorMode,
                         ::testing::Values(ErrorModeCase{"NoParameterWithFile", 1, true},
                                           ErrorModeCase{"NoParameterWithoutFile", 1, false},
                                           ErrorModeCase{"BadMenuFileWithFile", 2, true}),
                         ::winkvor::test::CaseName());

// Style 0 and on top 1 are fixed, as only the last number matters to the callers. For example, 250
// gives a file that starts with FA 00 00 00.
Bytes fileWithLastNumber(std::int32_t n) {
    const auto bytes = encodeState(StateRecord{n, 0, 1, {0, 0, 0}});
    return Bytes(bytes.begin(), bytes.end());
}

struct PreselectCase {
    const char* name;
    std::int32_t last_number;
    std::optional<Preselection> expected;
};

class Preselect : public ::testing::TestWithParam<PreselectCase> {};

TEST_P(Preselect, SplitsTheLastNumberIntoPageAndSelection) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write(kStateFileName, fileWithLastNumber(GetParam().last_number));
    EXPECT_EQ(loadState(startedWith(true), path).preselection, GetParam().expected);
}

// Pages count from 0 and selections from 1 to 10, so 20 is the last entry of page 1, {1, 10}, and
// 21 the first of page 2, {2, 1}. Zero and negative numbers stay on page 0 with the number itself
// as the selection. The highest number that preselects is 1000, as {99, 10}; 1001 and above give
// nothing.
INSTANTIATE_TEST_SUITE_P(
    LastNumbers, Preselect,
    ::testing::Values(PreselectCase{"One", 1, Preselection{0, 1}},
                      PreselectCase{"Fifteen", 15, Preselection{1, 5}},
                      PreselectCase{"Ten", 10, Preselection{0, 10}},
                      PreselectCase{"Eleven", 11, Preselection{1, 1}},
                      PreselectCase{"Twenty", 20, Preselection{1, 10}},
                      PreselectCase{"TwentyOne", 21, Preselection{2, 1}},
                      PreselectCase{"TwoHundred", 200, Preselection{19, 10}},
                      PreselectCase{"ClosedLastTime", 0, Preselection{0, 0}},
                      PreselectCase{"BeyondLastPage", 250, Preselection{24, 10}},
                      PreselectCase{"Thousand", 1000, Preselection{99, 10}},
                      PreselectCase{"Negative", -5, Preselection{0, -5}},
                      PreselectCase{"MostNegative", kMin, Preselection{0, kMin}},
                      PreselectCase{"TimeoutCode", 1001, std::nullopt},
                      PreselectCase{"Largest", kMax, std::nullopt}),
    ::winkvor::test::CaseName());

// The page and selection are computed in one step; they must match the counting loop
// "while n > 10: n -= 10, p += 1" for every last number that preselects.
TEST(PreselectRange, MatchesTheCountingLoop) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path(kStateFileName);
    // The range takes in negative numbers, zero, every page boundary and the upper limit of 1000.
    for (std::int32_t last = -25; last <= 1000; ++last) {
        dir.write(kStateFileName, fileWithLastNumber(last));
        Preselection expected{0, last};
        // For 25 the loop goes 25, 15, 5 and ends at page 2, selection 5. It stops at 10 and not
        // at 0, which keeps 10, 20 and so on at the end of their page.
        while (expected.selection > 10) {
            expected.selection -= 10;
            ++expected.page_index;
        }
        ASSERT_EQ(loadState(startedWith(true), path).preselection, expected) << "last " << last;
    }
}

struct SaveCase {
    const char* name;
    std::optional<Bytes> before; // nothing: no file yet
};

class SaveState : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveState, ReplacesTheFileWithOneRecord) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path(kStateFileName);
    if (GetParam().before) {
        dir.write(kStateFileName, *GetParam().before);
    }
    EXPECT_TRUE(saveState(StateRecord{27, 2, 1, {7, 8, 9}}, path));
    // The whole file is compared, so bytes left over from a longer file before, as in
    // TruncatesTwenty, would fail here. The reserved bytes must be written as given, not cleared.
    EXPECT_EQ(readBytes(path), (Bytes{27, 0, 0, 0, 2, 0, 0, 0, 1, 7, 8, 9}));
}

INSTANTIATE_TEST_SUITE_P(Files, SaveState,
                         ::testing::Values(SaveCase{"Creates", std::nullopt},
                                           SaveCase{"ReplacesTwelve", kLast15},
                                           SaveCase{"TruncatesTwenty", Bytes(20, 0xEE)},
                                           SaveCase{"ReplacesShort", Bytes{1, 2, 3}}),
                         ::winkvor::test::CaseName());

struct SaveFailCase {
    const char* name;
    // A function and not a string, because the paths depend on a temporary folder that exists only
    // once the test runs.
    std::string (*path)(const TempDir&);
};

class SaveStateFails : public ::testing::TestWithParam<SaveFailCase> {};

TEST_P(SaveStateFails, ReportsFalse) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    EXPECT_FALSE(saveState(StateRecord{27, 0, 1, {0, 0, 0}}, GetParam().path(dir)));
}

// MissingFolder also shows that a save does not create the folder it is asked to write into.
INSTANTIATE_TEST_SUITE_P(
    Paths, SaveStateFails,
    ::testing::Values(
        SaveFailCase{"Directory", [](const TempDir& d) { return test::utf8Path(d.root()); }},
        SaveFailCase{"MissingFolder", [](const TempDir& d) { return d.path("none/winkvor.dat"); }},
        SaveFailCase{"EmptyPath", [](const TempDir&) { return std::string(); }},
        SaveFailCase{"FullDisk", [](const TempDir&) { return test::specialFiles().full_device; }}),
    ::winkvor::test::CaseName());

struct LinkRuleCase {
    const char* name;
    // The rows list the link's owner, the folder's owner, the folder's mode and the user who
    // follows the link, in that order.
    LinkPlace place;
    bool followed;
};

class StateLinkRule : public ::testing::TestWithParam<LinkRuleCase> {};

// A link in a folder that is sticky and writable for everybody is followed only when it is the
// user's or the folder owner's; anywhere else every link is.
TEST_P(StateLinkRule, FollowsOnlyLinksNobodyElsePlanted) {
    // The rule works on plain numbers, so all its cases can be checked without root and without
    // real links.
    EXPECT_EQ(mayFollowStateLink(GetParam().place), GetParam().followed);
}

constexpr unsigned kUser = 1000;
constexpr unsigned kOther = 1001;
constexpr unsigned kRoot = 0;

// Both mode bits are needed before a link is refused: 01775 is sticky but not writable for
// everybody, 0777 is the reverse, and both let another user's link through. Root gets no
// exception: a link of user 1001 in a shared folder of user 1000 is refused to it as well.
INSTANTIATE_TEST_SUITE_P(
    Links, StateLinkRule,
    ::testing::Values(
        LinkRuleCase{"OthersLinkInSharedFolder", {kOther, kRoot, 01777, kUser}, false},
        LinkRuleCase{"OthersLinkInSharedFolderAsRoot", {kOther, kUser, 01777, kRoot}, false},
        LinkRuleCase{"OwnLinkInSharedFolder", {kUser, kRoot, 01777, kUser}, true},
        LinkRuleCase{"FolderOwnersLinkInSharedFolder", {kOther, kOther, 01777, kUser}, true},
        LinkRuleCase{
            "OthersLinkInStickyFolderOnlyGroupWrites", {kOther, kRoot, 01775, kUser}, true},
        LinkRuleCase{
            "OthersLinkInWorldWritableFolderWithoutStickyBit", {kOther, kRoot, 0777, kUser}, true},
        LinkRuleCase{"OthersLinkInOwnFolder", {kOther, kUser, 0755, kUser}, true}),
    ::winkvor::test::CaseName());

// The parameter tells whether a state file already exists beside the left-over temporary file.
class SaveStateAfterAKill : public ::testing::TestWithParam<bool> {};

// A save killed before its rename left its temporary file (longer than a record, to show a cut):
// the next save takes it over, and the folder holds only the state file with the new record.
TEST_P(SaveStateAfterAKill, TakesOverTheTemporaryFileLeftBehind) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path(kStateFileName);
    if (GetParam()) {
        dir.write(kStateFileName, kLast15);
    }
    // The temporary name is spelled out here, so a change of its suffix in the code makes this
    // test fail. The 20 bytes are 8 more than a record; without a cut they would trail the new
    // one.
    dir.write(std::string(kStateFileName) + ".new", Bytes(20, 0xEE));
    const StateRecord record{27, 2, 0, {0, 0, 0}};
    ASSERT_TRUE(saveState(record, path));
    EXPECT_EQ(readBytes(path), (Bytes{27, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.root())) {
        names.push_back(test::utf8Path(entry.path().filename()));
    }
    // A temporary file still there would show up as a second name.
    EXPECT_EQ(names, std::vector<std::string>{kStateFileName});
}

// A bool row has no name field to take the test's name from, so a function supplies it.
INSTANTIATE_TEST_SUITE_P(StateFile, SaveStateAfterAKill, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             return row.param ? "OverAnOldFile" : "FirstSave";
                         });

} // namespace
} // namespace winkvor
