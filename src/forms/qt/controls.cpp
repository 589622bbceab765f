/*
 * Implements the portable controls on top of Qt widgets. A constructor makes its widget as a child
 * of the container's widget and passes it through makeControl, which wraps it in a ControlImpl;
 * later calls reach the widget through the QPointer there and leave it out once Qt has deleted it.
 * Bounds, colours and a memo's text are also kept in the ControlImpl, so they read back as given.
 * The hand-drawn label and speed button hold their caption as a plain field: a setter changes it
 * and asks for an update, and paintEvent reads it at the next painting.
 */
#include "forms/qt/backend.h"

#include "forms/common/handlers.h"
#include "text/translate.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace forms {

namespace {

std::unique_ptr<ControlImpl> makeControl(QWidget* widget) {
    auto impl = std::make_unique<ControlImpl>();
    // The QPointer does not own the widget: it turns null when the Qt parent deletes its children,
    // which is why the methods below test it before use.
    impl->widget = widget;
    widget->show(); // shown with its window, as controls are by default
    return impl;
}

QWidget* containerWidget(const Container& parent) {
    return parent.containerImpl().widget.data();
}

Qt::Alignment horizontalAlignment(Align a) {
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        // Left shares the return below, which also serves a value outside the enumeration.
        break;
    }
    return Qt::AlignLeft;
}

// The property that marks a Button as its form's cancel button.
constexpr const char* kCancelProperty = "forms_cancel";

} // namespace

LabelWidget::LabelWidget(QWidget* parent) : QWidget(parent) {
    // Qt fills the label with the palette's Window colour before paintEvent runs, so paintEvent
    // draws only the text and setColor still shows behind it.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int mnemonic = show_accel_char ? Qt::TextShowMnemonic : 0;
    style()->drawItemText(&painter, rect(), static_cast<int>(alignment) | kTextFlags | mnemonic,
                          palette(), isEnabled(), caption, QPalette::WindowText);
}

SpeedButtonWidget::SpeedButtonWidget(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

// A caption wider than the button (the long error message in a replacement font wider than the
// original) is drawn condensed, then smaller, rather than cut off at both ends.
void SpeedButtonWidget::fitCaption(QPainter& painter, int available) const {
    QFont font = painter.font();
    int width = QFontMetrics(font).size(Qt::TextShowMnemonic, caption).width();
    // A button of 4 pixels or less leaves no room (available <= 0), and the division below must
    // not see that case.
    if (available <= 0 || width <= available) {
        return;
    }
    // With 100 pixels available, a caption of 125 gets a stretch of 80 percent and one of 250
    // would get 40, but is held at 60 and left to the loop below.
    font.setStretch(std::max(60, 100 * available / width));
    width = QFontMetrics(font).size(Qt::TextShowMnemonic, caption).width();
    // The size goes down a pixel at a time and stops at 7, so a very long caption may still be too
    // wide. A font set in points reports a pixel size of -1 and skips the loop.
    while (width > available && font.pixelSize() > 7) {
        font.setPixelSize(font.pixelSize() - 1);
        width = QFontMetrics(font).size(Qt::TextShowMnemonic, caption).width();
    }
    // Only the painter gets the fitted font. The widget keeps its own, so each painting starts
    // again from the full size and follows a new caption or width.
    painter.setFont(font);
}

void SpeedButtonWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    // initFrom knows nothing of a button being held down, so that state is added here.
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    QRect text_rect = rect();
    if (isDown()) {
        text_rect.translate(1, 1);
    }
    // Takes 4 pixels off the width, 2 at each side of the centred caption, to keep it clear of the
    // bevel.
    fitCaption(painter, text_rect.width() - 4);
    style()->drawItemText(&painter, text_rect, Qt::AlignCenter | Qt::TextShowMnemonic | kTextFlags,
                          palette(), isEnabled(), caption, QPalette::ButtonText);
}

// Qt also sends a leave when a modal window opens and blocks this one, and an enter when it
// closes, with the pointer on the button all the while. The owner hears only of the pointer
// crossing the button's edge, each way once.
void SpeedButtonWidget::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    if (!pointer_inside) {
        // Set before the call, so that an enter arriving while the handler runs is not reported a
        // second time.
        pointer_inside = true;
        if (entered) {
            entered();
        }
    }
}

void SpeedButtonWidget::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    checkPointerLeft();
}

void SpeedButtonWidget::checkPointerLeft() {
    // Goes by where the pointer is now, not by the event. When a modal window opens beside a
    // button under the pointer, the leave finds the button still there and pointer_inside stays
    // true, so the enter at its closing is not reported either.
    if (pointer_inside && QApplication::widgetAt(QCursor::pos()) != this) {
        pointer_inside = false;
        if (left) {
            left();
        }
    }
}

