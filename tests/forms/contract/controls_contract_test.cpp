// The toolkit's promises about its controls, the pop-up menu and the timer, through forms.h and
// a backend's driver: the same tests on every backend.

#include "contract/driver.h"
#include "contract/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>

namespace forms_test {
namespace {

using namespace std::chrono_literals;
using driver::MouseButton;

// The tests build a small form, show it through the driver, act on it as a user or as the program
// would, and compare what the handlers wrote into the fixture's record with an exact list. Input
// and event-loop runs go through the driver, which keeps the tests free of any one backend. The
// timer tests need no form and only run the event loop. This helper counts the "click" entries
// alone, so key entries in the same record do not disturb the number.
std::ptrdiff_t clicks(const Strings& seen) {
    return std::count(seen.begin(), seen.end(), "click");
}

TEST(SpeedButton, ClickOnReleaseInsideOnlyAndNoFocus) {
    const struct {
        const char* name;
        MouseButton button;
        forms::Point release_at; // relative to the button; negative is outside
        std::ptrdiff_t clicks;
    } cases[] = {
        {"ReleasedInside", MouseButton::Left, {10, 10}, 1},
        {"ReleasedOutside", MouseButton::Left, {-20, -20}, 0},
        {"RightButton", MouseButton::Right, {10, 10}, 0},
    };
    // Each row gets its own form, so its record starts empty and no pressed or focused state
    // carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainLikeForm f;
        ASSERT_TRUE(driver::showActive(f.form));
        driver::mousePress(f.button, {10, 10}, c.button);
        driver::mouseRelease(f.button, c.release_at, c.button);
        EXPECT_EQ(clicks(f.seen), c.clicks);
        // Tab still reaches the form: the button did not take the keyboard.
        f.seen.clear();
        // A control holding the focus could use Tab to move it on; the single entry "down 9", the
        // virtual-key code of Tab, shows that the form received the key.
        driver::pressKey(f.form, forms::vk::Tab);
        EXPECT_EQ(f.seen, Strings{"down 9"});
    }
}

TEST(SpeedButton, ClickFiresOnceFromEachSource) {
    MainLikeForm f;
    ASSERT_TRUE(driver::showActive(f.form));
    driver::mousePress(f.button, {10, 10}, MouseButton::Left);
    driver::mouseRelease(f.button, {10, 10}, MouseButton::Left);
    EXPECT_EQ(f.seen, Strings{"click"});
    // A click made by the program runs the same handler, so exactly one more entry follows the one
    // from the mouse.
    f.button.click();
    EXPECT_EQ(f.seen, (Strings{"click", "click"}));
}

TEST(SpeedButton, ClickLeavesTheFocusWhereItWas) {
    MainLikeForm f;
    forms::Button other(f.form);
    other.setBounds({400, 328, 75, 17});
    other.setCaption("OK");
    ASSERT_TRUE(driver::showActive(f.form));
    other.setFocus();
    // Without this precondition the last check would prove nothing, as the focus might never have
    // been on the other button.
    ASSERT_TRUE(other.hasFocus());
    driver::mousePress(f.button, {10, 10}, MouseButton::Left);
    driver::mouseRelease(f.button, {10, 10}, MouseButton::Left);
    EXPECT_EQ(clicks(f.seen), 1);
    EXPECT_TRUE(other.hasFocus());
}

// "&Word" underlines the W but is no shortcut of the toolkit's: the form's own accelerator
// handling gets the character, and the button is not clicked behind its back.
TEST(Accelerator, AmpersandRegistersNoShortcut) {
    const struct {
        const char* name;
        bool with_focusable_button; // the key then goes to that button first
        unsigned modifiers;
    } cases[] = {
        {"AltOnKeyPreviewForm", false, driver::kAlt},
        {"PlainOnKeyPreviewForm", false, driver::kNoModifier},
        {"AltBesideFocusedButton", true, driver::kAlt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainLikeForm f;
        std::unique_ptr<forms::Button> other;
        if (c.with_focusable_button) {
            other = std::make_unique<forms::Button>(f.form);
            other->setBounds({400, 328, 75, 17});
            other->setCaption("OK");
        }
        ASSERT_TRUE(driver::showActive(f.form));
        if (other) {
            other->setFocus();
        }
        driver::pressKey(f.form, 'W', c.modifiers);
        driver::processEvents(200ms); // a shortcut might click through a delayed animation
        EXPECT_EQ(clicks(f.seen), 0);
        // With "OK" focused the key goes to that button first, so the form's record is compared
        // only in the rows without it. The record must be non-empty before its last entry is read.
        // Only that last entry counts, so key-down entries ahead of it do not matter.
        if (!c.with_focusable_button) {
            ASSERT_FALSE(f.seen.empty());
            EXPECT_EQ(f.seen.back(), "press w");
        }
    }
}

TEST(AccessibleName, CaptionsNameTheirControls) {
    // A single ampersand and the padding are dropped from the name, a doubled ampersand becomes
    // one, and a name given by the program wins over the caption.
    const struct {
        const char* name;
        const char* caption;
        const char* accessible_name; // given, or null
        const char* expected;
    } cases[] = {
        {"ButtonWithoutAmpersandAndPadding", "&Word      ", nullptr, "Word"},
        {"ButtonDoubledAmpersand", "F\xC3\xBCnf && Sechs", nullptr, "F\xC3\xBCnf & Sechs"},
        {"ButtonGivenName", "&Word", "Wort", "Wort"},
        {"Label", "Zweite Gruppe", nullptr, "Zweite Gruppe"},
        {"LabelGivenName", "15 ", "15 Errorlevel", "15 Errorlevel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainLikeForm f;
        // The row's name chooses the control: one starting with "Button" tests the speed button,
        // any other the title label. New rows must keep to this.
        const bool button = std::string(c.name).starts_with("Button");
        if (button) {
            f.button.setCaption(c.caption);
        } else {
            f.title.setCaption(c.caption);
        }
        forms::Control& control = button ? static_cast<forms::Control&>(f.button) : f.title;
        // Null leaves the setter uncalled, so the name has to come from the caption.
        if (c.accessible_name != nullptr) {
            control.setAccessibleName(c.accessible_name);
        }
        EXPECT_EQ(driver::accessibleName(control), c.expected);
        // What is drawn is unchanged.
        EXPECT_EQ(button ? f.button.caption() : f.title.caption(), c.caption);
    }
}

TEST(AccessibleName, PushButtonIsNamedByItsCaption) {
    HelpLikeForm h;
    EXPECT_EQ(driver::accessibleName(h.ok), "OK");
}

TEST(TabControl, OnChangeOnlyWhenTheUserPicks) {
    // With twenty tabs the valid indexes are 0 to 19, so 20 is the first bad one and the expected
    // index is 0. Only the click on another tab may raise the count.
    const struct {
        const char* name;
        std::function<void(forms::TabControl&)> act;
        int changes;
        int index;
    } cases[] = {
        {"ProgramSetsIndex", [](forms::TabControl& t) { t.setTabIndex(3); }, 0, 3},
        {"ProgramSetsBadIndex", [](forms::TabControl& t) { t.setTabIndex(20); }, 0, 0},
        {"ProgramSetsTabs", [](forms::TabControl& t) { t.setTabs(numberedTabs(5)); }, 0, 0},
        {"UserClicksOtherTab", [](forms::TabControl& t) { driver::clickTab(t, 5); }, 1, 5},
        {"UserClicksCurrentTab", [](forms::TabControl& t) { driver::clickTab(t, 0); }, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainLikeForm f;
        int changes = 0;
        f.tabs.onChange = [&] { ++changes; };
        ASSERT_TRUE(driver::showActive(f.form));
        c.act(f.tabs);
        // The event loop runs before the count is read, so a notification that was merely queued
        // is counted too.
        driver::processEvents();
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(f.tabs.tabIndex(), c.index);
        // Kept from the focus: Tab still reaches the form.
        f.seen.clear();
        driver::pressKey(f.form, forms::vk::Tab);
        EXPECT_EQ(f.seen, Strings{"down 9"});
    }
}

TEST(PopupMenu, CheckItemFlipsItselfBeforeItsCommand) {
    MenuFixture m;
    // The command records the mark it finds. Starting unmarked, the first trigger gives "checked"
    // and the second "unchecked"; a flip made after the command would give the opposite order.
    m.menu.trigger(m.on_top);
    EXPECT_TRUE(m.menu.isChecked(m.on_top));
    m.menu.trigger(m.on_top);
    EXPECT_FALSE(m.menu.isChecked(m.on_top));
    EXPECT_EQ(m.seen, (Strings{"checked", "unchecked"}));
    m.menu.trigger(m.style);
    EXPECT_EQ(m.seen.back(), "style");
}

TEST(PopupMenu, IndexesCountSeparatorsAndBadOnesDoNothing) {
    MenuFixture m;
    EXPECT_EQ(m.style, 0);
    EXPECT_EQ(m.on_top, 2);
    // The command is 0, the separator 1 and the check item 2, so 3 is the first index past the
    // end.
    for (const int bad : {m.separator, -1, 3, INT_MAX}) {
        SCOPED_TRACE(bad);
        m.menu.trigger(bad);
        m.menu.setChecked(bad, true);
        EXPECT_FALSE(m.menu.isChecked(bad));
    }
    EXPECT_EQ(m.seen, Strings{});
    m.menu.setChecked(m.on_top, true);
    EXPECT_TRUE(m.menu.isChecked(m.on_top));
    EXPECT_EQ(m.seen, Strings{}); // setting the mark runs no command
}

TEST(Timer, FiresOnceAfterItsDelay) {
    forms::Timer timer;
    int fired = 0;
    timer.onTimeout = [&] { ++fired; };
    timer.start(20ms);
    EXPECT_TRUE(timer.isActive());
    // Starting only arms the timer; the handler waits for the event loop to run.
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(driver::waitUntil([&] { return fired > 0; }, 2000ms));
    // Three times the delay is enough for a repeating timer to show itself by a second count.
    driver::processEvents(60ms);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isActive());
}

TEST(Timer, NegativeDelayFiresAtOnce) {
    forms::Timer timer;
    int fired = 0;
    timer.onTimeout = [&] { ++fired; };
    timer.start(-5ms);
    // The two seconds are a limit, not a measurement: the test proves that a negative delay still
    // fires.
    EXPECT_TRUE(driver::waitUntil([&] { return fired > 0; }, 2000ms));
    EXPECT_FALSE(timer.isActive());
}

TEST(Timer, StoppedTimerDoesNotFire) {
    forms::Timer timer;
    int fired = 0;
    timer.onTimeout = [&] { ++fired; };
    timer.start(20ms);
    timer.stop();
    EXPECT_FALSE(timer.isActive());
    // Four times the delay passes, so a timer that was still armed would have fired by now.
    driver::processEvents(80ms);
    EXPECT_EQ(fired, 0);
}

TEST(Timer, RearmedFromItsHandlerFiresAgain) {
    forms::Timer timer;
    int fired = 0;
    timer.onTimeout = [&] {
        // The handler arms the timer again at counts 1 and 2 and leaves it alone at 3. Were the
        // timer to disarm itself after its handler returned, the count would stay at 1.
        if (++fired < 3) {
            timer.start(10ms);
        }
    };
    timer.start(10ms);
    EXPECT_TRUE(driver::waitUntil([&] { return fired == 3; }, 2000ms));
    driver::processEvents(60ms);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(timer.isActive());
}

} // namespace
} // namespace forms_test
