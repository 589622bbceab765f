#pragma once

// A menu file in a folder of the test's own, and engines started on it.

#include "engine/menu_engine.h"
#include "test_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace winkvor::test {

// Page 1 "Erste" with "Eins", "&Word" and "&5 Fünf"; page 2 with five labels; the rest empty.
constexpr const char* kMenu = "#Erste\r\nEins\r\n&Word\r\n&5 F\x81nf\r\n"
                              "#Zweite\r\nA\r\nB\r\nC\r\nD\r\nE\r\n";

class EngineFiles : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("winkvor-engine-" + processTag() + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "m.dat", std::ios::binary) << kMenu;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const char* name) const { return utf8Path(dir_ / name); }
    // An engine started on the menu file (or on a missing one) with the given parameters.
    MenuEngine started(std::vector<std::string> after_file = {}, bool missing = false) {
        Parameters params{missing ? path("fehlt.dat") : path("m.dat")};
        params.insert(params.end(), after_file.begin(), after_file.end());
        MenuEngine engine(params, path("winkvor.dat"));
        engine.start(MenuEngine::Clock::time_point{});
        return engine;
    }

    std::filesystem::path dir_;
};

} // namespace winkvor::test