Control::Control(std::unique_ptr<ControlImpl> impl) : impl_(std::move(impl)) {}

Control::~Control() {
    // Deleting the widget also takes it out of its Qt parent. If the parent went first the pointer
    // is null and the delete does nothing.
    delete impl_->widget.data();
}

void Control::setBounds(Rect r) {
    // Kept in 96 dpi pixels, so bounds() returns exactly these numbers without the rounding of a
    // conversion to screen pixels and back.
    impl_->bounds = r;
    if (QWidget* w = impl_->widget) {
        w->setGeometry(scaledRect(r));
    }
}

Rect Control::bounds() const {
    return impl_->bounds;
}

void Control::setVisible(bool visible) {
    if (QWidget* w = impl_->widget) {
        w->setVisible(visible);
    }
}

bool Control::isVisible() const {
    const QWidget* w = impl_->widget;
    // isHidden() tells whether the control itself was hidden. QWidget::isVisible() would also be
    // false for a control whose window has not been shown yet.
    return w != nullptr && !w->isHidden();
}

void Control::setFont(const Font& font) {
    if (QWidget* w = impl_->widget) {
        w->setFont(toQFont(font));
    }
}

void Control::setColor(Color background) {
    impl_->color = background;
    QWidget* w = impl_->widget;
    if (w == nullptr) {
        return;
    }
    // Starts from the widget's present palette, so a text colour set earlier survives. Three roles
    // are set because widgets take their background from different ones: a label from Window, a
    // text view from Base, a push button from Button.
    QPalette palette = w->palette();
    const QColor c = toQColor(background);
    palette.setColor(QPalette::Window, c);
    palette.setColor(QPalette::Base, c);
    palette.setColor(QPalette::Button, c);
    w->setPalette(palette);
    w->update();
}

Color Control::color() const {
    return impl_->color;
}

void Control::setTextColor(Color text) {
    impl_->text_color = text;
    QWidget* w = impl_->widget;
    if (w == nullptr) {
        return;
    }
    QPalette palette = w->palette();
    const QColor c = toQColor(text);
    // Labels draw their caption with WindowText, the memo its text with Text.
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::Text, c);
    w->setPalette(palette);
    w->update();
}

Color Control::textColor() const {
    return impl_->text_color;
}

void Control::setHint(const std::string& tooltip) {
    if (QWidget* w = impl_->widget) {
        w->setToolTip(toQt(tooltip));
    }
}

std::string Control::hint() const {
    const QWidget* w = impl_->widget;
    return w != nullptr ? fromQt(w->toolTip()) : std::string();
}

void Control::repaint() {
    if (QWidget* w = impl_->widget) {
        // Paints before returning, where update() would wait for the event loop; a caller that is
        // busy can thus still show a change.
        w->repaint();
    }
}

void* Control::nativeHandle() const {
    return impl_->widget.data();
}

Label::Label(Container& parent) : Control(makeControl(new LabelWidget(containerWidget(parent)))) {}

void Label::setCaption(const std::string& text) {
    auto* w = widgetAs<LabelWidget>(*impl_);
    const QString caption = toQt(text);
    // An unchanged caption causes neither a repaint nor a second announcement to a screen reader.
    if (w != nullptr && w->caption != caption) {
        w->caption = caption;
        w->update();
        announceNameChange(w);
    }
}

std::string Label::caption() const {
    const auto* w = widgetAs<LabelWidget>(*impl_);
    return w != nullptr ? fromQt(w->caption) : std::string();
}

void Label::setAlignment(Align horizontal, bool center_vertically) {
    if (auto* w = widgetAs<LabelWidget>(*impl_)) {
        w->alignment =
            horizontalAlignment(horizontal) | (center_vertically ? Qt::AlignVCenter : Qt::AlignTop);
        w->update();
    }
}

void Label::setShowAccelChar(bool show) {
    if (auto* w = widgetAs<LabelWidget>(*impl_)) {
        w->show_accel_char = show;
        w->update();
    }
}

SpeedButton::SpeedButton(Container& parent)
    : Control(makeControl(new SpeedButtonWidget(containerWidget(parent)))) {
    auto* w = widgetAs<SpeedButtonWidget>(*impl_);
    QObject::connect(w, &QAbstractButton::clicked, callingHandler(onClick));
    w->entered = callingHandler(onMouseEnter);
    w->left = callingHandler(onMouseLeave);
}

void SpeedButton::setCaption(const std::string& text) {
    auto* w = widgetAs<SpeedButtonWidget>(*impl_);
    const QString caption = toQt(text);
    if (w != nullptr && w->caption != caption) {
        w->caption = caption;
        w->update();
        announceNameChange(w);
    }
}

