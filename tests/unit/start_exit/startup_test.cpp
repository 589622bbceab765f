#include "start_exit/startup.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace winkvor {
namespace {

using testing::PrintTo;
using testing::TempDir;

// A path of exactly `characters` code points inside dir, made of `unit` (one code point,
// one or more bytes) in folders of at most 100 characters so no name exceeds 255 bytes.
// The folders are created; the file itself is created when `create` is set.
std::string pathOfLength(const TempDir& dir, std::size_t characters, const std::string& unit,
                         bool create) {
    std::string path = dir.root().string();
    std::size_t count = path.size(); // the temp folder is plain ASCII
    if (count + 2 > characters) {
        ADD_FAILURE() << "temp folder too long for a path of " << characters << ": " << path;
        return path;
    }
    while (characters - count > 101) {
        path += '/';
        for (int i = 0; i < 100; ++i) {
            path += unit;
        }
        count += 101;
        ::mkdir(path.c_str(), 0755);
    }
    path += '/';
    ++count;
    while (count < characters) {
        path += unit;
        ++count;
    }
    if (create) {
        const std::string name = path.substr(dir.root().string().size() + 1);
        dir.write(name, std::string("#G\r\n"));
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            ADD_FAILURE() << "could not create " << path;
        }
    }
    return path;
}

struct OpensCase {
    const char* name;
    std::function<std::string(const TempDir&)> path;
    bool expected;
};

class MenuFileOpens : public ::testing::TestWithParam<OpensCase> {};

