/*
 * Shows popup menus without holding up the caller: popup posts the menu's address to the owner
 * form's window, and trackPopup later runs the menu and hands the choice to pick, which trigger
 * uses as well. An item's index is its position from 0, separators included, while its native
 * command id is one higher. The list of live menus lets trackPopup recognise an address whose menu
 * has since been destroyed.
 */
#include "forms/win32/backend.h"

#include <algorithm>

namespace forms {

struct PopupMenuImpl {
    struct Item {
        bool separator = false;
        bool check = false;
        bool checked = false;
        std::function<void()> onClick;
    };
    // The native menu and items grow together, one entry each, so that an index means the same
    // position in both.
    HMENU menu = nullptr;
    FormImpl* owner = nullptr;
    std::vector<Item> items; // separators included, as item indexes count them
    Point at;
    bool pending = false; // posted, not yet open
    bool open = false;

    // The pointer goes into a vector, so it holds only until the next item is added.
    Item* item(int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
            return nullptr;
        }
        return &items[static_cast<std::size_t>(index)];
    }
};

namespace {

std::vector<PopupMenuImpl*>& liveMenus() {
    static std::vector<PopupMenuImpl*> menus;
    return menus;
}

// A check item flips its own mark, then its command runs.
void pick(PopupMenuImpl& m, int index) {
    PopupMenuImpl::Item* picked = m.item(index);
    if (picked == nullptr || picked->separator) {
        return;
    }
    // The mark changes before onClick runs, so a handler that calls isChecked sees the new state.
    if (picked->check) {
        picked->checked = !picked->checked;
        CheckMenuItem(m.menu, static_cast<UINT>(index),
                      MF_BYPOSITION | (picked->checked ? MF_CHECKED : MF_UNCHECKED));
    }
    if (picked->onClick) {
        picked->onClick();
    }
}

} // namespace

// The menu's own loop runs here, from the event loop; a picked item's command runs after the
// menu has closed.
void trackPopup(LPARAM menu) {
    auto* m = reinterpret_cast<PopupMenuImpl*>(menu);
    auto& live = liveMenus();
    // The address is compared with the list before it is used, since the menu may be gone by the
    // time the message arrives.
    if (std::find(live.begin(), live.end(), m) == live.end() || !m->pending) {
        return;
    }
    m->pending = false;
    HWND owner = m->owner->client.hwnd;
    const UINT dpi = m->owner->dpi;
    SetForegroundWindow(owner);
    m->open = true;
    // With TPM_RETURNCMD the call returns the chosen id instead of sending WM_COMMAND, and 0 when
    // the menu is dismissed. The third item has id 3, so pick gets index 2.
    const BOOL command =
        TrackPopupMenuEx(m->menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                         scaleTo(m->at.x, dpi), scaleTo(m->at.y, dpi), owner, nullptr);
    // Cleared before the command runs, so that the command can call popup on this menu again.
    m->open = false;
    // Together with SetForegroundWindow above, this empty message is the usual way to make a menu
    // close properly when the user clicks elsewhere.
    PostMessageW(owner, WM_NULL, 0, 0);
    if (command > 0) {
        pick(*m, command - 1);
    }
}

PopupMenu::PopupMenu(Form& owner) : impl_(std::make_unique<PopupMenuImpl>()) {
    impl_->menu = CreatePopupMenu();
    impl_->owner = &owner.impl();
    liveMenus().push_back(impl_.get());
}

PopupMenu::~PopupMenu() {
    // Leaves the list first, so a message still in the queue no longer finds this menu.
    auto& live = liveMenus();
    live.erase(std::remove(live.begin(), live.end(), impl_.get()), live.end());
    if (impl_->menu != nullptr) {
        DestroyMenu(impl_->menu);
    }
}

int PopupMenu::addItem(const std::string& caption, std::function<void()> onClick) {
    const int index = static_cast<int>(impl_->items.size());
    const std::wstring text = toWide(caption);
    // Ids start at 1 because 0 is the answer for no choice.
    AppendMenuW(impl_->menu, MF_STRING, static_cast<UINT_PTR>(index + 1), text.c_str());
    impl_->items.push_back({false, false, false, std::move(onClick)});
    return index;
}

void PopupMenu::addSeparator() {
    AppendMenuW(impl_->menu, MF_SEPARATOR, 0, nullptr);
    impl_->items.push_back({true, false, false, nullptr});
}

int PopupMenu::addCheckItem(const std::string& caption, std::function<void()> onClick) {
    const int index = addItem(caption, std::move(onClick));
    impl_->item(index)->check = true;
    return index;
}

bool PopupMenu::isChecked(int item) const {
    const PopupMenuImpl::Item* i = impl_->item(item);
    return i != nullptr && i->checked;
}

// Sets the mark without running onClick; an index out of range or a separator is ignored.
void PopupMenu::setChecked(int item, bool checked) {
    PopupMenuImpl::Item* i = impl_->item(item);
    if (i == nullptr || i->separator) {
        return;
    }
    i->checked = checked;
    CheckMenuItem(impl_->menu, static_cast<UINT>(item),
                  MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// TrackPopupMenuEx keeps its caller until the menu closes: it is posted to the owner form, so
// that popup() returns at once, as the layer promises.
void PopupMenu::popup(Point screen) {
    // Stored before the test, so a second call while the first is still pending moves the menu
    // instead of posting twice.
    impl_->at = screen;
    if (impl_->pending || impl_->open) {
        return;
    }
    impl_->pending = true;
    PostMessageW(impl_->owner->client.hwnd, kMsgPopup, 0, reinterpret_cast<LPARAM>(impl_.get()));
}

bool PopupMenu::isOpen() const {
    // Already true when popup returns, before the menu is on screen.
    return impl_->pending || impl_->open;
}

void PopupMenu::trigger(int item) {
    // Acts as a user's pick, check mark included, without opening the menu.
    pick(*impl_, item);
}

void* PopupMenu::nativeHandle() const {
    // The handle stays with this object, whose destructor destroys it.
    return impl_->menu;
}

} // namespace forms