std::string SpeedButton::caption() const {
    const auto* w = widgetAs<SpeedButtonWidget>(*impl_);
    return w != nullptr ? fromQt(w->caption) : std::string();
}

void SpeedButton::click() {
    if (auto* w = widgetAs<SpeedButtonWidget>(*impl_)) {
        // Takes the same path as a mouse click, through the clicked signal to onClick; Qt ignores
        // the call while the button is disabled.
        w->click();
    }
}

Button::Button(Container& parent) : Control(makeControl(new QPushButton(containerWidget(parent)))) {
    auto* w = widgetAs<QPushButton>(*impl_);
    // Lets Enter press the focused button. Outside a QDialog, and a form is a plain QWidget, a
    // QPushButton has this off and would answer to Space but not to Enter.
    w->setAutoDefault(true);
    QObject::connect(w, &QAbstractButton::clicked, [this] {
        // onClick is looked up at each click, so a handler assigned after construction counts and
        // an empty one is skipped.
        if (onClick) {
            onClick();
        }
    });
}

void Button::setCaption(const std::string& text) {
    if (auto* w = widgetAs<QPushButton>(*impl_)) {
        w->setText(toQt(text));
    }
}

std::string Button::caption() const {
    const auto* w = widgetAs<QPushButton>(*impl_);
    return w != nullptr ? fromQt(w->text()) : std::string();
}

void Button::setCancel(bool cancel) {
    if (auto* w = widgetAs<QPushButton>(*impl_)) {
        w->setProperty(kCancelProperty, cancel);
    }
}

void Button::setFocus() {
    if (auto* w = widgetAs<QPushButton>(*impl_)) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

bool Button::hasFocus() const {
    const auto* w = widgetAs<QPushButton>(*impl_);
    return w != nullptr && w->hasFocus();
}

void Button::click() {
    if (auto* w = widgetAs<QPushButton>(*impl_)) {
        w->click();
    }
}

bool isCancelButton(const QPushButton& button) {
    // A button that was never marked has no such property; the invalid QVariant then reads as
    // false.
    return button.property(kCancelProperty).toBool();
}

MemoWidget::MemoWidget(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaks a word longer than the line as well, since without a horizontal scroll bar its end
    // could not be reached.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A bar that is always there keeps the text width constant, so the lines do not wrap anew when
    // the text outgrows the page.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAccessibleName(QString::fromUtf8(winkvor::tr("Textfläche")));
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        bar->setAccessibleName(QString::fromUtf8(winkvor::tr("Bildlauf")));
        // The bar's parent is the container QAbstractScrollArea puts around it, which a screen
        // reader meets as an object of its own.
        bar->parentWidget()->setAccessibleName(QString::fromUtf8(winkvor::tr("Bildlauf")));
    }
}

// The frame is all of the widget that the text and the scroll bar leave visible; with the
// focus it is drawn again in the highlight colour.
bool MemoWidget::event(QEvent* event) {
    // Ctrl+Page Up and Down turn the pages of the window's tab control, not the text's.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers().testFlag(Qt::ControlModifier) &&
            (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown ||
             key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Accepting a ShortcutOverride would claim the key for the text. Left ignored, and
            // kept from the base class, it stays available as a shortcut. Shift+Tab arrives as
            // Key_Backtab, hence the fourth key.
            event->ignore();
            return false;
        }
    }
    // The base class paints first; drawn before it, the highlight would be covered by the ordinary
    // frame.
    const bool result = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        QPen pen(palette().color(QPalette::Highlight));
        pen.setWidth(2);
        painter.setPen(pen);
        // The line is centred on the rectangle, so the inset of 1 puts a pen of width 2 on the
        // outermost two pixels: in a widget 100 wide it covers 0 to 2 and 98 to 100.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // The text is painted on the viewport, a separate widget, so the frame needs its own
        // update to gain or lose the highlight.
        update();
    }
    return result;
}

Memo::Memo(Container& parent) : Control(makeControl(new MemoWidget(containerWidget(parent)))) {}

void Memo::setText(const std::string& text) {
    if (auto* w = widgetAs<MemoWidget>(*impl_)) {
        // text() answers from this copy: "a\r\nb" comes back unchanged although the widget is
        // given "a\nb". Once the widget is gone, the copy is no longer replaced.
        impl_->text = text;
        QString shown = toQt(text);
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        w->setPlainText(shown);
    }
}

std::string Memo::text() const {
    return impl_->text;
}

void Memo::setTabStop(int pixels) {
    if (auto* w = widgetAs<MemoWidget>(*impl_)) {
        // The distance is given in 96 dpi pixels like the bounds, and scaled so that tab columns
        // keep their proportion to the control.
        w->setTabStopDistance(scaled(pixels));
    }
}

} // namespace forms
