#pragma once

#include "engine/menu_engine.h"
#include "forms/forms.h"
#include "start_exit/command_line.h"
#include "start_exit/state_file.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace winkvor {

class HelpWindow;

// One control of each kind per position, all with the same parent.
template <class Control, std::size_t... I>
std::array<Control, sizeof...(I)> controlsIn(forms::Container& parent, std::index_sequence<I...>) {
    return {{((void)I, Control(parent))...}};
}

// The main window (the old TForm1): twenty tabs, a page title, ten buttons with number labels
// and a bottom row of small buttons and the status field. It turns the toolkit's events into
// the engine's calls and shows what they change; its construction runs the whole start-up.
class MainWindow : public forms::Form {
public:
    explicit MainWindow(const Parameters& params, std::string state_path = kStateFileName);

    void setHelpWindow(HelpWindow* help);
    // Builds the help window when it is first needed, if it is not there yet.
    void setHelpWindowFactory(std::function<HelpWindow*()> factory) {
        help_factory_ = std::move(factory);
    }
    // Called for every key, click, wheel turn and mouse movement in any window.
    void userInput() { engine_.userInput(); }
    forms::Color panelColour() const { return engine_.colours().panel; }

    const MenuEngine& engine() const { return engine_; }
    const StartupResult& startup() const { return engine_.startup(); }
    const StateRecord& state() const { return engine_.state(); }
    const Navigation& navigation() const { return engine_.navigation(); }
    int highlightedPosition() const { return engine_.highlighted(); }

    // Declared first: the controls below are created inside it.
    forms::TabControl tabs;
    forms::Label pageTitle;
    forms::Label statusField; // the number Enter or the pointed button gives
    forms::Label statusBarLeft;
    forms::Label statusBarRight;
    std::array<forms::Label, kPositionsPerPage> numberLabels;  // "0".."9"
    std::array<forms::SpeedButton, kPositionsPerPage> buttons; // positions 1..10
    forms::SpeedButton helpButton;                             // "?"
    forms::SpeedButton previousButton;                         // "<----"
    forms::SpeedButton closeButton;                            // ">ESC<"
    forms::SpeedButton nextButton;                             // "---->"
    forms::SpeedButton menuButton;                             // "O"
    forms::PopupMenu popupMenu;
    int styleItem = -1; // "Toggle Style"
    int onTopItem = -1; // "Immer im Vordergrund"

    // The toolkit's events.
    bool closeQuery();
    void keyDown(int virtual_key);
    void keyPress(char32_t character);
    void contextPopup(forms::ContextSource source, forms::Point screen);
    void pageChanged();

private:
    void createControls();
    void start();
    void enterErrorMode();
    void apply(const MenuUpdate& update);
    void showPage();
    void showHighlight();
    void announceSelection();
    void paintPanels();
    void showOnTop();
    void help();
    void tick();
    forms::SpeedButton& button(int position) { return buttons[index(position)]; }
    forms::Label& numberLabel(int position) { return numberLabels[index(position)]; }
    static std::size_t index(int position) { return static_cast<std::size_t>(position - 1); }

    MenuEngine engine_;
    std::string error_cause_; // why the window is in error mode, as its page title shows it
    HelpWindow* help_ = nullptr;
    std::function<HelpWindow*()> help_factory_;
    forms::Timer inactivity_timer_;
};

} // namespace winkvor
