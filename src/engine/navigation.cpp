#include "engine/navigation.h"

#include "forms_types/types.h"
#include "menu/menu_model.h"

namespace winkvor {

namespace {
constexpr int kLastPage = kPageCount - 1;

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

KeyOutcome keyDown(Navigation& nav, int virtual_key) {
    switch (virtual_key) {
    case forms::vk::Escape:
        return nav.error_code == 0 ? KeyOutcome{KeyAction::Close} : KeyOutcome{};
    case forms::vk::Next:
        return turnPage(nav, +1);
    case forms::vk::Prior:
        return turnPage(nav, -1);
    case forms::vk::Home:
        return goToPage(nav, 0);
    case forms::vk::End:
        return goToPage(nav, kLastPage);
    case forms::vk::Left:
        if (nav.selection <= 5) {
            return {};
        }
        nav.selection -= 5;
        return {KeyAction::Refresh};
    case forms::vk::Right:
        if (nav.selection >= 6) {
            return {};
        }
        nav.selection += 5;
        return {KeyAction::Refresh};
    case forms::vk::Down:
        nav.selection = nav.selection >= 10 ? 1 : nav.selection + 1;
        return {KeyAction::Refresh};
    case forms::vk::Up:
        nav.selection = nav.selection <= 1 ? 10 : nav.selection - 1;
        return {KeyAction::Refresh};
    case forms::vk::F1:
        return {KeyAction::Help};
    case forms::vk::Return:
        return {KeyAction::Choose, nav.selection};
    default:
        return {};
    }
}

KeyOutcome keyPress(Navigation& nav, char32_t character) {
    if (character >= U'0' && character <= U'9') {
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
