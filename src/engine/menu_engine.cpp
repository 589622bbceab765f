/*
 * Holds the menu's state between inputs and answers an input with a MenuUpdate that tells the view
 * what to redraw and whether the menu ends. The start call must come first, since it loads the
 * record, sets the navigation and may create the inactivity clock. Keys and characters become a
 * KeyOutcome, which is turned into an update, while clicks go straight to the choice. An ending is
 * only marked in the update; leave carries it out.
 */
#include "engine/menu_engine.h"

#include "engine/help_texts.h"
#include "engine/main_window_logic.h"
#include "start_exit/leaving.h"
#include "start_exit/watchdog.h"

#include <utility>

namespace winkvor {

MenuEngine::MenuEngine(Parameters params, std::string state_path)
    : params_(std::move(params)), state_path_(std::move(state_path)) {}

void MenuEngine::start(Clock::time_point now) {
    // The order is fixed by what the steps need: loadState takes the start-up result,
    // startNavigation the loaded preselection, and the watchdog the loaded record.
    startup_ = startUp(params_, menu_);
    const LoadedState loaded = loadState(startup_, state_path_);
    state_ = loaded.record;
    nav_ = startNavigation(startup_, loaded.preselection);
    applyStoredStyle(state_.style_index, colours_);
    highlighted_ = nav_.selection;
    if (startup_.timeout_requested && !errorMode()) {
        inactivity_.emplace(startup_.timeout_seconds);
        // The new clock's deadline is the zero time point until this sets it to now plus the span.
        inactivity_->restart(now);
        watchdog::watchTimeout(std::chrono::seconds(startup_.timeout_seconds), state_, state_path_);
    }
}

MenuUpdate MenuEngine::outcome(KeyOutcome key) {
    switch (key.action) {
    case KeyAction::Close:
        return close();
    // The page index in nav_ has already changed when this runs, so only the flag and the
    // highlight are left to report.
    case KeyAction::ShowPage: {
        MenuUpdate update = highlight(nav_.selection);
        update.page = true;
        return update;
    }
    case KeyAction::Refresh:
        return highlight(nav_.selection);
    case KeyAction::Help:
        return openHelp();
    case KeyAction::Choose:
        return choose(key.position);
    case KeyAction::None:
        break;
    }
    return {};
}

MenuUpdate MenuEngine::highlight(int position) {
    highlighted_ = position;
    MenuUpdate update;
    update.highlight = true;
    return update;
}

// In error mode no button ends the menu with a number: there is no menu to choose from.
MenuUpdate MenuEngine::choose(int position) {
    MenuUpdate update;
    // When this yields no choice, the ending stays None and the menu goes on.
    update.choice = Choice::of(startup_, nav_.page_index, position);
    if (update.choice) {
        update.ending = Ending::Choose;
    }
    return update;
}

// While the help is open the main menu takes no keys: the help has its own.
MenuUpdate MenuEngine::key(Key key) {
    return help_open_ ? MenuUpdate{} : outcome(keyDown(nav_, key));
}

MenuUpdate MenuEngine::character(char32_t typed) {
    return help_open_ ? MenuUpdate{} : outcome(typedCharacter(nav_, menu_, typed));
}

MenuUpdate MenuEngine::accelerator(char32_t typed) {
    if (help_open_) {
        return {};
    }
    // Unlike character, an unmatched letter does not fall back to the key table; it reaches choose
    // as position 0.
    return choose(acceleratorPosition(menu_, nav_.page_index, typed));
}

MenuUpdate MenuEngine::clickButton(int position) {
    return choose(position);
}

// An index out of range leaves the page as it is and gives an empty update, so the view has
// nothing to redraw.
MenuUpdate MenuEngine::showPage(int page_index) {
    if (page_index < 0 || page_index >= kPageCount) {
        return {};
    }
    nav_.page_index = page_index;
    return outcome({KeyAction::ShowPage});
}

MenuUpdate MenuEngine::previousPage() {
    return nav_.page_index > 0 ? showPage(nav_.page_index - 1) : MenuUpdate{};
}

MenuUpdate MenuEngine::nextPage() {
    return nav_.page_index < kPageCount - 1 ? showPage(nav_.page_index + 1) : MenuUpdate{};
}

MenuUpdate MenuEngine::close() {
    MenuUpdate update;
    update.ending = Ending::Close;
    return update;
}

MenuUpdate MenuEngine::point(int position) {
    // Position 0 or 11 falls back to the selection. Pointing changes only the highlight, not
    // nav_.selection, so Enter keeps its button.
    const bool on_button = position >= 1 && position <= kPositionsPerPage;
    return highlight(on_button ? position : nav_.selection);
}

// While the help is open no number label is highlighted. In error mode the help opens on the
// page that explains the codes; otherwise on the page it was left at.
MenuUpdate MenuEngine::openHelp() {
    help_open_ = true;
    if (errorMode()) {
        help_page_ = kErrorCodesPage;
    }
    MenuUpdate update = highlight(0);
    update.help = true;
    return update;
}

// When the help closes, the menu shows again the button Enter chooses.
MenuUpdate MenuEngine::closeHelp() {
    help_open_ = false;
    MenuUpdate update = highlight(nav_.selection);
    update.help = true;
    return update;
}

MenuUpdate MenuEngine::toggleStyle() {
    // The qualified name is needed to reach the free function, which the member of the same name
    // would otherwise hide. It changes the index in the record, so the new style is part of what
    // gets saved.
    winkvor::toggleStyle(state_.style_index, colours_);
    MenuUpdate update = highlight(nav_.selection);
    update.colours = true;
    return update;
}

// The stored byte is kept as it is (2..255 also mean "on") until this changes it.
MenuUpdate MenuEngine::toggleOnTop() {
    // A stored 7 counts as on and becomes 0; the next call then writes 1.
    state_.on_top = onTop() ? 0 : 1;
    MenuUpdate update;
    update.on_top = true;
    return update;
}

void MenuEngine::userInput(Clock::time_point now) {
    if (inactivity_) {
        inactivity_->restart(now);
    }
}

MenuUpdate MenuEngine::tick(Clock::time_point now) {
    MenuUpdate update;
    // In error mode, or when no time-out was asked for, there is no clock and a tick changes
    // nothing.
    if (inactivity_ && inactivity_->expired(now)) {
        update.ending = Ending::Timeout;
    }
    return update;
}

std::optional<std::chrono::milliseconds> MenuEngine::nextTick(Clock::time_point now) const {
    // No value means that no timer is needed, whereas a wait of zero means that the deadline has
    // passed.
    if (!inactivity_) {
        return std::nullopt;
    }
    return inactivity_->nextWait(now);
}

void MenuEngine::inputHandled() const {
    if (inactivity_) {
        watchdog::inputSeen(state_);
    }
}

void MenuEngine::leave(const MenuUpdate& update) {
    Leaving leaving{startup_, state_, state_path_};
    switch (update.ending) {
    case Ending::Close:
        leaving.closeQuery();
        break;
    case Ending::Choose:
        // The optional is read only when it is filled; an update marked Choose without a choice
        // does nothing here.
        if (update.choice) {
            leaving.choose(*update.choice);
        }
        break;
    case Ending::Timeout:
        leaving.timeoutExpired();
        break;
    case Ending::None:
        break;
    }
}

std::string MenuEngine::errorCause(std::size_t name_limit) const {
    return startupErrorCause(startup_, params_, name_limit);
}

std::string MenuEngine::errorLine() const {
    return startupErrorMessage(startup_, params_);
}

} // namespace winkvor
