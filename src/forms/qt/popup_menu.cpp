/*
 * Wraps a QMenu whose entries the program addresses by index, in the order they were added. The
 * menu is a child of the form's widget and may be destroyed with it; the guarded pointers then
 * read null and the methods turn into no-ops or return false, -1 or null. A click and trigger()
 * both go through QAction's triggered signal to the stored callback.
 */
#include "forms/qt/backend.h"

#include <QAction>
#include <QMenu>

#include <vector>

namespace forms {

struct PopupMenuImpl {
    QPointer<QMenu> menu;
    std::vector<QPointer<QAction>> items; // separators included, as item indexes count them

    // Null for an index out of range as well as for a destroyed action, so callers need one check.
    // After an item, a separator and an item, the second item has index 2.
    QAction* item(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
            return nullptr;
        }
        return items[static_cast<std::size_t>(index)].data();
    }
};

PopupMenu::PopupMenu(Form& owner) : impl_(std::make_unique<PopupMenuImpl>()) {
    impl_->menu = new QMenu(static_cast<QWidget*>(owner.nativeHandle()));
}

PopupMenu::~PopupMenu() {
    delete impl_->menu.data();
}

int PopupMenu::addItem(const std::string& caption, std::function<void()> onClick) {
    QMenu* menu = impl_->menu;
    if (menu == nullptr) {
        return -1;
    }
    QAction* action = menu->addAction(toQt(caption));
    QObject::connect(action, &QAction::triggered, [onClick = std::move(onClick)] {
        if (onClick) {
            onClick();
        }
    });
    impl_->items.emplace_back(action);
    return static_cast<int>(impl_->items.size()) - 1;
}

void PopupMenu::addSeparator() {
    if (QMenu* menu = impl_->menu) {
        impl_->items.emplace_back(menu->addSeparator());
    }
}

// QAction flips a checkable item's mark before it emits triggered.
int PopupMenu::addCheckItem(const std::string& caption, std::function<void()> onClick) {
    const int index = addItem(caption, std::move(onClick));
    // If the menu is gone, addItem returned -1 and item() gives null here.
    if (QAction* action = impl_->item(index)) {
        action->setCheckable(true);
    }
    return index;
}

bool PopupMenu::isChecked(int item) const {
    const QAction* action = impl_->item(item);
    return action != nullptr && action->isChecked();
}

void PopupMenu::setChecked(int item, bool checked) {
    if (QAction* action = impl_->item(item)) {
        // Emits toggled but not triggered, so the item's callback does not run.
        action->setChecked(checked);
    }
}

void PopupMenu::popup(Point screen) {
    if (QMenu* menu = impl_->menu) {
        // Returns at once; the choice arrives later through the callback.
        menu->popup(scaledPoint(screen));
    }
}

bool PopupMenu::isOpen() const {
    const QMenu* menu = impl_->menu;
    return menu != nullptr && menu->isVisible();
}

void PopupMenu::trigger(int item) {
    QAction* action = impl_->item(item);
    if (action != nullptr && !action->isSeparator()) {
        action->trigger();
    }
}

void* PopupMenu::nativeHandle() const {
    return impl_->menu.data();
}

} // namespace forms
