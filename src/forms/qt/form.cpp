#include "forms/qt/backend.h"
#include "forms/qt/keys.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace forms {

namespace {

// The frame the window manager puts round a shown window's client area; none before.
QMargins frameOf(const QWidget* w) {
    if (w == nullptr || !w->isVisible()) {
        return {};
    }
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// A client rectangle moved so that it lies with its frame inside the area; one too large for it
// keeps its upper left corner (and the title bar) on the screen.
QRect insideArea(QRect client, QMargins frame, QRect area) {
    QRect outer = client.marginsAdded(frame);
    if (outer.right() > area.right()) {
        outer.moveRight(area.right());
    }
    if (outer.bottom() > area.bottom()) {
        outer.moveBottom(area.bottom());
    }
    if (outer.left() < area.left()) {
        outer.moveLeft(area.left());
    }
    if (outer.top() < area.top()) {
        outer.moveTop(area.top());
    }
    return outer.marginsRemoved(frame);
}

} // namespace

FormWidget::FormWidget(Form& owner) : QWidget(nullptr, Qt::Window), form(&owner) {
    waitForFonts(); // before any control measures its text
    installAccessibility();
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

bool FormWidget::ownsEveryKey() const {
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (const QWidget* child : children) {
        if (child->focusPolicy() != Qt::NoFocus && child->isEnabled() && child->isVisibleTo(this)) {
            return false;
        }
    }
    return true;
}

bool FormWidget::event(QEvent* event) {
    if (event->type() == QEvent::WindowUnblocked) {
        for (SpeedButtonWidget* button : findChildren<SpeedButtonWidget*>()) {
            button->checkPointerLeft();
        }
    }
    // The frame is known once the window manager has framed the window: a window placed by the
    // program whose title bar or frame would stand off the screen moves inside, once a showing.
    if ((event->type() == QEvent::Move || event->type() == QEvent::WindowActivate) &&
        form->impl().keep_inside) {
        keepInsideScreen();
    }
    // A form whose controls never take the focus names the control its keys act on anew.
    if (event->type() == QEvent::WindowActivate && QAccessible::isActive()) {
        if (QWidget* focus = form->impl().accessible_focus;
            focus != nullptr && focus->isVisible()) {
            QAccessibleEvent focus_event(focus, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus_event);
        }
    }
    // Without focusable controls the form takes every key itself, Tab included, which
    // QWidget::event would spend on moving the focus.
    if (event->type() == QEvent::KeyPress && ownsEveryKey()) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

void FormWidget::deliverKey(QKeyEvent* event) {
    QPointer<FormWidget> self(this);
    const int key = virtualKeyFromQt(event->key(), event->modifiers());
    if (key != 0 && form->onKeyDown) {
        form->onKeyDown(key);
    }
    if (!self) {
        return;
    }
    const char32_t character = typedCharacter(*event);
    if (character != 0 && form->onKeyPress) {
        form->onKeyPress(character);
    }
}

void FormWidget::keyPressEvent(QKeyEvent* event) {
    QPointer<FormWidget> self(this);
    event->accept();
    deliverKey(event);
    if (!self) {
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool context_key =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
    if (event->key() == Qt::Key_Escape) {
        clickCancelButton();
    } else if (context_key && form->onContextMenu) {
        form->onContextMenu(ContextSource::Keyboard, form->clientToScreen({0, 0}));
    } else if (event->key() == Qt::Key_F4 && mods == Qt::AltModifier) {
        // Where no window manager takes Alt+F4 for itself, the window closes as on Windows.
        close();
    }
}

void FormWidget::keepInsideScreen() {
    const QMargins frame = frameOf(this);
    const QScreen* on = screen();
    if (frame.isNull() || on == nullptr) {
        return;
    }
    form->impl().keep_inside = false;
    const QRect inside = insideArea(geometry(), frame, on->availableGeometry());
    if (inside != geometry()) {
        setGeometry(inside);
    }
}

bool FormWidget::clickCancelButton() {
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (isCancelButton(*button) && button->isEnabled() && button->isVisibleTo(this)) {
            button->click();
            return true;
        }
    }
    return false;
}

void FormWidget::closeEvent(QCloseEvent* event) {
    if (form->onCloseQuery && !form->onCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

void FormWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous() && form->onShow) {
        form->onShow();
    }
}

void FormWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        emit hidden();
    }
}

// Right-clicks reach the form from any control that leaves them. The keyboard's request comes
// from the context-menu key in keyPressEvent instead, after onKeyDown as on Windows: X11 sends
// its own request before the key, and a menu opened then would swallow the key.
void FormWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (!form->onContextMenu || event->reason() != QContextMenuEvent::Mouse) {
        event->ignore();
        return;
    }
    event->accept();
    // X11 asks at the press of the right button. The menu waits for its release, as on Windows:
    // open under the pointer at once, it would take the release for a click that closes it.
    if (QGuiApplication::mouseButtons().testFlag(Qt::RightButton)) {
        context_menu_pending = true;
        return;
    }
    form->onContextMenu(ContextSource::Mouse, unscaledPoint(event->globalPos()));
}

