// Forms on the Qt backend: right-clicks, closing, modal showing, frame and placement, the
// stay-on-top flag, the pop-up menu and the timer.

#include "forms/qt/backend.h"
#include "test_forms.h"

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
using forms_test::widgetOf;
using Strings = std::vector<std::string>;

// The tests drive forms with Qt's simulated input or the toolkit's own calls, then check both
// sides: the record kept by the form's handlers and the state of the Qt widget behind it. Table
// rows mostly build a fresh form; the centring test reuses one owner and one help form, because it
// is about repeated showings. Modal tests queue their actions before showModal, which does not
// return until the form closes. This helper writes a point as "x,y", the form in which the record
// holds the place of a context menu.
std::string at(forms::Point p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

TEST(FormContextMenu, RightClickOnAnyControlReportsThePointer) {
    const struct {
        const char* name;
        // The point is worked out from the live widgets once the form is shown. By the main
        // window's pixel table (400, 345) is bare form: the tab control ends at 8 + 313 = 321, and
        // the status field starts only at 576 from the left.
        std::function<QPoint(const MainLikeForm&)> point; // in the form's client area
    } cases[] = {
        {"OnLabelInTabs",
         [](const MainLikeForm& f) { return widgetOf(f.title)->mapTo(f.window(), QPoint(30, 5)); }},
        {"OnSpeedButton",
         [](const MainLikeForm& f) { return widgetOf(f.button)->mapTo(f.window(), QPoint(7, 9)); }},
        {"OnStatusLabel",
         [](const MainLikeForm& f) {
             return widgetOf(f.status)->mapTo(f.window(), QPoint(50, 3));
         }},
        {"OnTabStrip",
         [](const MainLikeForm& f) {
             const QTabBar* bar = widgetOf(f.tabs)->findChild<QTabBar*>();
             return bar->mapTo(f.window(), bar->tabRect(3).center());
         }},
        {"OnBareForm", [](const MainLikeForm&) { return QPoint(400, 345); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainLikeForm f;
        // The form stands away from the screen's corner, so client and screen coordinates differ
        // and a handler that mixed them up would fail.
        ASSERT_TRUE(f.showActive({120, 60}));
        const QPoint p = c.point(f);
        // The click goes to the native window rather than to a chosen widget, so Qt itself finds
        // the control under the point, as with a real mouse.
        QTest::mouseClick(f.window()->windowHandle(), Qt::RightButton, {}, p);
        EXPECT_EQ(f.seen, Strings{"mouse " + at(f.form.clientToScreen({p.x(), p.y()}))});
        // This matters most for the row that right-clicks the tab with index 3: the click must not
        // select it.
        EXPECT_EQ(f.tabs.tabIndex(), 0);
    }
}

// As on Windows the menu comes with the release of the right button, where the pointer is
// then; opened at the press it would take the release for a click on itself.
TEST(FormContextMenu, RightClickAsksAtTheRelease) {
    MainLikeForm f;
    ASSERT_TRUE(f.showActive({120, 60}));
    QWindow* window = f.window()->windowHandle();
    const QPoint press = widgetOf(f.button)->mapTo(f.window(), QPoint(7, 9));
    // Moving the pointer between press and release tells the two places apart. The release at (37,
    // 11) in the button is still inside its 273 by 25 pixels.
    const QPoint release = press + QPoint(30, 2);
    QTest::mousePress(window, Qt::RightButton, {}, press);
    EXPECT_EQ(f.seen, Strings{});
    QTest::mouseRelease(window, Qt::RightButton, {}, release);
    EXPECT_EQ(f.seen, Strings{"mouse " + at(f.form.clientToScreen({release.x(), release.y()}))});
    QTest::mouseClick(window, Qt::LeftButton, {}, release);
    EXPECT_EQ(f.seen.size(), 2u); // the left click is the button's, not another menu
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
        // With -1 no handler is installed; the form must then close without a query.
        if (c.answer >= 0) {
            f.form.onCloseQuery = [&] {
                ++queries;
                return c.answer == 1;
            };
        }
        ASSERT_TRUE(f.showActive());
        if (c.by_window_system) {
            // Closing the native window takes the window system's route, while the other branch
            // uses the toolkit's own call. Both must obey the same query.
            f.window()->windowHandle()->close();
        } else {
            f.form.close();
        }
        // Exactly one query is expected, so a close that asked twice on its way through Qt would
        // fail here.
        EXPECT_EQ(queries, c.answer >= 0 ? 1 : 0);
        EXPECT_EQ(f.form.isVisible(), c.stays_open);
    }
}

// While the help is open the main window takes no input; showModal returns when it closes.
TEST(FormModal, BlocksOtherFormsUntilClosed) {
    MainLikeForm main;
    ASSERT_TRUE(main.showActive());
    HelpLikeForm help;
    bool returned = false;
    bool was_modal = false;
    Strings seen_by_main_meanwhile;
    // Queued before showModal, this runs inside the modal event loop. Everything that has to
    // happen while the help is open must be done here.
    QTimer::singleShot(0, help.window(), [&] {
        was_modal = QApplication::activeModalWidget() == help.window() && help.form.isVisible();
        QTest::keyClick(main.window()->windowHandle(), Qt::Key_PageDown);
        QTest::mouseClick(main.window()->windowHandle(), Qt::LeftButton, {},
                          widgetOf(main.button)->mapTo(main.window(), QPoint(5, 5)));
        // The record is copied now and compared after the loop has ended, because main itself
        // records a key later in the test.
        seen_by_main_meanwhile = main.seen;
        // The key goes to whichever control of the help has the focus; the cancel role of "OK"
        // must turn it into one click, which closes the form.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Should Escape not close it, end the test rather than hang in the modal loop.
        QTimer::singleShot(2000, help.window(), [&] {
            // Once showModal has returned, the rescue has nothing to do. Its context is the help's
            // widget, so Qt drops the call if that widget is destroyed first.
            if (!returned) {
                help.form.close();
            }
        });
    });
    help.form.showModal();
    returned = true;
    EXPECT_TRUE(was_modal);
    EXPECT_EQ(seen_by_main_meanwhile, Strings{});
    EXPECT_EQ(help.ok_clicks, 1);
    EXPECT_FALSE(help.form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTest::keyClick(main.window(), Qt::Key_PageDown);
    // The exact list also shows that the key and click sent during the modal showing were not
    // delivered late.
    EXPECT_EQ(main.seen, Strings{"down 34"});
}

TEST(FormModal, OnShowAtEachShowingAndPageKept) {
    // One form serves both openings, since the test is about what survives between them: the page
    // set in the first must still be there in the second.
    HelpLikeForm help;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        QTimer::singleShot(0, help.window(), [&] {
            if (opening == 1) {
                help.tabs.setTabIndex(4);
            }
            help.form.close();
        });
        help.form.showModal();
        EXPECT_EQ(help.shows, opening);
        EXPECT_EQ(help.tabs.tabIndex(), 4);
    }
}

TEST(FormFrame, ClientSizeFixedAndPlaced) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The last row starts 100 pixels left of the screen's last column, so 101 of its 498 columns
    // would fit and 397 would hang over the edge.
    const struct {
        const char* name;
        QSize client;
        bool centred;
        forms::Point position;
    } cases[] = {
        {"CentredMainWindow", {642, 351}, true, {}},
        {"HelpAtItsPosition", {498, 333}, false, {221, 165}},
        {"PartlyOffTheScreenMovesInside", {498, 333}, false, {screen.right() - 100, 165}},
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
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        const Qt::WindowFlags flags = w->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(screen.contains(w->frameGeometry())) << w->frameGeometry().x();
        // Centring is measured on the client area, but a given position is that of the outer
        // frame's corner. The position is compared only when the wanted rectangle fits the screen;
        // otherwise being inside the screen is enough.
        if (c.centred) {
            EXPECT_EQ(w->geometry().center(), screen.center());
        } else if (screen.contains(QRect(QPoint(c.position.x, c.position.y), c.client))) {
            EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(c.position.x, c.position.y));
        }
    }
}

