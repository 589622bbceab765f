/*
 * Tells screen readers about the toolkit's widgets through Qt's accessibility interfaces.
 * installAccessibility registers accessibleFactory, which picks an interface by class name; the
 * interfaces read captions and states from the widgets when asked. The form's accessible_focus
 * stands in for keyboard focus: Control::setAccessibleFocus stores it, and the button's state and
 * the form's focusChild report it through accessibleFocusOf.
 */
#include "forms/qt/backend.h"

#include "menu/accelerator.h"
#include "text/translate.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace forms {

// Trimming turns a caption of blanks into an empty string, which lets buttons and labels fall back
// to their word for empty.
QString accessibleCaption(const QString& caption, bool strip_accel_char) {
    if (!strip_accel_char) {
        return caption.trimmed();
    }
    return QString::fromStdString(winkvor::markedCaption(caption.toStdString()).text).trimmed();
}

// Takes null and does nothing then; the event is built only while an accessibility client is
// active.
void announceNameChange(QWidget* widget) {
    if (widget != nullptr && QAccessible::isActive()) {
        QAccessibleEvent event(widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

namespace {

// Null when the widget's top-level window is not a FormWidget; callers have to check.
FormImpl* formOf(const QWidget* widget) {
    auto* window = qobject_cast<FormWidget*>(widget->window());
    return window != nullptr ? &window->form->impl() : nullptr;
}

// The control a form's keys act on, as the form told it; only while its window is active.
QWidget* accessibleFocusOf(const QWidget* window) {
    const FormImpl* form = formOf(window);
    // A hidden control or an inactive window yields null, yet accessible_focus is kept, so the
    // same control is reported again once both conditions hold.
    if (form == nullptr || form->accessible_focus == nullptr || !window->isActiveWindow() ||
        !form->accessible_focus->isVisible()) {
        return nullptr;
    }
    return form->accessible_focus;
}

class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(SpeedButtonWidget* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    // An empty button says so: a screen reader would otherwise read nothing at all.
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) {
            return QAccessibleWidget::text(t);
        }
        // A name set by the program comes first, then the caption without its accelerator mark,
        // then the translated word for empty.
        QString name = widget()->accessibleName();
        if (name.isEmpty()) {
            name = accessibleCaption(button()->caption, true);
        }
        return name.isEmpty() ? QString::fromUtf8(winkvor::tr("leer")) : name;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        // The button never takes the real keyboard focus, so Qt's own state would not show it as
        // focused; both flags are set here from the form's record instead.
        s.focusable = true;
        s.focused = accessibleFocusOf(widget()->window()) == widget();
        return s;
    }

    // Replaces the base class's list, so pressing is the one action offered.
    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isEnabled()) {
            button()->click();
        }
    }

private:
    SpeedButtonWidget* button() const { return static_cast<SpeedButtonWidget*>(widget()); }
};

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(LabelWidget* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) {
            return QAccessibleWidget::text(t);
        }
        const QString name = widget()->accessibleName();
        if (!name.isEmpty()) {
            return name;
        }
        const auto* label = static_cast<LabelWidget*>(widget());
        // The "&" is stripped only where the label draws it as an underline; otherwise it is part
        // of the visible text.
        const QString caption = accessibleCaption(label->caption, label->show_accel_char);
        return caption.isEmpty() ? QString::fromUtf8(winkvor::tr("leer")) : caption;
    }
};

// The page area around the tab strip, named by the page shown.
class TabControlAccessible : public QAccessibleWidget {
public:
    explicit TabControlAccessible(TabControlWidget* tabs)
        : QAccessibleWidget(tabs, QAccessible::Pane) {}

    QString text(QAccessible::Text t) const override {
        // A name set by the program is left to the base class. With no tabs the current index is
        // -1, for which Qt returns an empty text.
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty()) {
            return QAccessibleWidget::text(t);
        }
        const TabBar* bar = static_cast<TabControlWidget*>(widget())->bar;
        return accessibleCaption(bar->tabText(bar->currentIndex()), true);
    }
};

// A form is a dialog once it has been shown modally or stands over an owner, else a window.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(FormWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    // Worked out at each query, because a form can gain an owner or be shown modally after its
    // interface was made.
    QAccessible::Role role() const override {
        const FormImpl& form = static_cast<FormWidget*>(widget())->form->impl();
        return form.modal_type || form.owner != nullptr ? QAccessible::Dialog : QAccessible::Window;
    }

    // Puts the form's recorded control ahead of the widget that has Qt's focus; without one, Qt's
    // answer stands.
    QAccessibleInterface* focusChild() const override {
        if (QWidget* focus = accessibleFocusOf(widget())) {
            return QAccessible::queryAccessibleInterface(focus);
        }
        return QAccessibleWidget::focusChild();
    }
};

// Qt calls this with the object's own class name first and then with those of its base classes,
// until an interface comes back. The first test compares with the object's own class, so it
// applies only in the first of these calls. Each cast below relies on the name matched just before
// it.
QAccessibleInterface* accessibleFactory(const QString& class_name, QObject* object) {
    // A text area's viewport and scroll bar holders are panels, not unnamed fillers.
    if (class_name == QLatin1String(object->metaObject()->className()) &&
        object->objectName().startsWith(QLatin1String("qt_scrollarea_")) &&
        qobject_cast<MemoWidget*>(object->parent()) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    }
    if (class_name == QLatin1String(SpeedButtonWidget::staticMetaObject.className())) {
        return new SpeedButtonAccessible(static_cast<SpeedButtonWidget*>(object));
    }
    if (class_name == QLatin1String(LabelWidget::staticMetaObject.className())) {
        return new LabelAccessible(static_cast<LabelWidget*>(object));
    }
    if (class_name == QLatin1String(TabControlWidget::staticMetaObject.className())) {
        return new TabControlAccessible(static_cast<TabControlWidget*>(object));
    }
    if (class_name == QLatin1String(FormWidget::staticMetaObject.className())) {
        return new FormAccessible(static_cast<FormWidget*>(object));
    }
    // Null lets Qt try the next base class and finally its own interfaces.
    return nullptr;
}

} // namespace

void installAccessibility() {
    // The static's initialiser runs once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)installed;
}

void Control::setAccessibleName(const std::string& name) {
    QWidget* w = impl_->widget;
    if (w == nullptr) {
        return;
    }
    const QString text = toQt(name);
    // Setting an unchanged name again could make a screen reader repeat it.
    if (w->accessibleName() != text) {
        w->setAccessibleName(text); // Qt tells a screen reader of the change itself
    }
}

void Control::setAccessibleFocus() {
    QWidget* w = impl_->widget;
    FormImpl* form = w != nullptr ? formOf(w) : nullptr;
    if (form == nullptr) {
        return;
    }
    // Must be stored before the test below, since accessibleFocusOf reads it. If the window is
    // inactive or the control hidden, no event is sent, but later queries still find the control.
    form->accessible_focus = w;
    if (QAccessible::isActive() && accessibleFocusOf(w->window()) == w) {
        QAccessibleEvent event(w, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace forms
