#pragma once

#include "forms/forms.h"
#include "menu/menu_model.h"
#include "start_exit/command_line.h"
#include "start_exit/leaving.h"
#include "start_exit/startup.h"
#include "start_exit/state_file.h"
#include "engine/inactivity.h"
#include "engine/navigation.h"
#include "engine/styles.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace winkvor {

class TForm2;

// The main window: twenty tabs, a page title, ten buttons with number labels and a bottom row
// of small buttons and the status field. Its construction runs the whole start-up.
class TForm1 : public forms::Form {
public:
    explicit TForm1(const Parameters& params, std::string state_path = kStateFileName);

    void setHelpWindow(TForm2* help) { help_ = help; }
    // Builds the help window when it is first needed, if it is not there yet.
    void setHelpWindowFactory(std::function<TForm2*()> factory) {
        help_factory_ = std::move(factory);
    }
    // Called for every key, click, wheel turn and mouse movement in any window.
    void userInput();
    forms::Color panelColour() const { return colours_.panel; }

    // Read access for tests and the help window.
    const StartupResult& startup() const { return startup_; }
    const StateRecord& state() const { return state_; }
    const Navigation& navigation() const { return nav_; }
    const MenuModel& menu() const { return menu_; }
    int highlightedPosition() const { return highlighted_; }

    // Declared first: the controls below are created inside it.
    forms::TabControl TabControl1;
    forms::Label Label1;                                      // page title
    forms::Label Label2;                                      // status field
    forms::Label Label3;                                      // status bar
    forms::Label Label4;                                      // status bar
    forms::Label Label5, Label6, Label7, Label8, Label9;      // number labels 0..4
    forms::Label Label10, Label11, Label12, Label13, Label14; // number labels 5..9
    forms::SpeedButton SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5;
    forms::SpeedButton SpeedButton6, SpeedButton7, SpeedButton8, SpeedButton9, SpeedButton10;
    forms::SpeedButton SpeedButton11; // "?"
    forms::SpeedButton SpeedButton12; // "<----"
    forms::SpeedButton SpeedButton13; // ">ESC<"
    forms::SpeedButton SpeedButton14; // "---->"
    forms::SpeedButton SpeedButton15; // "O"
    forms::PopupMenu PopupMenu1;
    int oggleStyle1 = -1;
    int ImmerimVordergrund1 = -1;

    // Event handlers.
    void FormCreate();
    bool FormCloseQuery();
    void FormKeyDown(int virtual_key);
    void FormKeyPress(char32_t character);
    void FormContextPopup(forms::ContextSource source, forms::Point screen);
    void TabControl1Change();
    void ButtonClick(int position); // Button1Click .. Button10Click
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void SpeedButton15Click();
    void oggleStyle1Click();
    void ImmerimVordergrund1Click();

private:
    void createControls();
    void enterErrorMode();
    void applyStoredLook();
    void showPage();
    void announceSelection();
    void refresh(int shown_position);
    void paintRefresh();
    void paintPanels();
    void turnPageTo(int page_index);
    void help();
    void startInactivityTimer();
    void inactivityTimerFired();
    forms::SpeedButton& positionButton(int position);
    forms::Label& numberLabel(int position);
    Leaving leaving() { return Leaving{startup_, state_, state_path_}; }

    Parameters params_;
    std::string state_path_;
    MenuModel menu_;
    StartupResult startup_;
    StateRecord state_;
    Navigation nav_;
    StyleColors colours_ = kUnstyled;
    int highlighted_ = 0;
    std::string error_cause_; // why the window is in error mode, as its page title shows it
    TForm2* help_ = nullptr;
    std::function<TForm2*()> help_factory_;
    forms::Timer inactivity_timer_;
    std::optional<InactivityClock> inactivity_;
};

} // namespace winkvor