// A form centred over its owner follows the owner at every showing and stays on the screen.
TEST(FormFrame, CentredOverItsOwnerAtEveryShowing) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    MainLikeForm owner;
    ASSERT_TRUE(owner.showActive({20, 30}));
    forms::Form help;
    help.setClientSize(200, 120);
    help.setPosition({221, 165});
    // The owner is set after a fixed position, so the checks below also show that centring over
    // the owner replaces it.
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
        // The owner moves while the help is closed, so the place has to be worked out anew at the
        // next showing.
        owner.window()->move(c.owner_at);
        help.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(help)));
        const QRect shown = widgetOf(help)->frameGeometry();
        EXPECT_TRUE(screen.contains(shown));
        if (screen.contains(owner.window()->frameGeometry())) {
            EXPECT_EQ(widgetOf(help)->geometry().center(), owner.window()->geometry().center());
        } else {
            // With its left edge 60 pixels from the screen's right, the owner has its centre off
            // the screen. The help cannot be centred there and must stop with its frame at the
            // edge.
            EXPECT_EQ(shown.right(), screen.right());
        }
        help.close();
    }
}

TEST(FormFrame, StayOnTopTogglesInPlace) {
    MainLikeForm f;
    ASSERT_TRUE(f.showActive({150, 70}));
    const QPoint before = f.window()->frameGeometry().topLeft();
    // Changing a widget's window flags in Qt can hide or recreate its window, hence the checks on
    // visibility and place after each switch. The third round shows that the flag can be set again
    // after being cleared.
    for (const bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        f.form.setStayOnTop(on);
        EXPECT_EQ(f.form.stayOnTop(), on);
        // The native window and the widget each keep flags, so both are compared; a change made to
        // one alone would leave them disagreeing.
        EXPECT_EQ(f.window()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_EQ(f.window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_TRUE(f.form.isVisible());
        EXPECT_EQ(f.window()->frameGeometry().topLeft(), before);
    }
}

// The menu is declared after the form it belongs to, so it is destroyed first.
struct MenuFixture {
    MainLikeForm f;
    forms::PopupMenu menu{f.form};
    Strings seen;
    int style = -1, separator = -1, on_top = -1;

    MenuFixture() {
        style = menu.addItem("Toggle Style", [this] { seen.push_back("style"); });
        menu.addSeparator();
        // A separator takes up an index of its own: the command is 0, the separator 1 and the
        // check item 2.
        separator = style + 1;
        on_top = menu.addCheckItem("Immer im Vordergrund", [this] {
            // The index is read through the fixture when the command runs, by which time the
            // assignment from addCheckItem is done.
            seen.push_back(menu.isChecked(on_top) ? "checked" : "unchecked");
        });
    }
    // The cast holds only on this backend, where the menu's native handle is a QMenu.
    QMenu* qmenu() const { return static_cast<QMenu*>(menu.nativeHandle()); }
};

TEST(PopupMenu, CheckItemFlipsItselfBeforeItsCommand) {
    const struct {
        const char* name;
        bool by_mouse;
    } cases[] = {{"Triggered", false}, {"ClickedInOpenMenu", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuFixture m;
        ASSERT_TRUE(m.f.showActive());
        // Two rounds take the mark on and off again. With the mouse the menu is opened anew in
        // each, because choosing an item closes it.
        for (int round = 0; round < 2; ++round) {
            if (c.by_mouse) {
                m.menu.popup(m.f.form.clientToScreen({20, 20}));
                ASSERT_TRUE(QTest::qWaitForWindowExposed(m.qmenu()));
                // This relies on the toolkit's indexes matching Qt's list of actions, in which a
                // separator is an action too.
                QAction* action = m.qmenu()->actions().at(m.on_top);
                QTest::mouseClick(m.qmenu(), Qt::LeftButton, {},
                                  m.qmenu()->actionGeometry(action).center());
                EXPECT_FALSE(m.menu.isOpen());
            } else {
                m.menu.trigger(m.on_top);
            }
        }
        EXPECT_EQ(m.seen, (Strings{"checked", "unchecked"}));
    }
}

TEST(PopupMenu, PopupReturnsAtOnceAtThePoint) {
    MenuFixture m;
    ASSERT_TRUE(m.f.showActive());
    m.menu.popup({200, 150});
    // The menu being open right after the call shows that popup did not wait for a choice.
    EXPECT_TRUE(m.menu.isOpen());
    EXPECT_EQ(m.qmenu()->pos(), QPoint(200, 150));
    EXPECT_EQ(m.seen, Strings{});
    QTest::keyClick(m.qmenu(), Qt::Key_Escape);
    EXPECT_FALSE(m.menu.isOpen());
    EXPECT_EQ(m.f.seen, Strings{}); // the menu had the key, not the form
}

TEST(PopupMenu, IndexesCountSeparatorsAndBadOnesDoNothing) {
    MenuFixture m;
    EXPECT_EQ(m.style, 0);
    EXPECT_EQ(m.on_top, 2);
    // Besides the separator and a negative index, 3 is the first one past the end, and INT_MAX is
    // the largest an int can hold.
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
    timer.start(std::chrono::milliseconds(20));
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 2000));
    // The wait is three times the delay, long enough for an unwanted second firing to be seen.
    QTest::qWait(60);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isActive());
}

TEST(Timer, DelayBeyondIntIsClampedNotWrapped) {
    using std::chrono::milliseconds;
    // Forty days are 3,456,000,000 ms, above the int limit of 2,147,483,647. 0x100000014 is 2^32 +
    // 20, so keeping only the low 32 bits would turn a delay of weeks into 20 ms. Negative values
    // become 0.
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
        // The conversion is called directly, since waiting for a delay of INT_MAX milliseconds
        // would take more than 24 days.
        EXPECT_EQ(forms::clampedTimerMilliseconds(c.delay), c.expected);
    }
}

TEST(Timer, NegativeDelayFiresAtOnce) {
    forms::Timer timer;
    int fired = 0;
    timer.onTimeout = [&] { ++fired; };
    timer.start(std::chrono::milliseconds(-5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 2000));
    EXPECT_FALSE(timer.isActive());
}

} // namespace