// Right-button releases on the controls end up here: none of them takes one.
void FormWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton || !context_menu_pending) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    context_menu_pending = false;
    event->accept();
    if (form->onContextMenu) {
        form->onContextMenu(ContextSource::Mouse, unscaledPoint(event->globalPosition().toPoint()));
    }
}

Qt::WindowFlags FormImpl::windowFlags() const {
    Qt::WindowFlags flags = modal_type ? Qt::Dialog : Qt::Window;
    if (dialog_frame) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    }
    if (stay_on_top) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    return flags;
}

// QWidget::setWindowFlags hides a shown window and lets it come back elsewhere; a shown
// window gets the new flags through its QWindow, which on X11 sends the window manager the
// _NET_WM_STATE change and leaves the window where it stands.
void FormImpl::applyWindowFlags() {
    QWidget* w = widget;
    if (w == nullptr) {
        return;
    }
    if (!w->isVisible()) {
        w->setWindowFlags(windowFlags());
        return;
    }
    Qt::WindowFlags flags = w->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, stay_on_top);
    w->overrideWindowFlags(flags);
    if (QWindow* handle = w->windowHandle()) {
        handle->setFlags(flags);
    }
}

void FormImpl::placeForShow() {
    QWidget* w = widget;
    if (w == nullptr || w->isVisible()) {
        return;
    }
    keep_inside = owner != nullptr || !placed;
    const auto* over = owner != nullptr ? static_cast<QWidget*>(owner->nativeHandle()) : nullptr;
    if (over != nullptr && over->isVisible()) {
        QRect area(QPoint(0, 0), w->size());
        area.moveCenter(over->geometry().center());
        QMargins frame = frameOf(w);
        if (frame.isNull()) {
            frame = frameOf(over); // the same window manager frames both alike
        }
        if (const QScreen* screen = over->screen()) {
            area = insideArea(area, frame, screen->availableGeometry());
        }
        w->setGeometry(area);
        placed = true;
        return;
    }
    if (placed) {
        return;
    }
    placed = true;
    if (has_position) {
        w->move(scaledPoint(position));
    } else if (centered) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
            QRect area(QPoint(0, 0), w->size());
            area.moveCenter(available.center());
            w->setGeometry(insideArea(area, {}, available));
        }
    }
}

Form::Form() : impl_(std::make_unique<FormImpl>()) {
    impl_->widget = new FormWidget(*this);
    impl_->client.widget = impl_->widget.data();
    impl_->applyWindowFlags();
}

Form::~Form() {
    delete impl_->widget.data();
}

void Form::setCaption(const std::string& text) {
    impl_->caption = text;
    if (QWidget* w = impl_->widget) {
        w->setWindowTitle(toQt(text));
    }
}

std::string Form::caption() const {
    return impl_->caption;
}