TEST_P(MenuFileOpens, AcceptsOnlyReadableFilesWithinTheLengthLimit) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    EXPECT_EQ(menuFileOpens(GetParam().path(dir)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MenuFileOpens,
    ::testing::Values(
        OpensCase{"ExistingFile",
                  [](const TempDir& d) { return d.write("m.dat", std::string("x")); }, true},
        OpensCase{"EmptyFile", [](const TempDir& d) { return d.write("m.dat", std::string()); },
                  true},
        OpensCase{"Missing", [](const TempDir& d) { return d.path("none.dat"); }, false},
        OpensCase{"Directory", [](const TempDir& d) { return d.root().string(); }, false},
        OpensCase{"EmptyPath", [](const TempDir&) { return std::string(); }, false},
        OpensCase{"EmbeddedNul",
                  [](const TempDir& d) {
                      return d.write("m.dat", std::string("x")) + std::string(1, '\0') + "x";
                  },
                  false},
        OpensCase{"NullDevice", [](const TempDir&) { return std::string("/dev/null"); }, false},
        OpensCase{"EndlessDevice", [](const TempDir&) { return std::string("/dev/zero"); }, false},
        OpensCase{"PipeWithoutWriter",
                  [](const TempDir& d) {
                      const std::string fifo = d.path("pipe");
                      ::mkfifo(fifo.c_str(), 0600);
                      return fifo;
                  },
                  true},
        OpensCase{"Length259", [](const TempDir& d) { return pathOfLength(d, 259, "a", true); },
                  true},
        OpensCase{"Length260", [](const TempDir& d) { return pathOfLength(d, 260, "a", true); },
                  false},
        OpensCase{"Length259Umlauts",
                  [](const TempDir& d) { return pathOfLength(d, 259, "\xC3\xBC", true); }, true},
        OpensCase{"Length260Umlauts",
                  [](const TempDir& d) { return pathOfLength(d, 260, "\xC3\xBC", true); }, false}),
    ::winkvor::testing::CaseName());

// Parameters with placeholders: "{menu}" a readable menu file, "{missing}" a path that does
// not exist, "{dir}" a directory, "{long}" an existing file behind a 260-character path.
struct StartCase {
    const char* name;
    std::vector<std::string> params;
    int error_code;
    bool timeout_requested;
    int timeout_seconds;
    bool preselect_flag;
};

class StartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUp, EvaluatesTheParameters) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string menu = dir.write("menue1.dat", std::string("#Gruppe\r\nEins\r\n"));
    Parameters params;
    for (const std::string& p : GetParam().params) {
        if (p == "{menu}") {
            params.push_back(menu);
        } else if (p == "{missing}") {
            params.push_back(dir.path("none.dat"));
        } else if (p == "{dir}") {
            params.push_back(dir.root().string());
        } else if (p == "{long}") {
            params.push_back(pathOfLength(dir, 260, "a", true));
        } else {
            params.push_back(p);
        }
    }
    MenuModel model;
    model.groupName(3).append('X'); // whatever the caller left there does not survive

    const StartupResult result = startUp(params, model);

    EXPECT_EQ(result.error_code, GetParam().error_code);
    EXPECT_EQ(result.timeout_requested, GetParam().timeout_requested);
    EXPECT_EQ(result.timeout_seconds, GetParam().timeout_seconds);
    EXPECT_EQ(result.preselect_flag, GetParam().preselect_flag);
    EXPECT_FALSE(result.menu_read_failed);
    EXPECT_EQ(model.groupName(3).length(), 0);
    if (result.error_code != 0) {
        EXPECT_EQ(model.buttonLabel(1, 1).length(), 0) << "error mode keeps the model empty";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, StartUp,
    ::testing::Values(
        StartCase{"NoParameters", {}, 1, false, 0, false},
        StartCase{"Missing", {"{missing}"}, 2, false, 0, false},
        StartCase{"MissingWithTimeoutAndFlag", {"{missing}", "30", "p"}, 2, false, 0, false},
        StartCase{"Directory", {"{dir}", "p"}, 2, false, 0, false},
        StartCase{"PathOf260Characters", {"{long}"}, 2, false, 0, false}),
    ::winkvor::testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    TimeoutAndFlag, StartUp,
    ::testing::Values(
        StartCase{"MenuOnly", {"{menu}"}, 0, false, 0, false},
        StartCase{"FlagP", {"{menu}", "p"}, 0, false, 0, true},
        StartCase{"FlagCapitalP", {"{menu}", "P"}, 0, false, 0, true},
        StartCase{"TimeoutAndP", {"{menu}", "30", "p"}, 0, true, 30, true},
        StartCase{"TimeoutAndCapitalP", {"{menu}", "30", "P"}, 0, true, 30, true},
        StartCase{"TimeoutOnly", {"{menu}", "30"}, 0, true, 30, false},
        StartCase{"Zero", {"{menu}", "0"}, 0, false, 0, false},
        StartCase{"Negative", {"{menu}", "-5", "p"}, 0, false, 0, true},
        StartCase{"TrailingLetter", {"{menu}", "30x"}, 0, false, 0, false},
        StartCase{"FlagFromParameter2", {"{menu}", "p", "anything"}, 0, false, 0, true},
        StartCase{"FlagFromParameter3", {"{menu}", "junk", "p"}, 0, false, 0, true},
        StartCase{"FlagIgnoredAsParameter4", {"{menu}", "30", "x", "p"}, 0, true, 30, false},
        StartCase{"DoubledP", {"{menu}", "pp"}, 0, false, 0, false},
        StartCase{"SlashP", {"{menu}", "/p"}, 0, false, 0, false},
        StartCase{"DashP", {"{menu}", "-p"}, 0, false, 0, false},
        StartCase{"BlankP", {"{menu}", " p"}, 0, false, 0, false},
        StartCase{"Dollar1E", {"{menu}", "$1E"}, 0, true, 30, false},
        StartCase{"SmallX1e", {"{menu}", "x1e"}, 0, true, 30, false},
        StartCase{"ZeroCapitalX1E", {"{menu}", "0X1E", "P"}, 0, true, 30, true},
        StartCase{"SignedHex", {"{menu}", "-$10"}, 0, false, 0, false},
        StartCase{"Exponent", {"{menu}", "1e3"}, 0, false, 0, false},
        StartCase{"TrailingBlank", {"{menu}", "30 "}, 0, false, 0, false},
        StartCase{"AllOnesHex", {"{menu}", "$FFFFFFFF"}, 0, false, 0, false},
        StartCase{"LargestTimeout", {"{menu}", "2147483647"}, 0, true, 2147483647, false}),
    ::winkvor::testing::CaseName());

TEST(StartUpMenu, ReadsTheMenuIntoTheModel) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string menu = dir.write("menue2.dat", std::string("#Gr\x81"
                                                                 "n\r\nEins\r\n"));
    MenuModel model;
    const StartupResult result = startUp({menu, "30", "p"}, model);
    ASSERT_EQ(result.error_code, 0);
    EXPECT_FALSE(result.menu_read_failed);
    EXPECT_EQ(model.groupName(1).view(), "Gr\xFCn");
    EXPECT_EQ(model.buttonLabel(1, 1).view(), "Eins" + std::string(32, ' '));
    EXPECT_EQ(model.buttonLabel(1, 2).view(), std::string(36, ' '));
}

} // namespace
} // namespace winkvor
