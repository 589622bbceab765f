/*
 * Connects the menu's controls to the engine, which holds the navigation, colours, style and error
 * state. Most handlers pass an event to the engine and give the MenuUpdate they get back to
 * apply(), which redraws only the parts flagged in it and then carries out an ending. The drawing
 * methods take no state of their own from the controls: they read the engine again each time.
 * Construction first creates and wires the controls, then starts the engine and draws everything
 * once. Help runs modally from here, and the inactivity timer rearms itself from the engine's next
 * deadline.
 */
#include "window/main_window.h"

#include "engine/main_window_logic.h"
#include "menu/accelerator.h"
#include "menu/codepage.h"
#include "text/translate.h"
#include "window/help_window.h"
#include "window_pixels/main_window_pixels.h"

#include <optional>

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

// The toolkit's key codes that are keys of the menu; nothing for the others.
std::optional<Key> menuKey(int virtual_key) {
    switch (virtual_key) {
    case forms::vk::Return:
        return Key::Enter;
    case forms::vk::Escape:
        return Key::Escape;
    case forms::vk::Tab:
        return Key::Tab;
    case forms::vk::Up:
        return Key::Up;
    case forms::vk::Down:
        return Key::Down;
    case forms::vk::Left:
        return Key::Left;
    case forms::vk::Right:
        return Key::Right;
    case forms::vk::Home:
        return Key::Home;
    case forms::vk::End:
        return Key::End;
    case forms::vk::Prior:
        return Key::PageUp;
    case forms::vk::Next:
        return Key::PageDown;
    case forms::vk::F1:
        return Key::F1;
    default:
        return std::nullopt;
    }
}
} // namespace

// The order of the two calls matters: start() paints controls, sets the menu's check mark and may
// start the timer, so createControls() must have stored the item numbers and connected the
// handlers before it.
MainWindow::MainWindow(const Parameters& params, std::string state_path)
    : tabs(*this), pageTitle(tabs), statusField(*this), statusBarLeft(*this), statusBarRight(*this),
      numberLabels(controlsIn<forms::Label>(tabs, std::make_index_sequence<kPositionsPerPage>())),
      buttons(controlsIn<forms::SpeedButton>(tabs, std::make_index_sequence<kPositionsPerPage>())),
      helpButton(*this), previousButton(*this), closeButton(*this), nextButton(*this),
      menuButton(*this), popupMenu(*this), engine_(params, std::move(state_path)) {
    createControls();
    start();
}

