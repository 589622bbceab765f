/*
 * Builds two ready-made forms and turns their events into plain data that tests can compare. The
 * constructors lay out the controls and hook up the handlers, but nothing appears until the form
 * is shown. One form appends a text for each event to a list, in order of arrival; the other
 * counts presses of OK and showings. The handlers hold this, so an object must stay where it was
 * built.
 */
#pragma once

// Small forms shaped like the program's two windows, recording what reaches their handlers.

#include "forms/forms.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <string>
#include <vector>

namespace forms_test {

inline QWidget* widgetOf(const forms::Control& control) {
    return static_cast<QWidget*>(control.nativeHandle());
}

inline QWidget* widgetOf(const forms::Form& form) {
    return static_cast<QWidget*>(form.nativeHandle());
}

// A code point above U+FFFF also comes out whole, as four bytes.
inline std::string utf8(char32_t c) {
    return QString::fromUcs4(&c, 1).toStdString();
}

inline std::vector<std::string> numberedTabs(int count) {
    std::vector<std::string> tabs;
    for (int i = 1; i <= count; ++i) {
        // Pads to two digits: 9 gives "09" and 10 gives "10".
        tabs.push_back((i < 10 ? "0" : "") + std::to_string(i));
    }
    return tabs;
}

// Like the main window: nothing on it can take the focus, so the form gets every key.
struct MainLikeForm {
    // The form comes first because the controls are built on it; members are destroyed in reverse,
    // so the controls go before it.
    forms::Form form;
    forms::TabControl tabs{form};
    forms::Label title{tabs};
    forms::SpeedButton button{tabs};
    forms::Label status{form};
    std::vector<std::string> seen;

    MainLikeForm() {
        form.setCaption("Programm - Manager ");
        form.setClientSize(642, 351);
        form.setFixedDialogFrame();
        form.setFont({"MS Sans Serif", 11, false});
        tabs.setBounds({8, 8, 625, 313});
        tabs.setTabs(numberedTabs(20));
        // Otherwise the tab strip could take the focus, and with it the arrow keys.
        tabs.setFocusable(false);
        title.setBounds({8, 40, 609, 20});
        button.setBounds({24, 72, 273, 25});
        button.setFont({"Courier New", 11, false});
        button.setCaption("&Word");
        status.setBounds({576, 328, 57, 17});
        form.onKeyDown = [this](int key) { seen.push_back("down " + std::to_string(key)); };
        form.onKeyPress = [this](char32_t c) { seen.push_back("press " + utf8(c)); };
        form.onContextMenu = [this](forms::ContextSource source, forms::Point at) {
            seen.push_back(std::string(source == forms::ContextSource::Mouse ? "mouse " : "key ") +
                           std::to_string(at.x) + "," + std::to_string(at.y));
        };
        button.onClick = [this] { seen.push_back("click"); };
    }

    QWidget* window() const { return widgetOf(form); }

    bool showActive(forms::Point at = {100, 50}) {
        form.setPosition(at);
        form.show();
        return QTest::qWaitForWindowActive(window());
    }
};

// Like the help window: a focusable tab control and an "OK" button with the cancel role.
struct HelpLikeForm {
    forms::Form form;
    forms::TabControl tabs{form};
    forms::Memo memo{tabs};
    forms::Button ok{form};
    int ok_clicks = 0;
    int shows = 0;

    HelpLikeForm() {
        form.setCaption("Programm - Manager - Hilfe");
        form.setClientSize(498, 333);
        form.setPosition({221, 165});
        form.setFixedDialogFrame();
        form.setFont({"MS Sans Serif", 11, false});
        tabs.setBounds({8, 8, 481, 273});
        tabs.setTabs(
            {"Info", "Navigation", "Kompatibilität", "Programmierung", "Beispiel", "Fehlercodes"});
        memo.setBounds({16, 40, 449, 137});
        ok.setBounds({216, 296, 75, 25});
        ok.setCaption("OK");
        ok.setCancel(true);
        // Runs for a click and, through the cancel role, for Escape.
        ok.onClick = [this] {
            ++ok_clicks;
            form.close();
        };
        form.onShow = [this] {
            ++shows;
            // Done at every showing, so a form shown again does not start where the focus was
            // left.
            ok.setFocus();
        };
    }

    QWidget* window() const { return widgetOf(form); }
};

} // namespace forms_test
