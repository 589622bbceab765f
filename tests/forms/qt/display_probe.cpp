// Runs forms::Application in a process of its own, for application_test.cpp.
//   display_probe create   exit 0 when an application could be made, else 3 and the reason
//   display_probe run      run a main form until it closes, reporting what happened

#include "forms/forms.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

// Stands in for the program's own way of giving up: the reason on stderr, then 255.
void giveUp(const char* reason) {
    std::fprintf(stderr, "give up: %s\n", reason != nullptr ? reason : "(no reason)");
    std::fflush(stderr);
    std::_Exit(255);
}

int runMainForm(forms::Application& app) {
    app.setTitle("Kvor_win");
    int input = 0;
    int queries = 0;
    bool shown_by_run = false;
    app.onUserInput = [&] { ++input; };

    forms::Form main_form;
    main_form.setClientSize(200, 100);
    main_form.onCloseQuery = [&] { return ++queries >= 2; }; // the first close is refused
    forms::Form hidden_form; // like the help window, never shown: must not keep the loop alive

    forms::Timer step;
    step.onTimeout = [&] {
        shown_by_run = main_form.isVisible();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(static_cast<QWidget*>(main_form.nativeHandle()), &key);
        main_form.close();
        main_form.close();
    };
    step.start(std::chrono::milliseconds(0));
    forms::Timer watchdog;
    watchdog.onTimeout = [] {
        std::printf("run did not return\n");
        std::fflush(stdout);
        std::_Exit(9);
    };
    watchdog.start(std::chrono::seconds(10));

    const int result = app.run(main_form);
    std::printf("run=%d shown=%d input=%d queries=%d name=%s\n", result, shown_by_run ? 1 : 0,
                input > 0 ? 1 : 0, queries, QCoreApplication::applicationName().toUtf8().data());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool run = argc > 1 && std::strcmp(argv[1], "run") == 0;
    std::string why_not;
    std::unique_ptr<forms::Application> app =
        forms::Application::create(argc, argv, giveUp, why_not);
    if (!app) {
        std::printf("no application: %s\n", why_not.c_str());
        return 3;
    }
    if (run) {
        return runMainForm(*app);
    }
    std::printf("created\n");
    return 0;
}
