// Controls on the Qt backend, beyond the toolkit's contract (tests/forms/contract): the pointer
// on speed buttons, labels, fonts, the tab bar and the memo.

#include "qt_forms.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTimer>

#include <functional>

namespace {

using forms::Color;
using forms_test::HelpLikeForm;
using forms_test::MainLikeForm;
using forms_test::showActive;
using forms_test::widgetOf;
using Strings = std::vector<std::string>;

// Drives forms controls with simulated pointer, key and wheel input, or renders them to images,
// and checks the result on the Qt widgets behind them. Most tests run a table of cases, building
// fresh forms for each case so that no control state carries over; the pointer position and the
// application's focus are shared by the whole process, which is why pointer tests first move to a
// known place. Tests that need real window delivery show the form and wait until it is active,
// while the drawing and geometry tests mostly work on forms that are never shown. tabBarOf finds
// the QTabBar inside a tab control, because clicks, keys and tab rectangles belong to that inner
// widget.
QTabBar* tabBarOf(const forms::TabControl& tabs) {
    return widgetOf(tabs)->findChild<QTabBar*>();
}

TEST(SpeedButton, MouseEnterAndLeave) {
    MainLikeForm f;
    Strings events;
    f.button.onMouseEnter = [&] { events.push_back("enter"); };
    f.button.onMouseLeave = [&] { events.push_back("leave"); };
    ASSERT_TRUE(showActive(f.form));
    QWindow* window = widgetOf(f.form)->windowHandle();
    // Mouse moves are sent to the form's window, so the point inside the button has to be given in
    // the form's coordinates.
    const QPoint inside = widgetOf(f.button)->mapTo(widgetOf(f.form), QPoint(20, 10));
    // Two moves outside first: Qt drops a move to where the pointer already is, and enter and
    // leave need a widget that had the pointer before.
    QTest::mouseMove(window, {600, 20});
    QTest::mouseMove(window, {590, 30});
    QTest::mouseMove(window, inside);
    QTest::mouseMove(window, {600, 20});
    EXPECT_EQ(events, (Strings{"enter", "leave"}));
}

// Qt sends a leave when a modal window blocks the form and an enter when it goes; the owner
// hears only of the pointer really crossing the button's edge.
TEST(SpeedButton, ModalWindowIsNoPointerMovement) {
    // The place of "leave" is what tells the cases apart: after "closed" when the pointer rests on
    // the button throughout, before it when the pointer moves off while the modal form is up. A
    // second "enter" in either list would mean that the modal window was taken for pointer
    // movement.
    const struct {
        const char* name;
        bool pointer_leaves_meanwhile;
        Strings expected;
    } cases[] = {
        {"PointerStaysOnButton", false, {"enter", "modal", "closed", "leave"}},
        {"PointerLeavesDuringModal", true, {"enter", "modal", "leave", "closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainLikeForm f;
        Strings events;
        f.button.onMouseEnter = [&] { events.push_back("enter"); };
        f.button.onMouseLeave = [&] { events.push_back("leave"); };
        ASSERT_TRUE(showActive(f.form, {100, 50}));
        // The platform moves the pointer and reports the move through the event queue.
        const auto move_pointer = [](QPoint to) {
            QCursor::setPos(to);
            QCoreApplication::processEvents();
        };
        const QPoint outside = widgetOf(f.form)->mapToGlobal(QPoint(600, 20));
        // The previous case ends with the pointer at outside, so going there directly could be no
        // move at all; the detour by 5 pixels makes the next step a real one.
        move_pointer(outside + QPoint(5, 5));
        move_pointer(outside);
        move_pointer(widgetOf(f.button)->mapToGlobal(QPoint(20, 10)));
        HelpLikeForm help; // at 221,165: below the button
        // showModal does not return until the form closes, so the steps to take meanwhile are
        // queued beforehand and run from its event loop.
        QTimer::singleShot(0, widgetOf(help.form), [&] {
            events.push_back("modal");
            if (c.pointer_leaves_meanwhile) {
                move_pointer(outside);
            }
            help.form.close();
        });
        help.form.showModal();
        events.push_back("closed");
        // Brings the "leave" of the first case; in the second the pointer is already here and
        // nothing more may be reported.
        move_pointer(outside);
        EXPECT_EQ(events, c.expected);
    }
}

// Draws a caption into an image without showing the form. Bounds and font are fixed, so two images
// made with the same alignment can differ only through the caption and the accelerator setting.
QImage labelImage(const std::string& caption, bool accel, forms::Align align) {
    forms::Form form;
    forms::Label label(form);
    label.setBounds({0, 0, 120, 20});
    label.setFont({"MS Sans Serif", 11, false});
    label.setAlignment(align);
    label.setShowAccelChar(accel);
    label.setCaption(caption);
    return widgetOf(label)->grab().toImage();
}

TEST(Label, CaptionDrawing) {
    using forms::Align;
    // Each case draws two captions and says whether the pictures must match. "A&&B" with
    // accelerators on has to look exactly like "A&B" with them off. For the blanks the alignment
    // matters: right-aligned, "27 " puts its digits one blank further left than "27", a difference
    // that left alignment would not show.
    const struct {
        const char* name;
        const char* caption_a;
        bool accel_a;
        const char* caption_b;
        bool accel_b;
        Align align;
        bool same;
    } cases[] = {
        {"DoubledAmpersandDrawsOne", "A&&B", true, "A&B", false, Align::Left, true},
        {"AmpersandUnderlinesNext", "&Word", true, "Word", false, Align::Left, false},
        {"PlainKeepsAmpersand", "&Word", false, "Word", false, Align::Left, false},
        {"PlainDrawsMarkupAsText", "<b>x</b>", false, "x", false, Align::Left, false},
        {"TrailingBlankTakesPlace", "27 ", false, "27", false, Align::Right, false},
        {"TrailingBlankCentred", "ab  ", false, "ab", false, Align::Center, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage a = labelImage(c.caption_a, c.accel_a, c.align);
        const QImage b = labelImage(c.caption_b, c.accel_b, c.align);
        // QImage compares the pixels, so even a single underline makes the images unequal.
        EXPECT_EQ(a == b, c.same);
    }
}

TEST(Label, OpaqueBackground) {
    const struct {
        const char* name;
        bool set;
        Color color;
        QColor expected;
    } cases[] = {
        {"OwnColour", true, Color::rgb(255, 0, 0), QColor(255, 0, 0)},
        {"ButtonFace", true, Color::buttonFace(), QApplication::palette().color(QPalette::Button)},
        {"FormColourByDefault", false, {}, QColor(1, 2, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forms::Form form;
        form.setColor(Color::rgb(1, 2, 3));
        forms::Label label(form);
        label.setBounds({0, 0, 30, 20});
        // The last case leaves the label's colour alone, so the pixel must show the form's 1, 2,
        // 3.
        if (c.set) {
            label.setColor(c.color);
        }
        // The label has no caption, so this pixel is background and not part of a letter.
        EXPECT_EQ(widgetOf(label)->grab().toImage().pixelColor(5, 5), c.expected);
    }
}

TEST(Fonts, FamiliesMapToMetricCompatibleFreeFonts) {
    const struct {
        const char* name;
        forms::Font font;
        const char* family;
    } cases[] = {
        {"MsSansSerif", {"MS Sans Serif", 11, false}, "Liberation Sans"},
        {"MsSansSerifBoldTitle", {"MS Sans Serif", 16, true}, "Liberation Sans"},
        {"CourierNew", {"Courier New", 11, false}, "Liberation Mono"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forms::Form form;
        forms::Label label(form);
        label.setFont(c.font);
        const QFont font = widgetOf(label)->font();
        // QFont only repeats what was asked for; QFontInfo tells which font was really matched, so
        // this fails where the Liberation fonts are not installed.
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(info.pixelSize(), c.font.height);
        EXPECT_EQ(info.bold(), c.font.bold);
    }
}

// A button label is 36 characters of Courier New at height 11 on a 273-pixel button.
TEST(Fonts, ThirtySixCourierCharactersFitAButton) {
    MainLikeForm f;
    const QFontMetrics metrics(widgetOf(f.button)->font());
    for (const char c : {'W', 'M', '_'}) {
        SCOPED_TRACE(c);
        // Leaves 265 pixels for 36 characters, so a fixed-pitch font may advance by 7 pixels at
        // most (252), as 8 would need 288. Wide characters are measured because they would
        // overflow first if a proportional font were substituted.
        EXPECT_LE(metrics.horizontalAdvance(QString(36, QLatin1Char(c))), 273 - 8);
    }
}

// Beyond the contract's cases: what Qt's tab bar would take as a pick by itself.
TEST(TabControl, OnChangeOnlyWhenTheUserPicks) {
    const struct {
        const char* name;
        bool focusable;
        std::function<void(forms::TabControl&)> act;
        int changes;
        int index;
    } cases[] = {
        {"RightClickDoesNotPick", false,
         [](forms::TabControl& t) {
             // Tab 5 is not the selected one, so a pick would show both in the count and in the
             // index.
             QTest::mouseClick(tabBarOf(t), Qt::RightButton, {}, tabBarOf(t)->tabRect(5).center());
         },
         0, 0},
        {"WheelDoesNotPick", false,
         [](forms::TabControl& t) {
             // An angle of -120 is one notch of an ordinary wheel, turned down. The event goes
             // straight to the tab bar, the widget that would otherwise change tabs on it.
             QWheelEvent wheel(QPointF(20, 10), widgetOf(t)->mapToGlobal(QPointF(20, 10)), {},
                               {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
             QApplication::sendEvent(tabBarOf(t), &wheel);
         },
         0, 0},
        {"UserKeyOnFocusedTabs", true,
         [](forms::TabControl& t) { QTest::keyClick(tabBarOf(t), Qt::Key_Right); }, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainLikeForm f;
        f.tabs.setFocusable(c.focusable);
        int changes = 0;
        f.tabs.onChange = [&] { ++changes; };
        ASSERT_TRUE(showActive(f.form));
        c.act(f.tabs);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(f.tabs.tabIndex(), c.index);
        // Neither showing the form nor the action may leave the keyboard focus on the tabs or any
        // other widget.
        if (!c.focusable) {
            EXPECT_EQ(QApplication::focusWidget(), nullptr);
        }
    }
}

TEST(TabControl, ChildrenLieRelativeToItsCorner) {
    const struct {
        const char* name;
        forms::Rect tabs;
        forms::Point child;
    } cases[] = {
        {"MainWindowTitle", {8, 8, 625, 313}, {8, 40}},
        {"HelpLabel", {8, 8, 481, 273}, {240, 232}},
        {"TabControlAtOrigin", {0, 0, 300, 200}, {16, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forms::Form form;
        forms::TabControl tabs(form);
        tabs.setBounds(c.tabs);
        forms::Label label(tabs);
        label.setBounds({c.child.x, c.child.y, 50, 17});
        const QPoint on_form = widgetOf(label)->mapTo(widgetOf(form), QPoint(0, 0));
        // The child's position counts from the outer corner of the tab control, tab row included:
        // with tabs at 8, 8 and a child at 8, 40 the label lies at 16, 48 on the form.
        EXPECT_EQ(on_form, QPoint(c.tabs.left + c.child.x, c.tabs.top + c.child.y));
        // The form is never shown; isVisibleTo asks whether the label would appear if it were.
        EXPECT_TRUE(widgetOf(label)->isVisibleTo(widgetOf(form)));
    }
}

TEST(TabControl, AllTabsInOneRowWithinTheWidth) {
    const struct {
        const char* name;
        std::vector<std::string> tabs;
        int width;
    } cases[] = {
        {"MainWindowTwentyTabs", forms_test::numberedTabs(20), 625},
        {"HelpWindowSixPages",
         {"Info", "Navigation", "Kompatibilität", "Programmierung", "Beispiel", "Fehlercodes"},
         481},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forms::Form form;
        form.setFont({"MS Sans Serif", 11, false});
        forms::TabControl tabs(form);
        tabs.setBounds({8, 8, c.width, 273});
        tabs.setTabs(c.tabs);
        form.show();
        const QTabBar* bar = tabBarOf(tabs);
        ASSERT_EQ(bar->count(), static_cast<int>(c.tabs.size()));
        for (int i = 0; i < bar->count(); ++i) {
            SCOPED_TRACE(i);
            const QRect r = bar->tabRect(i);
            EXPECT_EQ(r.top(), bar->tabRect(0).top());
            EXPECT_GE(r.left(), 0);
            // QRect::right() is the last pixel inside, left + width - 1, so a control 625 wide
            // allows 624.
            EXPECT_LE(r.right(), c.width - 1);
            // A tab narrower than its text would have to cut it off, so fitting the row by
            // squeezing the tabs does not pass.
            EXPECT_GE(r.width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)));
            EXPECT_EQ(bar->tabText(i), QString::fromStdString(c.tabs[static_cast<std::size_t>(i)]));
        }
    }
}

TEST(Memo, ShowsCrLfTextReadOnlyInItsColour) {
    HelpLikeForm h;
    const std::string text = "Erste Zeile\r\nZweite Zeile mit \xc3\xa4\r\n";
    h.memo.setText(text);
    h.memo.setColor(Color::rgb(192, 220, 192));
    auto* edit = qobject_cast<QPlainTextEdit*>(widgetOf(h.memo));
    ASSERT_NE(edit, nullptr);
    // The keys go directly to the edit, so only its being read-only keeps "xy" out of the text
    // compared below.
    QTest::keyClicks(edit, "xy");
    EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("Erste Zeile\nZweite Zeile mit \xc3\xa4\n"));
    // The edit holds bare line feeds, yet text() must give back the CR LF pairs it was set with.
    EXPECT_EQ(h.memo.text(), text);
    const QImage page = edit->viewport()->grab().toImage();
    // Near the lower left corner, well below the two short lines, so the pixel is page colour and
    // not text.
    EXPECT_EQ(page.pixelColor(2, page.height() - 3), QColor(192, 220, 192));
}

} // namespace
