// The main of every test program that runs in the forms application of the backend built, as
// the program does: the toolkit contract and the windows. Nothing of the toolkit itself.

#include "forms/forms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#ifndef _WIN32
    // The Qt backend draws offscreen unless told otherwise.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
    std::string why_not;
    const std::unique_ptr<forms::Application> app =
        forms::Application::create(argc, argv, nullptr, why_not);
    if (!app) {
        std::fprintf(stderr, "no window can be shown: %s\n", why_not.c_str());
        return 1;
    }
    return RUN_ALL_TESTS();
}
