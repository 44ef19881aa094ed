/*
 * Builds a menu tree on Qt actions. Each item owns a QAction and a QMenu. SyncAction copies the
 * item's state into its action, and RebuildSubMenu refills the QMenu with the children's actions.
 * Changes at the root reach the owning TMenu through ItemsChanged, which TMainMenu uses to refill
 * its bar. Clicks and popups run guarded, so objects in use by an open menu are deleted later.
 */
#include "platform/forms/TMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <stdexcept>

#include "platform/core/QtText.h"
#include "platform/core/UiServices.h"
#include "platform/forms/HandlerGuard.h"
#include "platform/forms/KeyCodes.h"

// The key takes the low byte and the modifiers the top bits; e.g. key 0x43 with Shift and Ctrl
// gives 0x6043.
TShortCut ShortCut(std::uint16_t key, TShiftState shift) {
    TShortCut s = static_cast<TShortCut>(key & 0xFF);
    if (shift.Contains(ssShift))
        s |= scShift;
    if (shift.Contains(ssCtrl))
        s |= scCtrl;
    if (shift.Contains(ssAlt))
        s |= scAlt;
    return s;
}

std::string ShortCutToText(TShortCut shortCut) {
    const std::uint16_t key = shortCut & 0xFF;
    // No key, or a key KeyName cannot name, gives no text even with modifiers set.
    if (key == 0)
        return {};
    std::string name = KeyName(key);
    if (name.empty())
        return {};
    std::string text;
    if (shortCut & scCtrl)
        text += "Ctrl+";
    if (shortCut & scShift)
        text += "Shift+";
    if (shortCut & scAlt)
        text += "Alt+";
    return text + name;
}

TMenuItem::TMenuItem(TComponent* owner)
    : TComponent(owner), m_action(std::make_unique<QAction>()), m_menu(std::make_unique<QMenu>()) {
    QObject::connect(m_action.get(), &QAction::triggered, m_action.get(),
                     [this] { RunGuarded([this] { Click(); }); });
}

TMenuItem::~TMenuItem() {
    // Marks the item as destroying, so each child's removal below skips rebuilding this item's
    // submenu.
    BeginDestroy();
    // A child's destructor removes it from m_items, so deleting from the back shrinks the vector
    // until it is empty.
    while (!m_items.empty())
        delete m_items.back();
    if (m_parent)
        m_parent->Remove(this);
    // A menu that is open shows the action until it closes.
    if (GuardedDepth() > 0) {
        m_action.release()->deleteLater();
        m_menu.release()->deleteLater();
    }
}

void TMenuItem::SetCaption(const std::string& caption) {
    m_caption = caption;
    SyncAction();
}

void TMenuItem::SetEnabled(bool enabled) {
    m_enabled = enabled;
    SyncAction();
}

void TMenuItem::SetVisible(bool visible) {
    m_visible = visible;
    SyncAction();
}

void TMenuItem::SetChecked(bool checked) {
    // Checking a radio item clears the checked radio siblings with the same GroupIndex;
    // unchecking, or an item with no parent, touches no sibling.
    if (checked && m_radioItem && m_parent) {
        for (TMenuItem* sibling : m_parent->m_items) {
            if (sibling != this && sibling->m_radioItem && sibling->m_groupIndex == m_groupIndex &&
                sibling->m_checked) {
                sibling->m_checked = false;
                sibling->SyncAction();
            }
        }
    }
    m_checked = checked;
    SyncAction();
}

void TMenuItem::SetAutoCheck(bool autoCheck) {
    m_autoCheck = autoCheck;
    SyncAction();
}

void TMenuItem::SetRadioItem(bool radioItem) {
    m_radioItem = radioItem;
    SyncAction();
}

void TMenuItem::SetHint(const std::string& hint) {
    m_hint = hint;
    SyncAction();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
    m_shortCut = shortCut;
    SyncAction();
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("Menu index out of bounds (" + std::to_string(index) + ")");
    return m_items[static_cast<std::size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this)
        return;
    // Taken out first, so an item moved within the same parent is clamped and inserted against the
    // list without it.
    if (item->m_parent)
        item->m_parent->Remove(item);
    // Out-of-range indexes are clamped: on 3 items, index 99 appends at 3 and index -1 puts the
    // item first.
    index = std::clamp(index, 0, Count());
    m_items.insert(m_items.begin() + index, item);
    item->m_parent = this;
    item->SyncAction();  // whether it shows its shortcut depends on where it sits
    RebuildSubMenu();
}

