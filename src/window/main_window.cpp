#include "window/main_window.h"

#include "menu/accelerator.h"
#include "menu/codepage.h"
#include "window/help_window.h"
#include "engine/main_window_layout.h"
#include "engine/main_window_logic.h"

namespace winkvor {

namespace {
using forms::Align;
using forms::Color;
using forms::Font;

const Font kWindowFont{"MS Sans Serif", 11, false};
const Font kTitleFont{"MS Sans Serif", 16, true};
const Font kNumberFont{"MS Sans Serif", 11, true};
const Font kLabelFont{"Courier New", 11, false};

// The longest file name the page title shows whole in error mode; a longer one keeps its
// beginning and its end, and the tooltip and the screen reader's name give it in full.
constexpr std::size_t kShownNameLimit = 48;
} // namespace

TForm1::TForm1(const Parameters& params, std::string state_path)
    : TabControl1(*this), Label1(TabControl1), Label2(*this), Label3(*this), Label4(*this),
      Label5(TabControl1), Label6(TabControl1), Label7(TabControl1), Label8(TabControl1),
      Label9(TabControl1), Label10(TabControl1), Label11(TabControl1), Label12(TabControl1),
      Label13(TabControl1), Label14(TabControl1), SpeedButton1(TabControl1),
      SpeedButton2(TabControl1), SpeedButton3(TabControl1), SpeedButton4(TabControl1),
      SpeedButton5(TabControl1), SpeedButton6(TabControl1), SpeedButton7(TabControl1),
      SpeedButton8(TabControl1), SpeedButton9(TabControl1), SpeedButton10(TabControl1),
      SpeedButton11(*this), SpeedButton12(*this), SpeedButton13(*this), SpeedButton14(*this),
      SpeedButton15(*this), PopupMenu1(*this), params_(params), state_path_(std::move(state_path)) {
    createControls();
    FormCreate();
}

void TForm1::createControls() {
    setCaption("Programm - Manager ");
    setClientSize(layout::kClientWidth, layout::kClientHeight);
    setCentered();
    setFixedDialogFrame();
    setColor(Color::buttonFace());
    setFont(kWindowFont);
    setIcon("winkvor");

    TabControl1.setBounds(layout::kTabControl);
    std::vector<std::string> tabs;
    for (int i = 0; i < kGroupCount; ++i) {
        tabs.push_back(pageCaption(i));
    }
    // The style first: a tab control whose style changes measures all its tabs again.
    TabControl1.setFocusable(false);
    TabControl1.setTabs(tabs);
    TabControl1.onChange = [this] { TabControl1Change(); };

    Label1.setBounds(layout::kPageTitle);
    Label1.setAlignment(Align::Center);
    Label1.setFont(kTitleFont);
    Label1.setShowAccelChar(true);

    for (int k = 1; k <= kPositionsPerGroup; ++k) {
        forms::Label& number = numberLabel(k);
        number.setBounds(layout::numberLabel(k));
        number.setCaption(std::string(1, static_cast<char>('0' + k - 1)));
        number.setAlignment(Align::Center, true);
        number.setFont(kNumberFont);

        forms::SpeedButton& button = positionButton(k);
        button.setBounds(layout::positionButton(k));
        button.setFont(kLabelFont);
        button.onClick = [this, k] { ButtonClick(k); };
        // Pointing at a button previews its number; leaving it shows the selection again.
        button.onMouseEnter = [this, k] { refresh(k); };
        button.onMouseLeave = [this] { refresh(nav_.selection); };
    }

    Label3.setBounds(layout::kStatusBarLeft);
    Label3.setAccessibleName("Statusleiste");
    Label4.setBounds(layout::kStatusBarRight);
    Label4.setAccessibleName("Statusleiste");
    Label2.setBounds(layout::kStatusField);
    Label2.setAlignment(Align::Right);
    Label2.setFont(kLabelFont);
    Label2.setHint("Errorlevel");

    SpeedButton11.setBounds(layout::kHelpButton);
    SpeedButton11.setCaption("?");
    SpeedButton11.onClick = [this] { Button11Click(); };
    SpeedButton15.setBounds(layout::kMenuButton);
    SpeedButton15.setCaption("O");
    SpeedButton15.onClick = [this] { SpeedButton15Click(); };
    SpeedButton13.setBounds(layout::kCloseButton);
    SpeedButton13.setCaption(">ESC<");
    SpeedButton13.onClick = [this] { Button13Click(); };
    SpeedButton12.setBounds(layout::kPreviousButton);
    SpeedButton12.setCaption("<----");
    SpeedButton12.onClick = [this] { Button12Click(); };
    SpeedButton14.setBounds(layout::kNextButton);
    SpeedButton14.setCaption("---->");
    SpeedButton14.onClick = [this] { Button14Click(); };

    oggleStyle1 = PopupMenu1.addItem("Toggle Style", [this] { oggleStyle1Click(); });
    PopupMenu1.addSeparator();
    ImmerimVordergrund1 =
        PopupMenu1.addCheckItem("Immer im Vordergrund", [this] { ImmerimVordergrund1Click(); });

    onKeyDown = [this](int key) { FormKeyDown(key); };
    onKeyPress = [this](char32_t c) { FormKeyPress(c); };
    onCloseQuery = [this] { return FormCloseQuery(); };
    onContextMenu = [this](forms::ContextSource source, forms::Point at) {
        FormContextPopup(source, at);
    };
    inactivity_timer_.onTimeout = [this] { inactivityTimerFired(); };
}

void TForm1::FormCreate() {
    startup_ = startUp(params_, menu_);
    const LoadedState loaded = loadState(startup_, state_path_);
    state_ = loaded.record;
    nav_ = startNavigation(startup_, loaded.preselection);
    TabControl1.setTabIndex(nav_.page_index);
    if (startup_.error_code > 0) {
        enterErrorMode();
    }
    applyStoredLook();
    showPage();
    if (startup_.timeout_requested && startup_.error_code == 0) {
        startInactivityTimer();
    }
}

void TForm1::enterErrorMode() {
    SpeedButton11.setWidth(layout::kErrorHelpButtonWidth);
    SpeedButton11.setCaption(errorCaption(startup_.error_code));
    SpeedButton12.setVisible(false);
    SpeedButton15.setVisible(false);
    SpeedButton13.setVisible(false);
    SpeedButton14.setVisible(false);
    // A batch file started from Explorer shows no stderr: the page title says what went wrong.
    error_cause_ = withAmpersandsDoubled(startupErrorCause(startup_, params_, kShownNameLimit));
    const std::string full_cause = startupErrorCause(startup_, params_);
    Label1.setFont(kWindowFont);
    Label1.setHint(full_cause);
    Label1.setAccessibleName("Fehler 0" + std::to_string(startup_.error_code) + ": " + full_cause);
}

void TForm1::applyStoredLook() {
    applyStoredStyle(state_.style_index, colours_);
    paintPanels();
    refresh(nav_.selection);
    // The stored byte is kept as it is (2..255 also mean "on"); only a click changes it.
    const bool on_top = state_.on_top != 0;
    PopupMenu1.setChecked(ImmerimVordergrund1, on_top);
    setStayOnTop(on_top);
}

void TForm1::showPage() {
    const int group = nav_.page_index + 1;
    Label1.setCaption(error_cause_.empty() ? cp1252ToUtf8(menu_.groupName(group).view())
                                           : error_cause_);
    for (int k = 1; k <= kPositionsPerGroup; ++k) {
        positionButton(k).setCaption(buttonCaption(menu_.buttonLabel(group, k).view()));
    }
    refresh(nav_.selection);
    announceSelection();
}

// None of the buttons takes the focus; a screen reader is told which one the keys act on.
void TForm1::announceSelection() {
    if (nav_.selection >= 1 && nav_.selection <= kPositionsPerGroup) {
        positionButton(nav_.selection).setAccessibleFocus();
    }
}

void TForm1::refresh(int shown_position) {
    highlighted_ = shown_position;
    paintRefresh();
}

void TForm1::paintRefresh() {
    const std::string status = statusText(nav_, highlighted_);
    Label2.setCaption(status);
    Label2.setAccessibleName("Errorlevel " + status.substr(0, status.find_last_not_of(' ') + 1));
    for (int k = 1; k <= kPositionsPerGroup; ++k) {
        const forms::Color background = k == highlighted_ ? colours_.highlight : colours_.number;
        numberLabel(k).setColor(background);
        numberLabel(k).setTextColor(readableTextOn(background));
    }
}

void TForm1::paintPanels() {
    for (forms::Label* label : {&Label1, &Label2, &Label3, &Label4}) {
        label->setColor(colours_.panel);
        label->setTextColor(readableTextOn(colours_.panel));
    }
}

void TForm1::turnPageTo(int page_index) {
    nav_.page_index = page_index;
    TabControl1.setTabIndex(page_index);
    TabControl1.repaint();
    showPage();
}

// While the help is open the status shows no selection; when it closes, the window shows again
// the button Enter chooses. In error mode the help opens on the page that explains the codes.
void TForm1::help() {
    refresh(0);
    if (help_ == nullptr && help_factory_) {
        help_ = help_factory_();
    }
    if (help_ != nullptr) {
        if (startup_.error_code > 0) {
            help_->showErrorCodes();
        }
        help_->showModal();
    }
    refresh(nav_.selection);
}

bool TForm1::FormCloseQuery() {
    leaving().closeQuery();
    return true;
}

void TForm1::FormKeyDown(int virtual_key) {
    const KeyOutcome outcome = keyDown(nav_, virtual_key);
    switch (outcome.action) {
    case KeyAction::Close:
        close();
        break;
    case KeyAction::ShowPage:
        turnPageTo(nav_.page_index);
        break;
    case KeyAction::Refresh:
        refresh(nav_.selection);
        announceSelection();
        break;
    case KeyAction::Help:
        help();
        break;
    case KeyAction::Choose:
        leaving().choose(nav_.page_index, outcome.position);
        break;
    case KeyAction::None:
        break;
    }
}

void TForm1::FormKeyPress(char32_t character) {
    const KeyOutcome outcome = typedCharacter(nav_, menu_, character);
    if (outcome.action == KeyAction::ShowPage) {
        turnPageTo(nav_.page_index);
    } else if (outcome.action == KeyAction::Choose) {
        leaving().choose(nav_.page_index, outcome.position);
    }
}

// From the keyboard the menu opens below the selected button, where the user's eyes are.
void TForm1::FormContextPopup(forms::ContextSource source, forms::Point screen) {
    if (source == forms::ContextSource::Keyboard && nav_.selection >= 1 &&
        nav_.selection <= kPositionsPerGroup) {
        const forms::Rect page = TabControl1.bounds();
        const forms::Rect button = positionButton(nav_.selection).bounds();
        screen = clientToScreen({page.left + button.left, page.top + button.top + button.height});
    }
    PopupMenu1.popup(screen);
}

void TForm1::TabControl1Change() {
    nav_.page_index = TabControl1.tabIndex();
    showPage();
}

void TForm1::ButtonClick(int position) {
    leaving().choose(nav_.page_index, position);
}

void TForm1::Button11Click() {
    help();
}

void TForm1::Button12Click() {
    if (nav_.page_index > 0) {
        turnPageTo(nav_.page_index - 1);
    }
}

void TForm1::Button13Click() {
    close();
}

void TForm1::Button14Click() {
    if (nav_.page_index < kGroupCount - 1) {
        turnPageTo(nav_.page_index + 1);
    }
}

// The menu opens next to the button, wherever the window stands.
void TForm1::SpeedButton15Click() {
    const forms::Rect r = SpeedButton15.bounds();
    PopupMenu1.popup(clientToScreen({r.left + 100, r.top}));
}

void TForm1::oggleStyle1Click() {
    toggleStyle(state_.style_index, colours_);
    paintPanels();
    refresh(nav_.selection);
}

void TForm1::ImmerimVordergrund1Click() {
    const bool on_top = PopupMenu1.isChecked(ImmerimVordergrund1);
    state_.on_top = on_top ? 1 : 0;
    setStayOnTop(on_top);
}

void TForm1::userInput() {
    if (inactivity_) {
        inactivity_->restart(InactivityClock::Clock::now());
    }
}

void TForm1::startInactivityTimer() {
    inactivity_.emplace(startup_.timeout_seconds);
    const auto now = InactivityClock::Clock::now();
    inactivity_->restart(now);
    inactivity_timer_.start(inactivity_->nextWait(now));
}

// Input does not touch the toolkit's timer: it only moves the deadline, which is checked here.
void TForm1::inactivityTimerFired() {
    const auto now = InactivityClock::Clock::now();
    if (inactivity_->expired(now)) {
        leaving().timeoutExpired();
        return;
    }
    inactivity_timer_.start(inactivity_->nextWait(now));
}

forms::SpeedButton& TForm1::positionButton(int position) {
    std::array<forms::SpeedButton*, 10> buttons{
        &SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4, &SpeedButton5,
        &SpeedButton6, &SpeedButton7, &SpeedButton8, &SpeedButton9, &SpeedButton10};
    return *buttons[static_cast<std::size_t>(position - 1)];
}

forms::Label& TForm1::numberLabel(int position) {
    std::array<forms::Label*, 10> labels{&Label5,  &Label6,  &Label7,  &Label8,  &Label9,
                                         &Label10, &Label11, &Label12, &Label13, &Label14};
    return *labels[static_cast<std::size_t>(position - 1)];
}

} // namespace winkvor
