#include "menu/menu_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace winkvor {
namespace {

// Linux's /proc/self/mem opens as a regular file, but reading its first page fails (EIO):
// the file opened, so it is no error of the start-up, and the model is finished all the same.
TEST(ReadMenuFile, FailedReadKeepsAFinishedModel) {
    const char* path = "/proc/self/mem";
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << "no " << path << " here";
    }
    MenuModel model;
    const MenuFileRead read = readMenuFile(path, model);
    EXPECT_EQ(read.problem, OpenProblem::None);
    EXPECT_TRUE(read.read_failed);
    EXPECT_EQ(model.buttonLabel(0, 1).view(), std::string(36, ' '));
    EXPECT_EQ(model.pageTitle(0).length(), 0);
}

} // namespace
} // namespace winkvor
