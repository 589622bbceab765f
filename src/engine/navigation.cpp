/*
 * Turns keys and typed characters into changes of a Navigation plus a KeyOutcome that tells the
 * caller what to do next. Page moves go through turnPage and goToPage, selection moves are worked
 * out in keyDown, and an input without effect yields the default outcome, KeyAction::None.
 */
#include "engine/navigation.h"

#include "menu/menu_model.h"

namespace winkvor {

namespace {
constexpr int kLastPage = kPageCount - 1;

// Stops at both ends instead of wrapping: +1 on page index 19 would give 20, so the index stays
// and the outcome is None.
KeyOutcome turnPage(Navigation& nav, int delta) {
    const int target = nav.page_index + delta;
    if (target < 0 || target > kLastPage) {
        return {};
    }
    nav.page_index = target;
    return {KeyAction::ShowPage};
}

KeyOutcome goToPage(Navigation& nav, int page) {
    nav.page_index = page;
    return {KeyAction::ShowPage};
}
} // namespace

KeyOutcome keyDown(Navigation& nav, Key key) {
    switch (key) {
    case Key::Escape:
        return nav.error_code == 0 ? KeyOutcome{KeyAction::Close} : KeyOutcome{};
    case Key::PageDown:
        return turnPage(nav, +1);
    case Key::PageUp:
        return turnPage(nav, -1);
    case Key::Home:
        return goToPage(nav, 0);
    case Key::End:
        return goToPage(nav, kLastPage);
    // Left and Right jump between 1..5 and 6..10, so 7 becomes 2 and 2 becomes 7; a selection
    // already on that side stays.
    case Key::Left:
        if (nav.selection <= 5) {
            return {};
        }
        nav.selection -= 5;
        return {KeyAction::Refresh};
    case Key::Right:
        if (nav.selection >= 6) {
            return {};
        }
        nav.selection += 5;
        return {KeyAction::Refresh};
    case Key::Down:
        // Comparing with >= also brings a selection above 10 back to 1.
        nav.selection = nav.selection >= 10 ? 1 : nav.selection + 1;
        return {KeyAction::Refresh};
    case Key::Up:
        nav.selection = nav.selection <= 1 ? 10 : nav.selection - 1;
        return {KeyAction::Refresh};
    case Key::F1:
        return {KeyAction::Help};
    case Key::Enter:
        return {KeyAction::Choose, nav.selection};
    default:
        return {};
    }
}

KeyOutcome keyPress(Navigation& nav, char32_t character) {
    if (character >= U'0' && character <= U'9') {
        // Positions start at 1, so '0' chooses position 1 and '9' position 10; the stored
        // selection is not touched.
        return {KeyAction::Choose, static_cast<int>(character - U'0') + 1};
    }
    if (character == U'+') {
        return turnPage(nav, +1);
    }
    if (character == U'-') {
        return turnPage(nav, -1);
    }
    return {};
}

std::string statusText(const Navigation& nav, int shown_position) {
    return std::to_string(programNumber(nav.page_index, shown_position)) +
           (nav.timeout_marker ? " * " : " ");
}

} // namespace winkvor
