// The toolkit's promises about forms: keys, closing through the close query, modal showing and
// placement, through forms.h and a backend's driver: the same tests on every backend.

#include "contract/driver.h"
#include "contract/fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace forms_test {
namespace {

using namespace std::chrono_literals;
namespace vk = forms::vk;

std::string at(forms::Point p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

bool inside(const forms::Rect& inner, const forms::Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// Twice the centre, to stay in whole pixels.
forms::Point doubleCentre(const forms::Rect& r) {
    return {2 * r.left + r.width, 2 * r.top + r.height};
}

// A form on which nothing can take the focus gets every key: the virtual key, then the
// character it types, if any.
TEST(FormKeys, KeysReachTheFormAsVirtualKeysAndCharacters) {
    const struct {
        const char* name;
        int key;
        unsigned modifiers;
        Strings expected;
    } cases[] = {
        {"PageDown", vk::Next, driver::kNoModifier, {"down 34"}},
        {"Tab", vk::Tab, driver::kNoModifier, {"down 9"}},
        {"Left", vk::Left, driver::kNoModifier, {"down 37"}},
        {"F1", vk::F1, driver::kNoModifier, {"down 112"}},
        {"Escape", vk::Escape, driver::kNoModifier, {"down 27"}},
        {"Return", vk::Return, driver::kNoModifier, {"down 13"}},
        {"Letter", 'W', driver::kNoModifier, {"down 87", "press w"}},
        {"Digit", '5', driver::kNoModifier, {"down 53", "press 5"}},
        {"ShiftLetter", 'W', driver::kShift, {"down 16", "down 87", "press W"}},
        {"CtrlLetterTypesNothing", 'W', driver::kControl, {"down 17", "down 87"}},
        {"ShiftPageDown", vk::Next, driver::kShift, {"down 16", "down 34"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainLikeForm f;
        ASSERT_TRUE(driver::showActive(f.form));
        driver::pressKey(f.form, c.key, c.modifiers);
        EXPECT_EQ(f.seen, c.expected);
        EXPECT_EQ(f.tabs.tabIndex(), 0); // arrows did not reach the tab strip
    }
}

TEST(FormKeys, MenuKeyAsksForContextMenuAtClientCorner) {
    MainLikeForm f;
    ASSERT_TRUE(driver::showActive(f.form));
    const forms::Point corner = f.form.clientToScreen({0, 0});
    driver::pressKey(f.form, vk::Apps);
    EXPECT_EQ(f.seen, (Strings{"down 93", "key " + at(corner)}));
}

// A form with focusable controls leaves Tab and Enter to them; Esc presses the cancel button
// wherever the focus is. (Where Tab goes from "OK" is the backend's: the tab strip on Qt, the
// text inside the tab control on Win32.)
TEST(FormKeys, FocusableControlsKeepNormalFocusHandling) {
    const struct {
        const char* name;
        std::vector<int> keys;
        int ok_clicks;
        bool focus_on_ok; // while the form is open
    } cases[] = {
        {"FirstFocusOnOk", {}, 0, true},
        {"EnterPressesFocusedOk", {vk::Return}, 1, false},
        {"TabMovesTheFocusOn", {vk::Tab}, 0, false},
        {"EscapeAnywherePressesCancel", {vk::Tab, vk::Escape}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HelpLikeForm h;
        ASSERT_TRUE(driver::showActive(h.form));
        EXPECT_TRUE(h.ok.hasFocus());
        for (const int key : c.keys) {
            driver::pressKey(h.form, key);
        }
        EXPECT_EQ(h.ok_clicks, c.ok_clicks);
        EXPECT_EQ(h.form.isVisible(), c.ok_clicks == 0);
        if (c.ok_clicks == 0) {
            EXPECT_EQ(h.ok.hasFocus(), c.focus_on_ok);
        }
        EXPECT_EQ(h.tabs.tabIndex(), 0);
        EXPECT_EQ(h.changes, 0);
    }
}

TEST(FormClose, CloseQueryDecides) {
    const struct {
        const char* name;
        bool by_window_system; // the close box or Alt+F4, rather than Form::close
        int answer;            // -1: no handler
        bool stays_open;
    } cases[] = {
        {"CloseRefused", false, 0, true},          {"CloseAccepted", false, 1, false},
        {"CloseWithoutHandler", false, -1, false}, {"CloseBoxRefused", true, 0, true},
        {"CloseBoxAccepted", true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainLikeForm f;
        int queries = 0;
        if (c.answer >= 0) {
            f.form.onCloseQuery = [&] {
                ++queries;
                return c.answer == 1;
            };
        }
        ASSERT_TRUE(driver::showActive(f.form));
        if (c.by_window_system) {
            driver::closeFromWindowSystem(f.form);
        } else {
            f.form.close();
        }
        EXPECT_EQ(queries, c.answer >= 0 ? 1 : 0);
        EXPECT_EQ(f.form.isVisible(), c.stays_open);
    }
}

// While the help is open the main window takes no input; showModal returns when the help
// closes, and the main window takes input again.
TEST(FormModal, DisablesItsOwnerAndGivesItBack) {
    MainLikeForm main;
    ASSERT_TRUE(driver::showActive(main.form));
    HelpLikeForm help;
    help.form.setCenteredOver(main.form);
    bool returned = false;
    bool help_shown = false;
    bool main_took_input = true;
    bool help_took_input = false;
    forms::Timer inside_modal;
    inside_modal.onTimeout = [&] {
        help_shown = help.form.isVisible();
        main_took_input = driver::takesInput(main.form);
        help_took_input = driver::takesInput(help.form);
        driver::pressKey(help.form, vk::Escape);
    };
    // Should Esc not close it, end the test rather than hang in the modal loop.
    forms::Timer rescue;
    rescue.onTimeout = [&] {
        if (!returned) {
            help.form.close();
        }
    };
    inside_modal.start(0ms);
    rescue.start(3000ms);
    help.form.showModal();
    returned = true;
    EXPECT_TRUE(help_shown);
    EXPECT_FALSE(main_took_input);
    EXPECT_TRUE(help_took_input);
    EXPECT_EQ(help.ok_clicks, 1);
    EXPECT_FALSE(help.form.isVisible());
    EXPECT_TRUE(driver::takesInput(main.form));
    EXPECT_EQ(main.seen, Strings{});
    driver::processEvents();
    driver::pressKey(main.form, vk::Next);
    EXPECT_EQ(main.seen, Strings{"down 34"});
}

TEST(FormModal, OnShowAtEachShowingAndPageKept) {
    HelpLikeForm help;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        forms::Timer closer;
        closer.onTimeout = [&] {
            if (opening == 1) {
                help.tabs.setTabIndex(4);
            }
            help.form.close();
        };
        closer.start(0ms);
        help.form.showModal();
        EXPECT_EQ(help.shows, opening);
        EXPECT_EQ(help.tabs.tabIndex(), 4);
        EXPECT_EQ(help.changes, 0);
    }
}

// A form centred over its owner follows the owner at every showing and stays on the screen.
TEST(FormPlacement, CentredOverItsOwnerAtEveryShowing) {
    MainLikeForm owner;
    owner.form.setPosition({20, 30});
    ASSERT_TRUE(driver::showActive(owner.form));
    const forms::Rect work = driver::workArea(owner.form);
    HelpLikeForm help;
    help.form.setCenteredOver(owner.form);
    const struct {
        const char* name;
        forms::Point owner_at;
    } cases[] = {
        {"NearTheTopLeft", {work.left + 20, work.top + 30}},
        {"Elsewhere", {work.left + 150, work.top + 90}},
        {"AtTheRightEdge", {work.left + work.width - 60, work.top + 90}},
        {"AtTheBottomEdge", {work.left + 40, work.top + work.height - 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owner.form.setPosition(c.owner_at);
        driver::processEvents(50ms);
        help.form.show();
        driver::processEvents(50ms);
        const forms::Rect shown = driver::frameOnScreen(help.form);
        const forms::Rect under = driver::frameOnScreen(owner.form);
        EXPECT_TRUE(inside(shown, work)) << at({shown.left, shown.top});
        if (inside(under, work)) {
            EXPECT_LE(std::abs(doubleCentre(shown).x - doubleCentre(under).x), 2);
            EXPECT_LE(std::abs(doubleCentre(shown).y - doubleCentre(under).y), 2);
        }
        help.form.close();
        driver::processEvents();
    }
}

TEST(FormPlacement, PlacedOffTheScreenIsShownInside) {
    const struct {
        const char* name;
        bool right_edge; // else far off
    } cases[] = {{"PartlyOverTheRightEdge", true}, {"FarOff", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HelpLikeForm help;
        const forms::Rect work = driver::workArea(help.form);
        help.form.setPosition(c.right_edge ? forms::Point{work.left + work.width - 100, 165}
                                           : forms::Point{5000, 5000});
        ASSERT_TRUE(driver::showActive(help.form));
        EXPECT_TRUE(inside(driver::frameOnScreen(help.form), work));
    }
}

} // namespace
} // namespace forms_test
