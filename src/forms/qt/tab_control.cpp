/*
 * Implements a tab control as a bar of tabs above an empty framed page. A click, a key or a
 * shortcut changes the bar's current index, and the bar's currentChanged signal carries that
 * through TabControlWidget::changed to TabControl::onChange. Changes made by the program set
 * setting_index around the call, which keeps them from reaching onChange. The widget paints the
 * page frame itself and must place the bar again whenever its width, font or style changes.
 */
#include "forms/qt/backend.h"

#include "text/translate.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QWheelEvent>

namespace forms {

namespace {

// Room beside a tab's caption, each side: "01" .. "20" fit 625 pixels with it.
constexpr int kTabTextMargin = 6;

} // namespace

// Without scroll buttons, stretching or shortened captions, each tab keeps the width tabSizeHint
// gives it. The base line is off because TabControlWidget draws the page frame.
TabBar::TabBar(QWidget* parent) : QTabBar(parent) {
    setUsesScrollButtons(false);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QString::fromUtf8(winkvor::tr("Seitenauswahl")));
}

QSize TabBar::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    const int wanted = fontMetrics().horizontalAdvance(tabText(index)) + 2 * scaled(kTabTextMargin);
    // Narrows the style's tab but never widens it: at scale 1.0 a caption 14 pixels wide wants 14
    // + 2 * 6 = 26, so a style width of 38 becomes 26 and one of 20 stays.
    size.setWidth(std::min(size.width(), wanted));
    return size;
}

QSize TabBar::minimumTabSizeHint(int index) const {
    // The same as the preferred size, so the layout has no smaller width to squeeze a caption
    // into.
    return tabSizeHint(index);
}

void TabBar::wheelEvent(QWheelEvent* event) {
    // QTabBar would change the page on a turn of the wheel; ignored, the event goes on to the
    // parent.
    event->ignore();
}

// The style draws the tab shapes; the captions are drawn here over the whole tab, because the
// style's text area keeps its own wide padding and would clip "01" in a narrow tab.
void TabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const int current = currentIndex();
    for (int i = 0; i < count(); ++i) {
        if (i != current) {
            drawTab(painter, i);
        }
    }
    if (current >= 0) {
        drawTab(painter, current); // last: the selected tab overlaps its neighbours
    }
}

