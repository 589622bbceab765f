#pragma once

// Small forms shaped like the program's two windows, placed by the windows' own pixel tables,
// recording what reaches their handlers. Written against forms.h only: every backend's tests
// use them.

#include "forms/forms.h"
#include "window_pixels/help_window_pixels.h"
#include "window_pixels/main_window_pixels.h"

#include <string>
#include <vector>

namespace forms_test {

using Strings = std::vector<std::string>;

inline std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

inline std::vector<std::string> numberedTabs(int count) {
    std::vector<std::string> tabs;
    for (int i = 1; i <= count; ++i) {
        tabs.push_back((i < 10 ? "0" : "") + std::to_string(i));
    }
    return tabs;
}

inline const std::vector<std::string>& helpTabs() {
    static const std::vector<std::string> tabs{"Info",           "Navigation", "Kompatibilität",
                                               "Programmierung", "Beispiel",   "Fehlercodes"};
    return tabs;
}

// Like the main window: nothing on it can take the focus, so the form gets every key.
struct MainLikeForm {
    forms::Form form;
    forms::TabControl tabs{form};
    forms::Label title{tabs};
    forms::SpeedButton button{tabs};
    forms::Label status{form};
    Strings seen;

    MainLikeForm() {
        form.setCaption("Programm - Manager ");
        form.setClientSize(winkvor::main_pixels::kClientWidth, winkvor::main_pixels::kClientHeight);
        form.setCentered();
        form.setFixedDialogFrame();
        form.setFont({"MS Sans Serif", 11, false});
        tabs.setBounds(winkvor::main_pixels::kTabControl);
        tabs.setTabs(numberedTabs(20));
        tabs.setFocusable(false);
        title.setBounds(winkvor::main_pixels::kPageTitle);
        button.setBounds(winkvor::main_pixels::positionButton(1));
        button.setFont({"Courier New", 11, false});
        button.setCaption("&Word      ");
        status.setBounds(winkvor::main_pixels::kStatusField);
        status.setCaption("15 ");
        form.onKeyDown = [this](int key) { seen.push_back("down " + std::to_string(key)); };
        form.onKeyPress = [this](char32_t c) { seen.push_back("press " + utf8(c)); };
        form.onContextMenu = [this](forms::ContextSource source, forms::Point at) {
            seen.push_back(std::string(source == forms::ContextSource::Mouse ? "mouse " : "key ") +
                           std::to_string(at.x) + "," + std::to_string(at.y));
        };
        button.onClick = [this] { seen.push_back("click"); };
    }
};

// Like the help window: a focusable tab control, a text area and an "OK" button with the cancel
// role, which has the focus at every showing.
struct HelpLikeForm {
    forms::Form form;
    forms::TabControl tabs{form};
    forms::Memo memo{tabs};
    forms::Button ok{form};
    int ok_clicks = 0;
    int shows = 0;
    int changes = 0;

    HelpLikeForm() {
        form.setCaption("Programm - Manager - Hilfe");
        form.setClientSize(winkvor::help_pixels::kClientWidth, winkvor::help_pixels::kClientHeight);
        form.setPosition(winkvor::help_pixels::kPosition);
        form.setFixedDialogFrame();
        form.setFont({"MS Sans Serif", 11, false});
        tabs.setBounds(winkvor::help_pixels::kTabControl);
        tabs.setTabs(helpTabs());
        tabs.onChange = [this] { ++changes; };
        memo.setBounds(winkvor::help_pixels::kText);
        memo.setText("Zeile 1\r\nZeile 2");
        ok.setBounds(winkvor::help_pixels::kOkButton);
        ok.setCaption("OK");
        ok.setCancel(true);
        ok.onClick = [this] {
            ++ok_clicks;
            form.close();
        };
        form.onShow = [this] {
            ++shows;
            ok.setFocus();
        };
    }
};

// A main-like form with its pop-up menu: a command, a separator and a check item whose command
// records the mark it finds.
struct MenuFixture {
    MainLikeForm f;
    forms::PopupMenu menu{f.form};
    Strings seen;
    int style = -1, separator = -1, on_top = -1;

    MenuFixture() {
        style = menu.addItem("Toggle Style", [this] { seen.push_back("style"); });
        menu.addSeparator();
        separator = style + 1;
        on_top = menu.addCheckItem("Immer im Vordergrund", [this] {
            seen.push_back(menu.isChecked(on_top) ? "checked" : "unchecked");
        });
    }
};

} // namespace forms_test
