#pragma once

#include "engine/inactivity.h"
#include "engine/navigation.h"
#include "engine/styles.h"
#include "menu/menu_model.h"
#include "start_exit/command_line.h"
#include "start_exit/leaving.h"
#include "start_exit/startup.h"
#include "start_exit/state_file.h"

#include <cstddef>
#include <optional>
#include <string>

namespace winkvor {

// How a call ends the menu, if it does.
enum class Ending : std::uint8_t {
    None,
    Close,   // left without a choice: the view closes (the window asks closeQuery first)
    Choose,  // the process ends with the program number, saved
    Timeout, // the process ends with 1001, saved
};

// What one call of the engine changed, for its view to draw, and how the menu ends. Plain
// values: the engine draws nothing and ends nothing itself; the view hands an ending to leave()
// (MenuDriver does for the views that read their own input).
struct MenuUpdate {
    bool page = false;      // another page: tabs, page title and button captions
    bool highlight = false; // the highlighted number label and the status field
    bool colours = false;   // the style's colours
    bool on_top = false;    // the always-on-top setting
    bool help = false;      // the help opened or closed
    Ending ending = Ending::None;
    std::optional<Choice> choice; // for Choose: the button, as its program number

    int number() const { return choice ? choice->number() : 0; }

    bool any() const {
        return page || highlight || colours || on_top || help || ending != Ending::None;
    }
    friend bool operator==(const MenuUpdate&, const MenuUpdate&) = default;
};

// The whole menu behind every view: parameters, the menu read from its file, the start-up
// result (error mode and its cause), the stored record, page and selection, the style, the
// highlighted position, the inactivity clock and the help page. A view turns its input into
// these calls and draws what the answers say; the rules of keys, pages and ends are here once.
class MenuEngine {
public:
    using Clock = InactivityClock::Clock;

    MenuEngine(Parameters params, std::string state_path = kStateFileName);

    // Reads the menu file and the state file, and starts the time-out's clock.
    void start(Clock::time_point now = Clock::now());

    // Keys and typed characters.
    MenuUpdate key(Key key);
    MenuUpdate character(char32_t typed);
    // Alt and a character: only a button whose caption marks it as its key.
    MenuUpdate accelerator(char32_t typed);

    // Clicks and the pointer.
    MenuUpdate clickButton(int position);
    MenuUpdate showPage(int page_index);
    MenuUpdate previousPage();
    MenuUpdate nextPage();
    MenuUpdate close();
    // The pointer over a button previews its number; 0 (nowhere) shows the selection again.
    MenuUpdate point(int position);

    MenuUpdate openHelp();
    MenuUpdate closeHelp();
    void setHelpPage(int page) { help_page_ = page; }

    MenuUpdate toggleStyle();
    MenuUpdate toggleOnTop();

    // Any input restarts the time-out; tick looks at it.
    void userInput(Clock::time_point now = Clock::now());
    MenuUpdate tick(Clock::time_point now = Clock::now());
    // How long until tick should look again; nothing without a time-out.
    std::optional<std::chrono::milliseconds> nextTick(Clock::time_point now = Clock::now()) const;
    // After an input was handled: the watchdog's copy of the record and of the time-out.
    void inputHandled() const;

    // Carries out an ending: Choose and Timeout save and end the process, Close saves the
    // record with no choice and returns (the view then closes).
    void leave(const MenuUpdate& update);

    const Parameters& parameters() const { return params_; }
    const MenuModel& menu() const { return menu_; }
    const StartupResult& startup() const { return startup_; }
    const StateRecord& state() const { return state_; }
    const Navigation& navigation() const { return nav_; }
    const StyleColors& colours() const { return colours_; }
    bool errorMode() const { return startup_.error_code != 0; }
    bool onTop() const { return state_.on_top != 0; }
    int highlighted() const { return highlighted_; }
    bool helpOpen() const { return help_open_; }
    int helpPage() const { return help_page_; }
    bool timeoutRunning() const { return inactivity_.has_value(); }
    // Why the menu is in error mode, a sentence in the user's language (a longer file name
    // shortened in the middle to name_limit characters); empty otherwise.
    std::string errorCause(std::size_t name_limit = static_cast<std::size_t>(-1)) const;
    // The line for stderr that names the error; empty when there is none.
    std::string errorLine() const;

private:
    MenuUpdate outcome(KeyOutcome key);
    MenuUpdate highlight(int position);
    MenuUpdate choose(int position);

    Parameters params_;
    std::string state_path_;
    MenuModel menu_;
    StartupResult startup_;
    StateRecord state_;
    Navigation nav_;
    StyleColors colours_ = kUnstyled;
    int highlighted_ = 0;
    bool help_open_ = false;
    int help_page_ = 0;
    std::optional<InactivityClock> inactivity_;
};

} // namespace winkvor
