#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace winkvor {

constexpr int kPageCount = 20;
constexpr int kPositionsPerPage = 10;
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

// Twenty pages, each with a title and ten button labels. A page is its index 0..19 here as
// everywhere in the code; only what the user reads counts from 1 ("01".."20").
struct MenuModel {
    std::array<LabelText, kPageCount> page_titles{};
    std::array<LabelText, kPageCount * kPositionsPerPage> button_labels{};

    // page in 0..19, position in 1..10.
    const LabelText& pageTitle(int page) const { return page_titles[index(page)]; }
    LabelText& pageTitle(int page) { return page_titles[index(page)]; }
    const LabelText& buttonLabel(int page, int position) const {
        return button_labels[index(page, position)];
    }
    LabelText& buttonLabel(int page, int position) { return button_labels[index(page, position)]; }

private:
    static std::size_t index(int page) { return static_cast<std::size_t>(page); }
    static std::size_t index(int page, int position) {
        return static_cast<std::size_t>(page * kPositionsPerPage + (position - 1));
    }
};

inline bool operator==(const MenuModel& a, const MenuModel& b) {
    return a.page_titles == b.page_titles && a.button_labels == b.button_labels;
}

// Page index 0..19 and position 1..10 give the program number 1..200.
constexpr int programNumber(int page_index, int position) {
    return page_index * kPositionsPerPage + position;
}

} // namespace winkvor
