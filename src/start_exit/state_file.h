#pragma once

#include "start_exit/startup.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace winkvor {

inline constexpr const char* kStateFileName = "winkvor.dat";
constexpr std::size_t kStateRecordSize = 12;

using RecordBytes = std::array<std::uint8_t, kStateRecordSize>;

// 12 bytes on disk, little-endian: last number (i32), style index (i32), on top (u8),
// three reserved bytes.
struct StateRecord {
    std::int32_t last_number = 0;
    std::int32_t style_index = 0;
    std::uint8_t on_top = 0;
    std::array<std::uint8_t, 3> reserved{};

    friend bool operator==(const StateRecord&, const StateRecord&) = default;
};

std::array<std::uint8_t, kStateRecordSize> encodeState(const StateRecord& record);
StateRecord decodeState(const std::array<std::uint8_t, kStateRecordSize>& bytes);

struct Preselection {
    int page_index = 0; // may be above 19; the caller ignores that
    int selection = 0;  // may be below 1; the caller corrects that

    friend bool operator==(const Preselection&, const Preselection&) = default;
};

struct LoadedState {
    StateRecord record;
    std::optional<Preselection> preselection;
};

// Loads the state for a start-up result. In error mode the file is not touched and the
// record is all zero.
LoadedState loadState(const StartupResult& startup, const std::string& path = kStateFileName);

// Replaces the file with one record, creating it if need be: a reader, and the next start after
// a kill at any instant, finds the old file or the new record, never an empty or half-written
// one. Returns false on failure, which does not change how the program ends.
bool saveState(const StateRecord& record, const std::string& path = kStateFileName);

} // namespace winkvor
