/*
 * Sends each decoded key, character or mouse report to the handler of the current mode, and draws
 * the screen that belongs to that mode. The engine holds the menu's state, including whether the
 * help is open; kept here are the screen size, the pop-up, the help's scroll position and the
 * target of a mouse press. Handlers pass on the engine's MenuUpdate, or a default one where there
 * is none to pass on. Drawing and hit tests share the stored size, so resize must come before the
 * next input or draw when the screen changes.
 */
#include "text_screen/text_menu.h"

#include "engine/help_texts.h"
#include "engine/main_window_logic.h"

#include <algorithm>

namespace winkvor::term {

void TextMenu::resize(int cols, int rows) {
    cols_ = cols;
    rows_ = rows;
}

Mode TextMenu::mode() const {
    // The help is asked for first, so it wins should the pop-up's flag be set as well.
    if (engine_.helpOpen()) {
        return Mode::Help;
    }
    return popup_open_ ? Mode::Popup : Mode::Main;
}

bool TextMenu::tooSmall() const {
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments.
    return term::tooSmall(cols_, rows_);
}

MenuUpdate TextMenu::input(const InputEvent& e) {
    if (tooSmall()) {
        // Nothing of the menu can be seen: only the way out acts.
        return e.key == Key::Escape ? engine_.close() : MenuUpdate{};
    }
    switch (mode()) {
    case Mode::Main:
        return onMain(e);
    case Mode::Help:
        return onHelp(e);
    case Mode::Popup:
        return onPopup(e);
    }
    return {};
}

MenuUpdate TextMenu::onMain(const InputEvent& e) {
    switch (e.key) {
    case Key::Character:
        return onCharacter(e.character, e.alt);
    case Key::Mouse:
        return onMainMouse(e.mouse);
    case Key::F1:
        return openHelp();
    case Key::F2: {
        // The selection is forced into 1..kPositionsPerPage, so that the pop-up has a button row
        // to open below.
        const int k = std::clamp(engine_.navigation().selection, 1, kPositionsPerPage);
        openPopup(layout::labelCol(k), layout::buttonRow(k) + 1);
        return {};
    }
    case Key::Escape:
        // Esc leaves the menu; in error mode it is also the window's close box.
        return engine_.errorMode() ? engine_.close() : engine_.key(Key::Escape);
    default:
        return engine_.key(e.key);
    }
}

MenuUpdate TextMenu::onCharacter(char32_t c, bool alt) {
    // Alt is tested before "?", so Alt+? goes to the accelerators and does not open the help.
    if (alt) {
        // Alt and a letter is that letter's button; Alt with anything else does nothing.
        return engine_.accelerator(c);
    }
    if (c == U'?') {
        return openHelp(); // the "?" button
    }
    return engine_.character(c);
}

// The help opens where it was left, unless the engine opens it on another page.
MenuUpdate TextMenu::openHelp() {
    // The engine may change the page while opening, so the page is compared before and after. A
    // scroll position means something only for the page it was set on.
    const int page = engine_.helpPage();
    const MenuUpdate update = engine_.openHelp();
    if (engine_.helpPage() != page) {
        help_scroll_ = 0;
    }
    return update;
}

MenuUpdate TextMenu::closeHelp() {
    return engine_.closeHelp();
}

void TextMenu::turnHelp(int page) {
    // Adding the page count first keeps the left operand of % from being negative when going back
    // from page 0: with 3 pages, (-1 + 3) % 3 = 2, the last page.
    engine_.setHelpPage((page + kHelpPageCount) % kHelpPageCount);
    help_scroll_ = 0;
}

MenuUpdate TextMenu::onHelp(const InputEvent& e) {
    // The scroll limit belongs to the page shown and to the way its text is spelled, so it is
    // worked out anew for each event.
    const int last = maxHelpScroll(engine_.helpPage(), unicode_);
    // One row less than the text area, so that a row of the old view stays visible after PageUp or
    // PageDown.
    const int step = help_layout::kTextRows - 1;
    switch (e.key) {
    case Key::Escape:
    case Key::Enter:
        return closeHelp();
    case Key::Tab:
    case Key::Right:
        turnHelp(engine_.helpPage() + 1);
        break;
    case Key::BackTab:
    case Key::Left:
        turnHelp(engine_.helpPage() - 1);
        break;
    case Key::Up:
        help_scroll_ = std::max(0, help_scroll_ - 1);
        break;
    case Key::Down:
        help_scroll_ = std::min(last, help_scroll_ + 1);
        break;
    case Key::PageUp:
        help_scroll_ = std::max(0, help_scroll_ - step);
        break;
    case Key::PageDown:
        help_scroll_ = std::min(last, help_scroll_ + step);
        break;
    case Key::Home:
        help_scroll_ = 0;
        break;
    case Key::End:
        help_scroll_ = last;
        break;
    case Key::Mouse:
        return onMouse(e.mouse);
    default:
        break;
    }
    return {};
}

// The anchor counts from the origin of the menu block, not from the screen's corner.
void TextMenu::openPopup(int anchor_col, int anchor_row) {
    if (engine_.errorMode()) {
        return; // the window hides "O" in error mode
    }
    // Starting from the defaults drops the highlight left by an earlier opening.
    popup_ = {};
    popup_.anchor_col = anchor_col;
    popup_.anchor_row = anchor_row;
    popup_open_ = true;
}

// "Immer im Vordergrund" keeps its stored value: a terminal has nothing to stay above.
MenuUpdate TextMenu::runPopupItem(int item) {
    // Closed before the item acts, so the menu is back in its main mode whichever item was chosen.
    // Items other than 0 do nothing more.
    popup_open_ = false;
    return item == 0 ? engine_.toggleStyle() : MenuUpdate{};
}

MenuUpdate TextMenu::onPopup(const InputEvent& e) {
    switch (e.key) {
    case Key::Up:
    case Key::Down:
        popup_.highlighted = popupMove(popup_.highlighted, e.key);
        break;
    case Key::Enter:
        // With nothing highlighted, Enter leaves the pop-up open.
        if (popup_.highlighted >= 0) {
            return runPopupItem(popup_.highlighted);
        }
        break;
    case Key::Escape:
        popup_open_ = false;
        break;
    case Key::Mouse:
        return onMouse(e.mouse);
    default:
        break;
    }
    return {};
}

// Serves the help and the pop-up, which both act when button 0 is released. The pop-up also acts
// on a press of button 2, but not on that button's release: otherwise the release that follows the
// opening press would close it at once.
MenuUpdate TextMenu::onMouse(const MouseReport& m) {
    const bool release = m.action == MouseAction::Release && m.button == 0;
    const bool menu_press = m.action == MouseAction::Press && m.button == 2;
    if (mode() == Mode::Help) {
        if (release) {
            const int tab = hitHelpTab(cols_, rows_, unicode_, m.col, m.row);
            if (tab >= 0) {
                // A click on the tab already shown also comes here and scrolls its text back to
                // the top.
                turnHelp(tab);
            } else if (hitHelpOk(cols_, rows_, m.col, m.row)) {
                return closeHelp();
            }
        }
        return {};
    }
    if (release || menu_press) {
        const int item = hitPopup(cols_, rows_, popup_, m.col, m.row);
        if (item >= 0) {
            return runPopupItem(item);
        }
        popup_open_ = false; // a click beside the menu closes it
    }
    return {};
}

MenuUpdate TextMenu::onMainMouse(const MouseReport& m) {
    const Hit hit = hitMainMenu(cols_, rows_, engine_.errorMode(), m.col, m.row);
    if (m.action == MouseAction::Motion) {
        // Pointing at a button previews its number; elsewhere the selection shows again.
        return engine_.point(hit.target == Target::Button ? hit.index : 0);
    }
    if (m.action == MouseAction::Press && m.button == 2) {
        const Origin o = blockOrigin(cols_, rows_);
        // Turns screen cells into block cells, one row below the pointer: with the origin at
        // column 10, row 2, a press at column 15, row 6 gives anchor (5, 5).
        openPopup(m.col - o.col, m.row - o.row + 1);
        return {};
    }
    if (m.action == MouseAction::Press && m.button == 0) {
        // Remembered until the release, which counts only if it hits the same target. Moving off a
        // button before letting go thus cancels the click.
        pressed_ = hit;
        return {};
    }
    if (m.action != MouseAction::Release || m.button != 0 || !(hit == pressed_)) {
        return {}; // a click is a press and a release on the same thing
    }
    // Uses up the press, so a second release on the same target needs a new press to count.
    pressed_ = {};
    switch (hit.target) {
    case Target::Page:
        return engine_.showPage(hit.index);
    case Target::Button:
        return engine_.clickButton(hit.index);
    case Target::Help:
        return openHelp();
    case Target::Previous:
        return engine_.previousPage();
    case Target::Next:
        return engine_.nextPage();
    case Target::Close:
        return engine_.close();
    case Target::Menu:
        openPopup(layout::kMenuCol, layout::kButtonsRow - 5);
        return {};
    case Target::None:
        break;
    }
    return {};
}

void TextMenu::draw(Grid& grid) const {
    // Tested before the mode, as in input(), so that the keys that act match what is on the
    // screen.
    if (tooSmall()) {
        drawTooSmall(grid, unicode_);
        return;
    }
    if (mode() == Mode::Help) {
        drawHelp(grid, {engine_.helpPage(), help_scroll_, unicode_});
        return;
    }
    MainMenuView view;
    view.menu = &engine_.menu();
    view.nav = engine_.navigation();
    view.highlighted = engine_.highlighted();
    view.unicode = unicode_;
    // Outside error mode both fields keep their defaults.
    if (engine_.errorMode()) {
        view.error_caption = errorCaption(engine_.startup().error_code);
        view.cause = engine_.errorLine();
    }
    drawMainMenu(grid, view);
    // Drawn after the main menu, because its cells must replace the ones beneath.
    if (mode() == Mode::Popup) {
        // A copy, since draw() is const: popup_ keeps the anchor and highlight, while the other
        // two values are taken afresh at each drawing.
        PopupView popup = popup_;
        popup.unicode = unicode_;
        popup.on_top = engine_.onTop();
        drawPopup(grid, popup);
    }
}

} // namespace winkvor::term