// Sets only what stays fixed, plus the handlers. The position buttons get no caption here, since
// theirs change with the page and come from showPage().
void MainWindow::createControls() {
    setCaption("Programm - Manager ");
    setClientSize(main_pixels::kClientWidth, main_pixels::kClientHeight);
    setCentered();
    setFixedDialogFrame();
    setColor(Color::buttonFace());
    setFont(kWindowFont);
    setIcon("winkvor");

    tabs.setBounds(main_pixels::kTabControl);
    std::vector<std::string> captions;
    for (int i = 0; i < kPageCount; ++i) {
        captions.push_back(pageCaption(i));
    }
    // The style first: a tab control whose style changes measures all its tabs again.
    tabs.setFocusable(false);
    tabs.setTabs(captions);
    tabs.onChange = [this] { pageChanged(); };

    pageTitle.setBounds(main_pixels::kPageTitle);
    pageTitle.setAlignment(Align::Center);
    pageTitle.setFont(kTitleFont);
    pageTitle.setShowAccelChar(true);

    for (int k = 1; k <= kPositionsPerPage; ++k) {
        forms::Label& number = numberLabel(k);
        number.setBounds(main_pixels::numberLabel(k));
        // The label is one less than the position: k = 1 shows "0" and k = 10 shows "9", so a
        // single character is enough.
        number.setCaption(std::string(1, static_cast<char>('0' + k - 1)));
        number.setAlignment(Align::Center, true);
        number.setFont(kNumberFont);

        forms::SpeedButton& b = button(k);
        b.setBounds(main_pixels::positionButton(k));
        b.setFont(kLabelFont);
        // k is captured by value because the handler runs long after this loop has ended.
        b.onClick = [this, k] { apply(engine_.clickButton(k)); };
        // Pointing at a button previews its number; leaving it shows the selection again.
        b.onMouseEnter = [this, k] { apply(engine_.point(k)); };
        b.onMouseLeave = [this] { apply(engine_.point(0)); };
    }

    statusBarLeft.setBounds(main_pixels::kStatusBarLeft);
    statusBarLeft.setAccessibleName(tr("Statusleiste"));
    statusBarRight.setBounds(main_pixels::kStatusBarRight);
    statusBarRight.setAccessibleName(tr("Statusleiste"));
    statusField.setBounds(main_pixels::kStatusField);
    statusField.setAlignment(Align::Right);
    statusField.setFont(kLabelFont);
    statusField.setHint("Errorlevel");

    helpButton.setBounds(main_pixels::kHelpButton);
    helpButton.setCaption("?");
    helpButton.onClick = [this] { help(); };
    menuButton.setBounds(main_pixels::kMenuButton);
    menuButton.setCaption("O");
    // The menu opens next to the button, wherever the window stands.
    menuButton.onClick = [this] {
        const forms::Rect r = menuButton.bounds();
        // The button's bounds are relative to this window while the popup wants screen
        // coordinates. It opens level with the button's top, 100 units right of its left edge.
        popupMenu.popup(clientToScreen({r.left + 100, r.top}));
    };
    closeButton.setBounds(main_pixels::kCloseButton);
    closeButton.setCaption(">ESC<");
    closeButton.onClick = [this] { close(); };
    previousButton.setBounds(main_pixels::kPreviousButton);
    previousButton.setCaption("<----");
    previousButton.onClick = [this] { apply(engine_.previousPage()); };
    nextButton.setBounds(main_pixels::kNextButton);
    nextButton.setCaption("---->");
    nextButton.onClick = [this] { apply(engine_.nextPage()); };

    styleItem = popupMenu.addItem(tr("Toggle Style"), [this] { apply(engine_.toggleStyle()); });
    popupMenu.addSeparator();
    // The item's number is kept so that showOnTop() can set its check mark from the engine's
    // state.
    onTopItem = popupMenu.addCheckItem(tr("Immer im Vordergrund"),
                                       [this] { apply(engine_.toggleOnTop()); });

    onKeyDown = [this](int key) { keyDown(key); };
    onKeyPress = [this](char32_t c) { keyPress(c); };
    onCloseQuery = [this] { return closeQuery(); };
    onContextMenu = [this](forms::ContextSource source, forms::Point at) {
        contextPopup(source, at);
    };
    inactivity_timer_.onTimeout = [this] { tick(); };
}

// The engine starts first because everything below reads its state. Error mode comes before
// showPage(), which takes the title from error_cause_ when that is set. The timer runs only if the
// engine names a wait.
void MainWindow::start() {
    engine_.start();
    tabs.setTabIndex(engine_.navigation().page_index);
    if (engine_.errorMode()) {
        enterErrorMode();
    }
    paintPanels();
    showHighlight();
    showOnTop();
    showPage();
    if (const auto wait = engine_.nextTick()) {
        inactivity_timer_.start(*wait);
    }
}

// Leaves the help button, widened to carry the error caption, as the only small button of the
// bottom row. The title switches to the smaller window font so that a whole sentence has more
// room.
void MainWindow::enterErrorMode() {
    helpButton.setWidth(main_pixels::kErrorHelpButtonWidth);
    helpButton.setCaption(errorCaption(engine_.startup().error_code));
    previousButton.setVisible(false);
    menuButton.setVisible(false);
    closeButton.setVisible(false);
    nextButton.setVisible(false);
    // A batch file started from Explorer shows no stderr: the page title says what went wrong.
    error_cause_ = withAmpersandsDoubled(engine_.errorCause(kShownNameLimit));
    const std::string full_cause = engine_.errorCause();
    pageTitle.setFont(kWindowFont);
    pageTitle.setHint(full_cause);
    pageTitle.setAccessibleName(trf("Fehler 0%d: %s", {engine_.startup().error_code, full_cause}));
}

