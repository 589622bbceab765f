/*
 * Checks how startUp, loadState and saveState behave while a second process has the same file
 * open. OtherProgram starts a helper and talks to it through two marker files in the test's temp
 * directory: the helper's ready file tells that it holds the file, and the release file tells it
 * to let go. Tests therefore construct it, assert holdsTheFile, and only then touch the file.
 * Device names in place of a menu file are covered at the end.
 */
#include "start_exit/startup.h"
#include "start_exit/state_file.h"

#include "platform/utf16_win32.h"

#include "test_support.h"
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace winkvor {
namespace {

using test::readBytes;
using test::TempDir;
using Bytes = std::vector<std::uint8_t>;

// The helper's path; a cross build names it by its Linux path, which Wine shows as drive Z:.
std::string holdOpenProgram() {
    std::string path = HOLD_OPEN_PROGRAM;
    if (!path.empty() && path.front() == '/') {
        path = "Z:" + path;
    }
    // A path with a drive letter only has its slashes turned: C:/out/hold.exe becomes
    // C:\out\hold.exe, while /out/hold.exe becomes Z:\out\hold.exe.
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

// Another Windows program (a process of its own: file sharing is decided between
// processes) that holds a file open until it is let go.
class OtherProgram {
public:
    OtherProgram(const TempDir& dir, const std::string& mode, const std::string& file)
        : ready_(dir.path("ready")), release_(dir.path("release")) {
        // The paths stand in quotes so that blanks in them do not split an argument. A path that
        // cannot be converted turns into an empty argument.
        std::wstring command = L"\"" + platform::toUtf16(holdOpenProgram()).value_or(L"") + L"\" " +
                               platform::toUtf16(mode).value_or(L"") + L" \"" +
                               platform::toUtf16(file).value_or(L"") + L"\" \"" +
                               platform::toUtf16(ready_).value_or(L"") + L"\" \"" +
                               platform::toUtf16(release_).value_or(L"") + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // CreateProcessW may write into the command line, so it gets the string's own buffer and
        // not a constant.
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process_)) {
            return;
        }
        // Polls for the ready file for up to 1000 rounds of 10 ms, about ten seconds, and gives up
        // early if the helper has already ended.
        for (int waited = 0; waited < 1000 && !exists(ready_); ++waited) {
            if (WaitForSingleObject(process_.hProcess, 10) == WAIT_OBJECT_0) {
                break;
            }
        }
    }
    // Creates the release file, then waits for the helper to end, so the file is free again when
    // the destructor returns. The temp directory must still exist at this point, which is why
    // tests declare the TempDir first. A helper that does not react within ten seconds is
    // terminated.
    ~OtherProgram() {
        if (process_.hProcess == nullptr) {
            return;
        }
        CloseHandle(CreateFileW(platform::toUtf16(release_).value_or(L"").c_str(), GENERIC_WRITE, 0,
                                nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
            TerminateProcess(process_.hProcess, 1);
        }
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // False if the helper did not start or the wait ran out, so a test must assert it before
    // relying on the file being held.
    bool holdsTheFile() const { return exists(ready_); }

private:
    static bool exists(const std::string& path) {
        return GetFileAttributesW(platform::toUtf16(path).value_or(L"").c_str()) !=
               INVALID_FILE_ATTRIBUTES;
    }

    std::string ready_;
    std::string release_;
    PROCESS_INFORMATION process_{};
};

TEST(MenuFileSharing, FileOpenForWritingElsewhereGivesError2) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string menu = dir.write("menü.dat", std::string("#Gruppe\r\nEins\r\n"));
    MenuModel model;
    {
        // The inner block ends the helper before the second startUp, which must succeed with the
        // same path and the same model.
        OtherProgram writer(dir, "write", menu);
        ASSERT_TRUE(writer.holdsTheFile());
        const StartupResult result = startUp({menu}, model);
        EXPECT_EQ(result.error_code, 2);
        EXPECT_EQ(result.menu_problem, OpenProblem::InUse);
        EXPECT_NE(startupErrorMessage(result, {menu}).find("zum Schreiben"), std::string::npos);
    }
    const StartupResult after = startUp({menu}, model);
    EXPECT_EQ(after.error_code, 0);
    EXPECT_EQ(model.pageTitle(0).view(), "Gruppe");
}

// The helper lives to the end of the test, so both the load and the save meet an open file.
// Numbers are stored low byte first: 27 and 4 become 27 0 0 0 and 4 0 0 0, followed by four zero
// bytes, twelve in all.
TEST(StateFileSharing, ReadAndWrittenWhileAnotherProgramHasItOpen) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write(kStateFileName, Bytes{15, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0});
    OtherProgram other(dir, "readwrite", path);
    ASSERT_TRUE(other.holdsTheFile());
    StartupResult startup;
    startup.preselect_flag = true;
    const LoadedState loaded = loadState(startup, path);
    EXPECT_EQ(loaded.record.last_number, 15);
    EXPECT_EQ(loaded.preselection, (Preselection{1, 5}));
    EXPECT_TRUE(saveState(StateRecord{27, 4, 0, {0, 0, 0}}, path));
    EXPECT_EQ(readBytes(path), (Bytes{27, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
}

// Character devices open like files on Windows, but a menu must come to an end.
TEST(MenuFileDevices, DevicesAreNoMenuFiles) {
    for (const char* device : {"NUL", "nul", "COM1", "CON", "\\\\.\\NUL"}) {
        MenuModel model;
        const StartupResult result = startUp({device}, model);
        EXPECT_EQ(result.error_code, 2) << device;
    }
}

} // namespace
} // namespace winkvor
