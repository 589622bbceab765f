#pragma once

#include "test_platform.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace winkvor::test {

// A file with the given bytes in the temp directory, removed again at the end of the test.
class TempFile {
public:
    explicit TempFile(std::string_view bytes) {
        static std::atomic<unsigned> counter{0};
        const std::string name =
            "winkvor-a-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter++);
        path_ = test::utf8Path(std::filesystem::temp_directory_path() / name);
        std::ofstream out(test::fsPath(path_), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(test::fsPath(path_), ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace winkvor::test
