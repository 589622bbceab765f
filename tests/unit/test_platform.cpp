/*
 * Builds a name from the running test's suite and name plus the process tag, with slashes replaced
 * so that it stays one path component.
 */
#include "test_platform.h"

#include <gtest/gtest.h>

namespace winkvor::test {

std::string stableTestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info == nullptr ? std::string("none")
                                       : std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return name + processTag();
}

} // namespace winkvor::test
