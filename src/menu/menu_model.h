#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace winkvor {

constexpr int kGroupCount = 20;
constexpr int kPositionsPerGroup = 10;
constexpr int kLabelCapacity = 36;

// A length-prefixed label of at most 36 Windows-1252 bytes.
class LabelText {
public:
    std::uint8_t length() const { return length_; }
    std::string_view view() const { return {chars_.data(), length_}; }
    // Appends one byte; a byte beyond the 36th is not stored. Returns whether it was stored.
    bool append(std::uint8_t byte) {
        if (length_ >= kLabelCapacity) {
            return false;
        }
        chars_[length_] = static_cast<char>(byte);
        ++length_;
        return true;
    }
    // Appends as many of the bytes as fit; the reader copies a run of characters at once.
    void append(const std::uint8_t* bytes, std::size_t count) {
        const std::size_t room = static_cast<std::size_t>(kLabelCapacity - length_);
        const std::size_t n = count < room ? count : room;
        std::memcpy(chars_.data() + length_, bytes, n);
        length_ = static_cast<std::uint8_t>(length_ + n);
    }
    std::uint8_t at(int i) const {
        return static_cast<std::uint8_t>(chars_[static_cast<unsigned>(i)]);
    }
    void set(int i, std::uint8_t byte) {
        chars_[static_cast<unsigned>(i)] = static_cast<char>(byte);
    }

private:
    std::uint8_t length_ = 0;
    std::array<char, kLabelCapacity> chars_{};
};

inline bool operator==(const LabelText& a, const LabelText& b) {
    return a.view() == b.view();
}

// Twenty groups, each with a name and ten button labels.
struct MenuModel {
    std::array<LabelText, kGroupCount> group_names{};
    std::array<LabelText, kGroupCount * kPositionsPerGroup> button_labels{};

    // g in 1..20, k in 1..10.
    const LabelText& groupName(int g) const { return group_names[index(g)]; }
    LabelText& groupName(int g) { return group_names[index(g)]; }
    const LabelText& buttonLabel(int g, int k) const { return button_labels[index(g, k)]; }
    LabelText& buttonLabel(int g, int k) { return button_labels[index(g, k)]; }

private:
    static std::size_t index(int g) { return static_cast<std::size_t>(g - 1); }
    static std::size_t index(int g, int k) {
        return static_cast<std::size_t>((g - 1) * kPositionsPerGroup + (k - 1));
    }
};

inline bool operator==(const MenuModel& a, const MenuModel& b) {
    return a.group_names == b.group_names && a.button_labels == b.button_labels;
}

// Page index 0..19 and position 1..10 give the program number 1..200.
constexpr int programNumber(int page_index, int position) {
    return page_index * kPositionsPerGroup + position;
}

} // namespace winkvor