// Draws what an engine call changed, and carries out its ending.
void MainWindow::apply(const MenuUpdate& update) {
    // The flags are independent, so one update can redraw several parts. The page comes first,
    // with the tab moved to the engine's page before its contents are drawn.
    if (update.page) {
        tabs.setTabIndex(engine_.navigation().page_index);
        tabs.repaint();
        showPage();
    }
    if (update.colours) {
        paintPanels();
    }
    if (update.highlight) {
        showHighlight();
    }
    if (update.on_top) {
        showOnTop();
    }
    // The engine must also say that the help is open. help() sends the update of closing it back
    // through this method, and that must not open the window again.
    if (update.help && engine_.helpOpen()) {
        help();
    }
    // Close takes the route through the toolkit, so closeQuery() calls leave() with a fresh update
    // from the engine. The other endings hand this update to leave() directly.
    if (update.ending == Ending::Close) {
        close(); // asks closeQuery, which saves
    } else if (update.ending != Ending::None) {
        engine_.leave(update);
    }
}

void MainWindow::showPage() {
    const int page = engine_.navigation().page_index;
    const MenuModel& menu = engine_.menu();
    // A recorded error cause replaces the page's own title on every page, so turning pages does
    // not hide it. Menu texts are held in Windows-1252 and converted for the controls.
    pageTitle.setCaption(error_cause_.empty() ? cp1252ToUtf8(menu.pageTitle(page).view())
                                              : error_cause_);
    for (int k = 1; k <= kPositionsPerPage; ++k) {
        button(k).setCaption(buttonCaption(menu.buttonLabel(page, k).view()));
    }
    showHighlight();
    announceSelection();
}

// None of the buttons takes the focus; a screen reader is told which one the keys act on.
void MainWindow::announceSelection() {
    const int selection = engine_.navigation().selection;
    // The range check protects button(), which subtracts one and indexes the array unchecked: a
    // selection of 0 would wrap round to a huge index.
    if (selection >= 1 && selection <= kPositionsPerPage) {
        button(selection).setAccessibleFocus();
    }
}

void MainWindow::showHighlight() {
    const std::string status = statusText(engine_.navigation(), engine_.highlighted());
    statusField.setCaption(status);
    // Trailing blanks are cut from the spoken name: "12  " has its last non-blank at index 1, so
    // two characters remain. For an all-blank status the search gives npos, and npos + 1 wraps to
    // 0, which leaves nothing after "Errorlevel ".
    statusField.setAccessibleName("Errorlevel " +
                                  status.substr(0, status.find_last_not_of(' ') + 1));
    const StyleColors& colours = engine_.colours();
    // All the number labels are coloured anew, so the previous highlight disappears without being
    // remembered. When highlighted() matches no position, none is marked.
    for (int k = 1; k <= kPositionsPerPage; ++k) {
        const forms::Color background =
            k == engine_.highlighted() ? colours.highlight : colours.number;
        numberLabel(k).setColor(background);
        numberLabel(k).setTextColor(readableTextOn(background));
    }
}

// The title, the status field and both status bars share one panel colour. The text colour is
// worked out from it again each time, because a change of style can turn a light panel dark.
void MainWindow::paintPanels() {
    const forms::Color panel = engine_.colours().panel;
    for (forms::Label* label : {&pageTitle, &statusField, &statusBarLeft, &statusBarRight}) {
        label->setColor(panel);
        label->setTextColor(readableTextOn(panel));
    }
}