void TMenuItem::Remove(TMenuItem* item) {
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        return;
    m_items.erase(it);
    item->m_parent = nullptr;
    if (!Destroying())
        RebuildSubMenu();
}

void TMenuItem::Clear() {
    while (!m_items.empty())
        delete m_items.back();
}

bool TMenuItem::EnabledWithParents() const {
    for (const TMenuItem* i = this; i; i = i->m_parent)
        if (!i->m_enabled)
            return false;
    return true;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
    // The search runs from the menu's root down, so a hidden item hides its sub-items too.
    if (shortCut == scNone || !m_visible)
        return nullptr;
    // A disabled match is skipped, and its sub-items then fail the same parent check, so
    // depth-first order with this item first decides which enabled item wins.
    if (m_shortCut == shortCut && EnabledWithParents())
        return this;
    for (TMenuItem* item : m_items)
        if (TMenuItem* found = item->FindShortCut(shortCut))
            return found;
    return nullptr;
}

void TMenuItem::Click() {
    // OnClick may delete this item; the weak pointer tells afterward whether SyncAction may still
    // touch it.
    const std::weak_ptr<const bool> alive = Alive();
    if (m_autoCheck)
        SetChecked(m_radioItem ? true : !m_checked);
    FireEvent(OnClick, this);
    if (!alive.expired())
        SyncAction();
}

bool TMenuItem::ShowsShortCutText() const {
    // As the platform's menus have it: an item that opens a submenu, or one of a main menu's
    // own items on the menu bar, keeps its shortcut but does not show it.
    if (!m_items.empty())
        return false;
    // False for a direct child of a TMainMenu's root, an entry on the bar itself; a popup menu's
    // top entries show their shortcut.
    return !(m_parent && !m_parent->m_parent &&
             dynamic_cast<const TMainMenu*>(m_parent->m_menuOwner));
}

void TMenuItem::SyncAction() {
    QAction* a = m_action.get();
    const bool separator = m_caption == "-";
    a->setSeparator(separator);
    // The style draws a separator's text beside its line, so a separator carries none.
    QString text = separator ? QString() : ToQString(m_caption);
    const std::string shortCut = ShowsShortCutText() ? ShortCutToText(m_shortCut) : "";
    if (!separator && !shortCut.empty())
        text += '\t' + ToQString(shortCut);  // shown, never registered with Qt
    a->setText(text);
    a->setEnabled(m_enabled);
    a->setVisible(m_visible);
    a->setCheckable(m_checked || m_autoCheck || m_radioItem);
    a->setChecked(m_checked);
    a->setStatusTip(ToQString(m_hint));
    a->setMenu(m_items.empty() ? nullptr : m_menu.get());
    if (!m_parent && m_menuOwner)
        m_menuOwner->ItemsChanged();
}

void TMenuItem::RebuildSubMenu() {
    m_menu->clear();  // the actions belong to their items, so they are only taken out
    for (TMenuItem* item : m_items)
        m_menu->addAction(item->Action());
    SyncAction();
    if (!m_parent && m_menuOwner)
        m_menuOwner->ItemsChanged();
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), m_items(new TMenuItem(this)) {
    // Marks the root, so its SyncAction and RebuildSubMenu report changes to this menu.
    m_items->m_menuOwner = this;
}

TMenu::~TMenu() {
    BeginDestroy();
    m_items->m_menuOwner = nullptr;
}

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() {
    BeginDestroy();
    if (m_bar)
        m_bar->clear();
}

void TMainMenu::AttachBar(QMenuBar* bar) {
    if (m_bar && m_bar != bar)
        m_bar->clear();
    m_bar = bar;
    ItemsChanged();
}

void TMainMenu::ItemsChanged() {
    // Each change clears the bar and re-adds every top-level action in order; nothing happens
    // before a bar is attached.
    if (!m_bar || Destroying())
        return;
    m_bar->clear();
    for (int i = 0; i < Items()->Count(); ++i)
        m_bar->addAction(Items()->Items(i)->Action());
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

void TPopupMenu::Popup(int x, int y) {
    const std::weak_ptr<const bool> alive = Alive();
    // OnPopup may delete the menu; if it is gone, nothing is shown.
    FireEvent(OnPopup, this);
    if (alive.expired())
        return;
    RunGuarded([&] { Ui().ShowPopupMenu(*this, x, y); });
}