void TabBar::drawTab(QStylePainter& painter, int index) const {
    QStyleOptionTab option;
    initStyleOption(&option, index);
    painter.drawControl(QStyle::CE_TabBarTabShape, option);
    QRect text_rect = option.rect;
    if (option.state.testFlag(QStyle::State_Selected)) {
        // The selected tab is drawn taller by this shift. Taking it off the bottom lifts the
        // centred caption by half of it, 1 pixel for a shift of 2.
        text_rect.setBottom(text_rect.bottom() -
                            style()->pixelMetric(QStyle::PM_TabBarTabShiftVertical, &option, this));
    }
    painter.drawItemText(text_rect, Qt::AlignCenter | Qt::TextShowMnemonic | kTextFlags,
                         option.palette, isTabEnabled(index), tabText(index), QPalette::WindowText);
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        // Copies only the part common to all style options, such as state and palette; the
        // rectangle is replaced below.
        focus.QStyleOption::operator=(option);
        const int width = fontMetrics().horizontalAdvance(tabText(index));
        // Two pixels beyond the caption on each side and one above and below, centred on the
        // caption instead of the whole tab.
        focus.rect = QRect(0, 0, width + 4, fontMetrics().height() + 2);
        focus.rect.moveCenter(text_rect.center());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

TabControlWidget::TabControlWidget(QWidget* parent) : QWidget(parent), bar(new TabBar(this)) {
    setFocusPolicy(Qt::NoFocus);
    connect(bar, &QTabBar::currentChanged, this, [this] {
        announceNameChange(this);
        // The signal comes for the program's changes as well, so the name change above is
        // announced for both kinds, while changed runs only for the user's.
        if (!setting_index && changed) {
            changed();
        }
    });
    // Anywhere in its window, as in a property sheet; only while the tabs can take the focus.
    const struct {
        // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift, so stepping back has an
        // entry for both.
        QKeyCombination keys;
        int step;
    } steps[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    for (const auto& s : steps) {
        auto* shortcut = new QShortcut(QKeySequence(s.keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        const int step = s.step;
        connect(shortcut, &QShortcut::activated, this, [this, step] { stepPage(step); });
        // When another shortcut in the window claims the same keys, as with a second tab control,
        // Qt emits this signal instead of activated; without it the keys would do nothing.
        connect(shortcut, &QShortcut::activatedAmbiguously, this, [this, step] { stepPage(step); });
    }
    placeBar();
}

void TabControlWidget::stepPage(int step) {
    const int count = bar->count();
    if (count == 0 || bar->focusPolicy() == Qt::NoFocus || !isEnabled()) {
        return;
    }
    // Wraps at both ends. Adding count keeps the left side of % from going negative: with 3 tabs,
    // stepping back from 0 gives (0 - 1 + 3) % 3 = 2, and forward from 2 gives 6 % 3 = 0.
    // setting_index is not set here, so onChange follows.
    bar->setCurrentIndex((bar->currentIndex() + step + count) % count);
}

void TabControlWidget::placeBar() {
    bar->setGeometry(0, 0, width(), bar->sizeHint().height());
}

void TabControlWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBar();
}

bool TabControlWidget::event(QEvent* event) {
    const bool result = QWidget::event(event);
    // Either can change the height the bar asks for without a resize of this widget, so
    // resizeEvent alone would leave the bar at its old height.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        placeBar();
    }
    return result;
}

void TabControlWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    // The frame starts a little under the bar, so that the selected tab, painted later as part of
    // a child, can cover the frame's top line. A bar 24 high with an overlap of 2 puts it at 22.
    const int top = std::max(0, bar->height() - overlap);
    frame.rect = QRect(0, top, width(), height() - top);
    frame.tabBarSize = bar->size();
    frame.tabBarRect = bar->geometry();
    frame.selectedTabRect = bar->tabRect(bar->currentIndex());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    // The page in the window's own colour, so that labels on it do not stand out as patches.
    const int line = frame.lineWidth;
    // Inset by the line width on each side, or the fill would paint over the frame just drawn.
    painter.fillRect(frame.rect.adjusted(line, line, -line, -line), palette().window());
}

namespace {

std::unique_ptr<ControlImpl> makeTabControl(Container& parent) {
    auto impl = std::make_unique<ControlImpl>();
    auto* w = new TabControlWidget(parent.containerImpl().widget.data());
    impl->widget = w;
    // A child created after its parent is already on screen stays hidden until it is shown itself.
    w->show();
    return impl;
}

} // namespace

TabControl::TabControl(Container& parent) : Control(makeTabControl(parent)) {
    // The callback holds this object's address, so the TabControl must not move. onChange is read
    // at each call and may be set or replaced at any time.
    widgetAs<TabControlWidget>(*impl_)->changed = [this] {
        if (onChange) {
            onChange();
        }
    };
}

void TabControl::setTabs(const std::vector<std::string>& captions) {
    auto* w = widgetAs<TabControlWidget>(*impl_);
    if (w == nullptr) {
        return;
    }
    // Removing the current tab and adding the first new one both move the current index and emit
    // currentChanged; the flag keeps that from onChange. The old selection is not restored: the
    // first new tab ends up current.
    w->setting_index = true;
    while (w->bar->count() > 0) {
        w->bar->removeTab(w->bar->count() - 1);
    }
    for (const std::string& caption : captions) {
        w->bar->addTab(toQt(caption));
    }
    w->setting_index = false;
    w->update();
}

int TabControl::tabCount() const {
    const auto* w = widgetAs<TabControlWidget>(*impl_);
    return w != nullptr ? w->bar->count() : 0;
}

int TabControl::tabIndex() const {
    const auto* w = widgetAs<TabControlWidget>(*impl_);
    // Also -1 while there are no tabs.
    return w != nullptr ? w->bar->currentIndex() : -1;
}

void TabControl::setTabIndex(int index) {
    auto* w = widgetAs<TabControlWidget>(*impl_);
    if (w == nullptr || index < 0 || index >= w->bar->count()) {
        return;
    }
    // currentChanged is emitted inside setCurrentIndex, so the flag needs to stand only for that
    // call. An index out of range has already left the selection as it was.
    w->setting_index = true;
    w->bar->setCurrentIndex(index);
    w->setting_index = false;
    w->update();
}

void TabControl::setFocusable(bool focusable) {
    if (auto* w = widgetAs<TabControlWidget>(*impl_)) {
        // FormWidget::ownsEveryKey looks at this policy: with NoFocus here and no other focusable
        // control in use, the form takes every key itself. stepPage checks it too.
        w->bar->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
        // Without them the form's own key handling sees Ctrl+Page Down and Ctrl+Tab.
        for (QShortcut* shortcut : w->findChildren<QShortcut*>()) {
            shortcut->setEnabled(focusable);
        }
    }
}

} // namespace forms