void Form::setClientSize(int width, int height) {
    impl_->client.bounds.width = width;
    impl_->client.bounds.height = height;
    QWidget* w = impl_->widget;
    if (w == nullptr) {
        return;
    }
    const QSize size(scaled(width), scaled(height));
    if (impl_->dialog_frame) {
        w->setFixedSize(size);
    } else {
        w->resize(size);
    }
}

void Form::setCentered() {
    impl_->centered = true;
    impl_->has_position = false;
}

void Form::setPosition(Point screen) {
    impl_->position = screen;
    impl_->has_position = true;
    impl_->centered = false;
    QWidget* w = impl_->widget;
    if (w != nullptr && impl_->placed) {
        w->move(scaledPoint(screen));
    }
}

void Form::setCenteredOver(const Form& owner) {
    impl_->owner = &owner;
    impl_->centered = false;
    impl_->has_position = false;
}

void Form::setFixedDialogFrame() {
    impl_->dialog_frame = true;
    if (QWidget* w = impl_->widget) {
        w->setFixedSize(w->size());
    }
    impl_->applyWindowFlags();
}

void Form::setColor(Color background) {
    impl_->client.color = background;
    QWidget* w = impl_->widget;
    if (w == nullptr) {
        return;
    }
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, toQColor(background));
    w->setPalette(palette);
}

void Form::setFont(const Font& font) {
    if (QWidget* w = impl_->widget) {
        w->setFont(toQFont(font));
    }
}

void Form::setStayOnTop(bool on_top) {
    impl_->stay_on_top = on_top;
    impl_->applyWindowFlags();
}

bool Form::stayOnTop() const {
    return impl_->stay_on_top;
}

// The Qt backend draws its own icon; the resource name is for backends with resource files.
void Form::setIcon(const std::string&) {
    if (QWidget* w = impl_->widget) {
        w->setWindowIcon(programIcon());
    }
}

void Form::show() {
    QWidget* w = impl_->widget;
    if (w == nullptr) {
        return;
    }
    impl_->placeForShow();
    w->show();
    w->raise();
    w->activateWindow();
}

namespace {

// The window a modal form belongs to: the active one, or any other shown form.
QWindow* ownerWindow(const QWidget* modal) {
    QWidget* owner = QApplication::activeWindow();
    if (owner == nullptr || owner == modal) {
        owner = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != modal && top->isVisible() && qobject_cast<FormWidget*>(top) != nullptr) {
                owner = top;
                break;
            }
        }
    }
    return owner != nullptr ? owner->windowHandle() : nullptr;
}

} // namespace

void Form::showModal() {
    QPointer<FormWidget> w = impl_->widget;
    if (w == nullptr || w->isVisible()) {
        return;
    }
    if (!impl_->modal_type) {
        impl_->modal_type = true;
        impl_->applyWindowFlags();
    }
    w->setWindowModality(Qt::ApplicationModal);
    // Placed before winId(): a created window would take the position for its client area.
    impl_->placeForShow();
    if (QWindow* owner = ownerWindow(w)) {
        w->winId();
        w->windowHandle()->setTransientParent(owner);
    }
    show();
    if (w != nullptr && w->isVisible()) {
        QEventLoop loop;
        QObject::connect(w, &FormWidget::hidden, &loop, &QEventLoop::quit);
        QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::DialogExec);
    }
    if (w != nullptr) {
        w->setWindowModality(Qt::NonModal);
    }
}

void Form::close() {
    if (QWidget* w = impl_->widget) {
        w->close();
    }
}

bool Form::isVisible() const {
    const QWidget* w = impl_->widget;
    return w != nullptr && w->isVisible();
}

Point Form::clientToScreen(Point client) const {
    const QWidget* w = impl_->widget;
    if (w == nullptr) {
        return client;
    }
    return unscaledPoint(w->mapToGlobal(scaledPoint(client)));
}

ControlImpl& Form::containerImpl() const {
    return impl_->client;
}

void* Form::nativeHandle() const {
    return impl_->widget.data();
}

} // namespace forms
