// Forms on the Qt backend, beyond the toolkit's contract (tests/forms/contract): right-clicks,
// input blocked by a modal window, frame and placement in Qt's geometry, the stay-on-top flag,
// the open pop-up menu and the timer's range.

#include "forms/qt/backend.h"
#include "qt_forms.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <climits>

namespace {

using forms_test::HelpLikeForm;
using forms_test::MainLikeForm;
using forms_test::showActive;
using forms_test::widgetOf;
namespace help_pixels = winkvor::help_pixels;
using Strings = std::vector<std::string>;

// The text must match what the form records after "mouse " to the character, so {150, 90} becomes
// "150,90" without a blank.
std::string at(forms::Point p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Each case gets a new form and clicks the form's window, not the control, so Qt itself has to
// find the child under the pointer. Comparing the whole of f.seen also catches a second report or
// a stray click entry.
TEST(FormContextMenu, RightClickOnAnyControlReportsThePointer) {
    const struct {
        const char* name;
        std::function<QPoint(const MainLikeForm&)> point; // in the form's client area
    } cases[] = {
        {"OnLabelInTabs",
         [](const MainLikeForm& f) {
             return widgetOf(f.title)->mapTo(widgetOf(f.form), QPoint(30, 5));
         }},
        {"OnSpeedButton",
         [](const MainLikeForm& f) {
             return widgetOf(f.button)->mapTo(widgetOf(f.form), QPoint(7, 9));
         }},
        {"OnStatusLabel",
         [](const MainLikeForm& f) {
             return widgetOf(f.status)->mapTo(widgetOf(f.form), QPoint(50, 3));
         }},
        {"OnTabStrip",
         [](const MainLikeForm& f) {
             // The tab bar is a child inside the tab control's widget and has to be looked up by
             // type. tabRect(3) is the fourth tab, so a right-click that turned the page would
             // show as index 3 in the check below.
             const QTabBar* bar = widgetOf(f.tabs)->findChild<QTabBar*>();
             return bar->mapTo(widgetOf(f.form), bar->tabRect(3).center());
         }},
        {"OnBareForm", [](const MainLikeForm&) { return QPoint(400, 345); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainLikeForm f;
        // The form is shown before the point is taken, because windowHandle() is null until the
        // native window exists.
        ASSERT_TRUE(showActive(f.form, {120, 60}));
        const QPoint p = c.point(f);
        QTest::mouseClick(widgetOf(f.form)->windowHandle(), Qt::RightButton, {}, p);
        // The expected point goes through the form's own clientToScreen, so it includes wherever
        // the frame has put the client area.
        EXPECT_EQ(f.seen, Strings{"mouse " + at(f.form.clientToScreen({p.x(), p.y()}))});
        EXPECT_EQ(f.tabs.tabIndex(), 0);
    }
}

// As on Windows the menu comes with the release of the right button, where the pointer is
// then; opened at the press it would take the release for a click on itself.
TEST(FormContextMenu, RightClickAsksAtTheRelease) {
    MainLikeForm f;
    ASSERT_TRUE(showActive(f.form, {120, 60}));
    QWindow* window = widgetOf(f.form)->windowHandle();
    const QPoint press = widgetOf(f.button)->mapTo(widgetOf(f.form), QPoint(7, 9));
    // The release lies 30 pixels right of the press and 2 below it, so a report made with the
    // press position would fail the comparison.
    const QPoint release = press + QPoint(30, 2);
    QTest::mousePress(window, Qt::RightButton, {}, press);
    EXPECT_EQ(f.seen, Strings{});
    QTest::mouseRelease(window, Qt::RightButton, {}, release);
    EXPECT_EQ(f.seen, Strings{"mouse " + at(f.form.clientToScreen({release.x(), release.y()}))});
    QTest::mouseClick(window, Qt::LeftButton, {}, release);
    EXPECT_EQ(f.seen.size(), 2u); // the left click is the button's, not another menu
}

// While the help is open the main window takes no input; showModal returns when it closes.
TEST(FormModal, BlocksOtherFormsUntilClosed) {
    MainLikeForm main;
    ASSERT_TRUE(showActive(main.form));
    HelpLikeForm help;
    bool returned = false;
    bool was_modal = false;
    Strings seen_by_main_meanwhile;
    // showModal does not return while the help is open, so the checks are queued beforehand; the
    // zero timer fires once the modal loop runs. With the help's widget as context, the call is
    // dropped if that widget goes first.
    QTimer::singleShot(0, widgetOf(help.form), [&] {
        was_modal =
            QApplication::activeModalWidget() == widgetOf(help.form) && help.form.isVisible();
        // Both inputs enter at the QWindow, where Qt applies the modal block. Sent straight to the
        // widget, they would go past it.
        QTest::keyClick(widgetOf(main.form)->windowHandle(), Qt::Key_PageDown);
        QTest::mouseClick(widgetOf(main.form)->windowHandle(), Qt::LeftButton, {},
                          widgetOf(main.button)->mapTo(widgetOf(main.form), QPoint(5, 5)));
        // Copied now, because main.seen receives an entry again after the help has closed.
        seen_by_main_meanwhile = main.seen;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Should Escape not close it, end the test rather than hang in the modal loop.
        QTimer::singleShot(2000, widgetOf(help.form), [&] {
            // If showModal has already returned, there is nothing left to close. The timer belongs
            // to the help's widget and dies with it, so it cannot fire after the locals it refers
            // to are gone.
            if (!returned) {
                help.form.close();
            }
        });
    });
    help.form.showModal();
    returned = true;
    EXPECT_TRUE(was_modal);
    EXPECT_EQ(seen_by_main_meanwhile, Strings{});
    // One click shows that Escape closed the form by way of the cancel button and not past its
    // handler.
    EXPECT_EQ(help.ok_clicks, 1);
    EXPECT_FALSE(help.form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTest::keyClick(widgetOf(main.form), Qt::Key_PageDown);
    // A single entry also proves that the key and click sent during the modal loop were dropped,
    // not kept and delivered late.
    EXPECT_EQ(main.seen, Strings{"down 34"});
}

// Every case is checked for size, buttons and lying on the screen; the exact place is checked only
// where the wanted rectangle can be had.
TEST(FormFrame, ClientSizeFixedAndPlaced) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize kHelpSize(help_pixels::kClientWidth, help_pixels::kClientHeight);
    const struct {
        const char* name;
        QSize client;
        bool centred;
        // Not used when centred is true.
        forms::Point position;
    } cases[] = {
        {"CentredMainWindow",
         {winkvor::main_pixels::kClientWidth, winkvor::main_pixels::kClientHeight},
         true,
         {}},
        {"HelpAtItsPosition", kHelpSize, false, help_pixels::kPosition},
        {"PartlyOffTheScreenMovesInside", kHelpSize, false, {screen.right() - 100, 165}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forms::Form form;
        form.setClientSize(c.client.width(), c.client.height());
        if (c.centred) {
            form.setCentered();
        } else {
            form.setPosition(c.position);
        }
        form.setFixedDialogFrame();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(form)));
        const QWidget* w = widgetOf(form);
        EXPECT_EQ(w->size(), c.client);
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        const Qt::WindowFlags flags = w->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        // frameGeometry() includes the title bar and borders, so the whole window has to fit, not
        // just its client area.
        EXPECT_TRUE(screen.contains(w->frameGeometry())) << w->frameGeometry().x();
        if (c.centred) {
            // The client area is what gets centred: geometry() leaves out the frame, so a title
            // bar does not shift the expected centre.
            EXPECT_EQ(w->geometry().center(), screen.center());
        } else if (screen.contains(QRect(QPoint(c.position.x, c.position.y), c.client))) {
            // The position names the corner of the frame, not that of the client area.
            EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(c.position.x, c.position.y));
        }
    }
}

// A form centred over its owner follows the owner at every showing and stays on the screen.
TEST(FormFrame, CentredOverItsOwnerAtEveryShowing) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    MainLikeForm owner;
    ASSERT_TRUE(showActive(owner.form, {20, 30}));
    forms::Form help;
    help.setClientSize(200, 120);
    // A position of its own is set first so that the centring has to win over it; otherwise the
    // help would appear at the same place in all cases.
    help.setPosition(help_pixels::kPosition);
    help.setCenteredOver(owner.form);
    help.setFixedDialogFrame();
    const struct {
        const char* name;
        QPoint owner_at;
    } cases[] = {
        {"NearTheTopLeft", {20, 30}},
        {"Elsewhere", {150, 90}},
        {"AtTheRightEdge", {screen.right() - 60, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The owner is moved through Qt, as when a user drags it, and not through setPosition, so
        // the help must read the owner's real place when it is shown.
        widgetOf(owner.form)->move(c.owner_at);
        help.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(help)));
        const QRect shown = widgetOf(help)->frameGeometry();
        EXPECT_TRUE(screen.contains(shown));
        // With the owner wholly on the screen the two centres must coincide. At screen.right() -
        // 60 the owner sticks out and its centre is too far right for a help 200 wide, which must
        // then stand flush with the right edge.
        if (screen.contains(widgetOf(owner.form)->frameGeometry())) {
            EXPECT_EQ(widgetOf(help)->geometry().center(),
                      widgetOf(owner.form)->geometry().center());
        } else {
            EXPECT_EQ(shown.right(), screen.right());
        }
        // Closed so that the next round is a new showing, which is when the place is worked out
        // again.
        help.close();
    }
}

TEST(FormFrame, StayOnTopTogglesInPlace) {
    MainLikeForm f;
    ASSERT_TRUE(showActive(f.form, {150, 70}));
    const QPoint before = widgetOf(f.form)->frameGeometry().topLeft();
    // On, off and on again: the second "on" starts from a window that has already been through
    // both changes.
    for (const bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        f.form.setStayOnTop(on);
        EXPECT_EQ(f.form.stayOnTop(), on);
        // Qt keeps the flags on the QWindow as well as on the QWidget, so both are read. The
        // handle is fetched anew each round and not kept across the change.
        EXPECT_EQ(widgetOf(f.form)->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_EQ(widgetOf(f.form)->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        // Changing a widget's window flags hides it in Qt, and showing it again may place it anew;
        // these two checks hold the toggle to neither.
        EXPECT_TRUE(f.form.isVisible());
        EXPECT_EQ(widgetOf(f.form)->frameGeometry().topLeft(), before);
    }
}

// The cast is unchecked and holds only as long as the Qt backend hands out a QMenu as the menu's
// native handle.
QMenu* qmenuOf(const forms::PopupMenu& menu) {
    return static_cast<QMenu*>(menu.nativeHandle());
}

// The contract triggers the item; here the user clicks it in the open menu.
TEST(PopupMenu, CheckItemClickedInTheOpenMenuFlipsBeforeItsCommand) {
    forms_test::MenuFixture m;
    ASSERT_TRUE(showActive(m.f.form));
    // Two rounds on the same menu, because the mark must survive the closing: the first click sets
    // it, the second clears it.
    for (int round = 0; round < 2; ++round) {
        m.menu.popup(m.f.form.clientToScreen({20, 20}));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(qmenuOf(m.menu)));
        // on_top serves as the index into the menu's actions, so the item's number must equal its
        // place in the QMenu.
        QAction* action = qmenuOf(m.menu)->actions().at(m.on_top);
        QTest::mouseClick(qmenuOf(m.menu), Qt::LeftButton, {},
                          qmenuOf(m.menu)->actionGeometry(action).center());
        EXPECT_FALSE(m.menu.isOpen());
    }
    // The command records the state it finds, so "checked" comes first only if the flip happens
    // before the command runs.
    EXPECT_EQ(m.seen, (Strings{"checked", "unchecked"}));
}

TEST(PopupMenu, PopupReturnsAtOnceAtThePoint) {
    forms_test::MenuFixture m;
    ASSERT_TRUE(showActive(m.f.form));
    m.menu.popup({200, 150});
    // The menu is still open on the line after popup, so the call did not wait for a choice.
    EXPECT_TRUE(m.menu.isOpen());
    EXPECT_EQ(qmenuOf(m.menu)->pos(), QPoint(200, 150));
    EXPECT_EQ(m.seen, Strings{});
    QTest::keyClick(qmenuOf(m.menu), Qt::Key_Escape);
    EXPECT_FALSE(m.menu.isOpen());
    EXPECT_EQ(m.f.seen, Strings{}); // the menu had the key, not the form
}

// The backend's timer takes an int of milliseconds, which ends at 2147483647, a little under 25
// days. Longer delays must stay at that limit and negative ones become 0.
TEST(Timer, DelayBeyondIntIsClampedNotWrapped) {
    using std::chrono::milliseconds;
    // Forty days are 3456000000 ms, above the limit. 0x100000014 is 2^32 + 20, so cutting it to 32
    // bits would give a plausible 20 ms instead of INT_MAX. The case just above INT_MAX would turn
    // negative when cut.
    const struct {
        const char* name;
        milliseconds delay;
        int expected;
    } cases[] = {
        {"Zero", milliseconds(0), 0},
        {"Short", milliseconds(20), 20},
        {"IntMax", milliseconds(INT_MAX), INT_MAX},
        {"JustAboveInt", milliseconds(static_cast<long long>(INT_MAX) + 1), INT_MAX},
        {"FortyDays", std::chrono::hours(24 * 40), INT_MAX},
        {"UnsignedWrapWouldBeSmall", milliseconds(0x100000014LL), INT_MAX},
        {"Negative", milliseconds(-5), 0},
        {"MostNegative", milliseconds::min(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(forms::clampedTimerMilliseconds(c.delay), c.expected);
    }
}

} // namespace
