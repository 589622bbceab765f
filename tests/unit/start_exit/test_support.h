#pragma once

#include "test_platform.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace winkvor::test {

// A fresh directory under the system's temp folder, removed with everything in it. Its name
// comes from the running test, so that a death test's child process finds the same one.
class TempDir {
public:
    TempDir() {
        static std::string last_test;
        static int made_in_test = 0;
        const std::string test = stableTestName();
        made_in_test = test == last_test ? made_in_test + 1 : 0;
        last_test = test;
        std::error_code error;
        path_ = std::filesystem::temp_directory_path(error) /
                fsPath("winkvor-" + test + "-" + std::to_string(made_in_test));
        if (error || (!std::filesystem::create_directories(path_, error) &&
                      !std::filesystem::is_directory(path_, error))) {
            path_.clear();
        }
    }
    ~TempDir() {
        if (path_.empty()) {
            return;
        }
        // Read-only entries (the tests make some) could not be removed otherwise.
        std::error_code ignored;
        const auto writable = std::filesystem::perms::owner_all;
        std::filesystem::permissions(path_, writable, std::filesystem::perm_options::add, ignored);
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            std::filesystem::permissions(it->path(), writable, std::filesystem::perm_options::add,
                                         ignored);
        }
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool ok() const { return !path_.empty(); }
    // A UTF-8 path inside the directory.
    std::string path(const std::string& name) const { return utf8Path(path_ / fsPath(name)); }
    const std::filesystem::path& root() const { return path_; }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::string file = path(name);
        std::ofstream out(fsPath(file), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    std::string write(const std::string& name, const std::string& text) const {
        return write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

private:
    std::filesystem::path path_;
};

inline std::vector<std::uint8_t> readBytes(const std::string& file) {
    std::ifstream in(fsPath(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Failure messages show a case row by its name rather than as raw bytes. Test files bring
// it into the namespace of their case structs with `using test::PrintTo;`.
template <class Case>
requires requires(const Case& row) {
    row.name;
}
void PrintTo(const Case& row, std::ostream* os) {
    *os << row.name;
}

// Names each row of a case table after its `name` field.
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
        return row.param.name;
    }
};

} // namespace winkvor::test
