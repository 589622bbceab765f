/*
 * Converts the saved state between a StateRecord and its fixed byte layout, and decides at startup
 * what of it is used. loadState reads the bytes, decodes them, replaces them with defaults where
 * needed and derives the preselection; saveState encodes and writes. Reading and writing the file
 * itself is left to readStateBytes and writeStateBytes. encodeState and decodeState share the
 * offsets below and must change together, or files already saved are misread.
 */
#include "start_exit/state_file.h"

#include "start_exit/state_file_io.h"

namespace winkvor {

namespace {

constexpr std::size_t kLastNumberOffset = 0;
constexpr std::size_t kStyleIndexOffset = 4;
constexpr std::size_t kOnTopOffset = 8;
constexpr std::size_t kReservedOffset = 9;

// Lowest byte first, whatever the machine's own order: 300 is stored as 2C 01 00 00, and -5, taken
// as unsigned, as FB FF FF FF.
void putInt32(RecordBytes& bytes, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

std::int32_t getInt32(const RecordBytes& bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Widened to unsigned before the shift: a byte of 80 or more moved up by 24 bits would not
        // fit a signed int.
        bits |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

// Page and position of a last number: while n > 10, n -= 10 and p += 1, in one step.
// Examples: 15 -> (1, 5), 10 -> (0, 10), 200 -> (19, 10), -5 -> (0, -5).
Preselection preselectionFor(std::int32_t last_number) {
    if (last_number <= 10) {
        return {0, last_number};
    }
    // The 1 taken off keeps full tens on their own page: 20 gives (1, 10), not (2, 0).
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
    // The bytes are decoded even after a failed read, since the reserved ones are kept; they start
    // as zero, so none is undefined.
    const bool read_ok = readStateBytes(path, bytes);
    loaded.record = decodeState(bytes);
    // A menu that was read only in part also discards the saved values, even if the state file
    // itself was fine. Returning here skips the preselection too.
    if (!read_ok || startup.menu_read_failed) {
        // First-run defaults; the reserved bytes keep what the read left there.
        loaded.record.last_number = 1;
        loaded.record.style_index = 0;
        loaded.record.on_top = 1;
        return loaded;
    }
    // 1000 is the last number that preselects, as (99, 10); 1001 leaves the preselection at its
    // default. There is no lower bound, so zero and negative numbers pass through as positions on
    // page 0.
    if (startup.preselect_flag && loaded.record.last_number <= 1000) {
        loaded.preselection = preselectionFor(loaded.record.last_number);
    }
    return loaded;
}

bool saveState(const StateRecord& record, const std::string& path) {
    return writeStateBytes(path, encodeState(record));
}

// Only the end of the name changes, so the temporary file lies in the same folder as the state
// file.
std::string temporaryStateName(const std::string& path) {
    return path + ".new";
}

// In a folder such as /tmp (mode 1777), where everybody may create entries, a link counts only if
// it belongs to the user or to the folder's owner. Both bits must be set for this: 1777 & 1002 is
// 1002, while 0755 gives 0 and any link is followed.
bool mayFollowStateLink(const LinkPlace& place) {
    constexpr unsigned kSticky = 01000;
    constexpr unsigned kOthersWrite = 0002;
    const bool shared_folder =
        (place.folder_mode & (kSticky | kOthersWrite)) == (kSticky | kOthersWrite);
    return !shared_folder || place.link_owner == place.user ||
           place.link_owner == place.folder_owner;
}

} // namespace winkvor
