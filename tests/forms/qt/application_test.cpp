// forms::Application in child processes: creation without a display, and the event loop.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>

namespace {

// Starts the display probe as a separate program and judges it from outside, since some of the
// cases end with the whole process exiting. runProbe prepares the child's environment, waits for
// the child and packs how it ended and what it wrote into a ProbeResult; the tests then compare
// that with the exit code and text they expect. The initial values stand for a child that has not
// finished, so finished has to be asserted before the other fields mean much.
struct ProbeResult {
    bool finished = false;
    bool crashed = false;
    int exit_code = -1;
    std::string out;
    std::string err;
};

ProbeResult runProbe(const char* mode,
                     const std::vector<std::pair<const char*, const char*>>& env) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The inherited display settings go first, so that a case depends on its own env list and not
    // on the desktop or build machine running the test.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const auto& [name, value] : env) {
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    }
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(FORMS_DISPLAY_PROBE), {QString::fromLatin1(mode)});
    ProbeResult r;
    // Longer than the probe's own ten-second watchdog in run mode, so a stuck event loop shows up
    // as exit code 9 rather than as a timeout here.
    r.finished = probe.waitForFinished(30000);
    r.crashed = probe.exitStatus() == QProcess::CrashExit;
    r.exit_code = probe.exitCode();
    r.out = probe.readAllStandardOutput().toStdString();
    r.err = probe.readAllStandardError().toStdString();
    if (!r.finished) {
        probe.kill();
        probe.waitForFinished();
    }
    return r;
}

TEST(ApplicationCreate, FailsWithAReasonInsteadOfAborting) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> env;
        int exit_code;
        const char* stdout_has;
        const char* stderr_has;
    } cases[] = {
        {"NoDisplaySet", {}, 3, "no application: cannot open display: DISPLAY is not set", ""},
        // The toolkit's own connection fails: one line of the program's own and 255, at once
        // when no server listens there.
        {"DisplayNobodyServes",
         {{"DISPLAY", ":64999"}},
         255,
         "",
         "give up: cannot open display :64999\n"},
        {"XcbNamedWithOnlyWayland",
         {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-9"}},
         3,
         "DISPLAY is not set",
         ""},
        {"UnknownPlatformPlugin", {{"QT_QPA_PLATFORM", "nosuchplatform"}}, 255, "", "give up: "},
        {"OffscreenWorks", {{"QT_QPA_PLATFORM", "offscreen"}}, 0, "created", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProbeResult r = runProbe("create", c.env);
        ASSERT_TRUE(r.finished);
        EXPECT_FALSE(r.crashed) << r.err;
        EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
        // An empty expected string is found at position 0, so "" in a case means that this stream
        // is not checked.
        EXPECT_NE(r.out.find(c.stdout_has), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.stderr_has), std::string::npos) << r.err;
        if (c.exit_code == 255) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
    }
}

// run() shows the main form, ends when it has closed (a hidden second form notwithstanding),
// sees the user's input and names the program.
TEST(ApplicationRun, ReturnsWhenTheMainFormCloses) {
    const ProbeResult r = runProbe("run", {{"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_TRUE(r.finished);
    EXPECT_FALSE(r.crashed) << r.err;
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // queries=2 because the probe closes its form twice in a row and the first close is refused.
    EXPECT_EQ(r.out, "run=0 shown=1 input=1 queries=2 name=Kvor_win\n");
}

} // namespace