// The check mark and the window's state are both set from the engine's flag, so they cannot drift
// apart.
void MainWindow::showOnTop() {
    popupMenu.setChecked(onTopItem, engine_.onTop());
    setStayOnTop(engine_.onTop());
}

// Keeps a plain pointer and never deletes it, so the help window has to outlive its use here. The
// handler captures this window, so it must not be called after this window is gone.
void MainWindow::setHelpWindow(HelpWindow* help) {
    help_ = help;
    if (help_ != nullptr) {
        engine_.setHelpPage(help_->page()); // it opens where it was left
        help_->onPageChange = [this](int page) { engine_.setHelpPage(page); };
    }
}

// The help is modal: this returns when it has closed.
void MainWindow::help() {
    // There are two ways in. The "?" button arrives with the help still closed in the engine, so
    // it is opened here and the highlight redrawn; an update from apply() arrives with it already
    // open.
    if (!engine_.helpOpen()) {
        engine_.openHelp();
        showHighlight();
    }
    // The factory is asked only while there is no help window, and what it returns is kept for
    // later openings. It may return null.
    if (help_ == nullptr && help_factory_) {
        setHelpWindow(help_factory_());
    }
    if (help_ != nullptr) {
        // The page has to be chosen before showModal(), which does not return until the window
        // closes.
        help_->showPage(engine_.helpPage());
        help_->showModal();
    }
    // Runs even when no help window could be had, so that the engine does not stay in its help
    // state.
    apply(engine_.closeHelp());
}

// Does the leaving itself and never refuses: by the time the toolkit hears true, leave() has been
// called with the engine's closing update.
bool MainWindow::closeQuery() {
    engine_.leave(engine_.close());
    return true;
}

void MainWindow::keyDown(int virtual_key) {
    const std::optional<Key> key = menuKey(virtual_key);
    // Keys outside the table are dropped before they reach the engine; typed characters come
    // separately through keyPress().
    if (!key) {
        return;
    }
    const MenuUpdate update = engine_.key(*key);
    apply(update);
    // A page change is left out because showPage() has already announced the selection, and an
    // update for the help is not a move of the selection.
    if (update.highlight && !update.page && !update.help) {
        announceSelection(); // the keys moved the selection
    }
}

void MainWindow::keyPress(char32_t character) {
    apply(engine_.character(character));
}

// From the keyboard the menu opens below the selected button, where the user's eyes are.
void MainWindow::contextPopup(forms::ContextSource source, forms::Point screen) {
    const int selection = engine_.navigation().selection;
    // For the mouse, or when no position is selected, the point handed in by the toolkit is used
    // unchanged.
    if (source == forms::ContextSource::Keyboard && selection >= 1 &&
        selection <= kPositionsPerPage) {
        const forms::Rect page = tabs.bounds();
        const forms::Rect b = button(selection).bounds();
        // The button lies inside the tab control, so its offsets are added to the tab control's
        // before the conversion to screen coordinates. With the tab control at left 8 and the
        // button at left 20, the menu opens at 28 within the window.
        screen = clientToScreen({page.left + b.left, page.top + b.top + b.height});
    }
    popupMenu.popup(screen);
}

void MainWindow::pageChanged() {
    // The tab control has already moved, so its index is passed to the engine, and apply() then
    // sets the tab to whatever page the engine settled on.
    apply(engine_.showPage(tabs.tabIndex()));
}

// Input does not touch the toolkit's timer: it only moves the deadline, which is checked here.
void MainWindow::tick() {
    const MenuUpdate update = engine_.tick();
    // An ending is carried out without rearming the timer. Otherwise the engine is asked for the
    // wait that is left now, and with no wait the timer is not started again.
    if (update.ending != Ending::None) {
        apply(update);
        return;
    }
    if (const auto wait = engine_.nextTick()) {
        inactivity_timer_.start(*wait);
    }
}

} // namespace winkvor
