#pragma once

#include "engine/menu_engine.h"
#include "text_screen/input_decoder.h"
#include "text_screen/screens.h"
#include "text_screen/text_grid.h"

namespace winkvor::term {

// What the text screen shows over the main menu.
enum class Mode : std::uint8_t { Main, Help, Popup };

// The menu on a text screen (a terminal, a console): its modes, its keys and mouse, and what
// each cell shows, over the engine. The view reads input and hands it here decoded, through
// MenuDriver (which carries out the endings), and draws the grid; it knows nothing of modes or
// pages.
class TextMenu {
public:
    TextMenu(MenuEngine& engine, bool unicode) : engine_(engine), unicode_(unicode) {}

    void resize(int cols, int rows);
    bool tooSmall() const;
    // The help is open while the engine says so; the pop-up menu is the text screen's own.
    Mode mode() const;
    int helpScroll() const { return help_scroll_; }

    // One key, character or mouse report. Characters are Unicode; the view turns the bytes of
    // a terminal that is not UTF-8 into characters first.
    MenuUpdate input(const InputEvent& e);

    // The whole screen at its current size; the cursor stands where a screen reader reads.
    void draw(Grid& grid) const;

private:
    MenuUpdate onMain(const InputEvent& e);
    MenuUpdate onCharacter(char32_t c, bool alt);
    MenuUpdate onHelp(const InputEvent& e);
    MenuUpdate onPopup(const InputEvent& e);
    MenuUpdate onMouse(const MouseReport& m);
    MenuUpdate onMainMouse(const MouseReport& m);
    MenuUpdate openHelp();
    MenuUpdate closeHelp();
    void turnHelp(int page);
    void openPopup(int anchor_col, int anchor_row);
    MenuUpdate runPopupItem(int item);

    MenuEngine& engine_;
    bool unicode_;
    int cols_ = kBlockCols;
    int rows_ = kBlockRows;
    bool popup_open_ = false;
    int help_scroll_ = 0;
    PopupView popup_;
    Hit pressed_;
};

} // namespace winkvor::term
