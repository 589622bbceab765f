#include "start_exit/state_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace winkvor {

namespace {

constexpr std::size_t kLastNumberOffset = 0;
constexpr std::size_t kStyleIndexOffset = 4;
constexpr std::size_t kOnTopOffset = 8;
constexpr std::size_t kReservedOffset = 9;

using RecordBytes = std::array<std::uint8_t, kStateRecordSize>;

void putInt32(RecordBytes& bytes, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

std::int32_t getInt32(const RecordBytes& bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

// Reads up to one record into bytes, which keep whatever a short or broken read placed in
// them. True only when all 12 bytes arrived and the file closed cleanly.
bool readRecord(const std::string& path, RecordBytes& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::size_t filled = 0;
    bool read_ok = true;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            read_ok = false;
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    const bool closed = ::close(fd) == 0;
    return read_ok && closed;
}

bool writeAll(int fd, const RecordBytes& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

// Page and position of a last number: while n > 10, n -= 10 and p += 1, in one step.
// Examples: 15 -> (1, 5), 10 -> (0, 10), 200 -> (19, 10), -5 -> (0, -5).
Preselection preselectionFor(std::int32_t last_number) {
    if (last_number <= 10) {
        return {0, last_number};
    }
    const int page = (last_number - 1) / 10;
    return {page, last_number - page * 10};
}

} // namespace

std::array<std::uint8_t, kStateRecordSize> encodeState(const StateRecord& record) {
    RecordBytes bytes{};
    putInt32(bytes, kLastNumberOffset, record.last_number);
    putInt32(bytes, kStyleIndexOffset, record.style_index);
    bytes[kOnTopOffset] = record.on_top;
    for (std::size_t i = 0; i < record.reserved.size(); ++i) {
        bytes[kReservedOffset + i] = record.reserved[i];
    }
    return bytes;
}

StateRecord decodeState(const std::array<std::uint8_t, kStateRecordSize>& bytes) {
    StateRecord record;
    record.last_number = getInt32(bytes, kLastNumberOffset);
    record.style_index = getInt32(bytes, kStyleIndexOffset);
    record.on_top = bytes[kOnTopOffset];
    for (std::size_t i = 0; i < record.reserved.size(); ++i) {
        record.reserved[i] = bytes[kReservedOffset + i];
    }
    return record;
}

LoadedState loadState(const StartupResult& startup, const std::string& path) {
    LoadedState loaded;
    // In error mode the file stays untouched, so a wrong call cannot cost the saved state.
    if (startup.error_code != 0) {
        return loaded;
    }
    RecordBytes bytes{};
    const bool read_ok = readRecord(path, bytes);
    loaded.record = decodeState(bytes);
    if (!read_ok || startup.menu_read_failed) {
        // First-run defaults; the reserved bytes keep what the read left there.
        loaded.record.last_number = 1;
        loaded.record.style_index = 0;
        loaded.record.on_top = 1;
        return loaded;
    }
    if (startup.preselect_flag && loaded.record.last_number <= 1000) {
        loaded.preselection = preselectionFor(loaded.record.last_number);
    }
    return loaded;
}

bool saveState(const StateRecord& record, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, encodeState(record));
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

} // namespace winkvor
