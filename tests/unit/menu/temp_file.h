#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace winkvor::test {

// A file with the given bytes in the temp directory, removed again at the end of the test.
class TempFile {
public:
    explicit TempFile(std::string_view bytes) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "winkvor-a-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        path_ = pattern;
        if (fd >= 0) {
            std::size_t done = 0;
            while (done < bytes.size()) {
                const ::ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
                if (n <= 0) {
                    break;
                }
                done += static_cast<std::size_t>(n);
            }
            ::close(fd);
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace winkvor::test
