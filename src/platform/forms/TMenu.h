#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MouseInput.h"
#include "platform/forms/Events.h"
#include "platform/forms/TComponent.h"

class QAction;
class QMenu;
class QMenuBar;
class TMenu;

// A shortcut: a key code (KeyCodes.h) plus scShift/scCtrl/scAlt; 0 is none.
using TShortCut = std::uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;
TShortCut ShortCut(std::uint16_t key, TShiftState shift);
// "Ctrl+Shift+C", "F5", "Ins", "Alt+1": the text a menu shows beside the item.
std::string ShortCutToText(TShortCut shortCut);

// One menu entry, a node of a menu tree (items hold their sub-items in order). The item is
// a component: its owner deletes it; deleting it takes it out of its parent item.
//
// Which changes fire which event:
// - OnClick: the user chooses the item, its shortcut is dispatched, or Click() is called;
//   with AutoCheck the check mark toggles first (a RadioItem is checked instead, and the
//   other radio items of its GroupIndex among its siblings are cleared). SetChecked fires
//   nothing.
// - Shortcuts never reach Qt's own shortcut machinery: the forms' key dispatch finds the
//   first enabled item in menu order (hidden items keep their shortcuts).
// - The shortcut's text shows beside the item in a drop-down menu, not on the menu bar nor on
//   an item that opens a submenu.
class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    // "&" marks the accelerator; "&&" is one "&"; "-" alone is a separator.
    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);
    bool AutoCheck() const { return m_autoCheck; }
    void SetAutoCheck(bool autoCheck);
    bool RadioItem() const { return m_radioItem; }
    void SetRadioItem(bool radioItem);
    void SetGroupIndex(int groupIndex) { m_groupIndex = groupIndex; }
    const std::string& Hint() const { return m_hint; }
    void SetHint(const std::string& hint);
    TShortCut ShortCut() const { return m_shortCut; }
    void SetShortCut(TShortCut shortCut);

    int Count() const { return static_cast<int>(m_items.size()); }
    // Sub-items in order; throws std::out_of_range outside.
    TMenuItem* Items(int index) const;
    int IndexOf(const TMenuItem* item) const;
    // Adds at the end / inserts at `index`, taking `item` from its former parent item.
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    // Takes the item out without deleting it.
    void Remove(TMenuItem* item);
    // Deletes every sub-item.
    void Clear();
    TMenuItem* Parent() const { return m_parent; }
    // Enabled, and so is every parent item.
    bool EnabledWithParents() const;
    // The first item at or below this one (in menu order, this one first) that carries
    // `shortCut` and is enabled and shown with its parents: a hidden item is out of the
    // user's reach, and so is its key. Null when none.
    TMenuItem* FindShortCut(TShortCut shortCut);

    // As the user's choice (AutoCheck, then OnClick, guarded).
    void Click();

    TNotifyEvent OnClick;

    // The Qt objects that show the item: its action, and the menu of its sub-items.
    QAction* Action() const { return m_action.get(); }
    QMenu* SubMenu() const { return m_menu.get(); }

  private:
    friend class TMenu;
    void SyncAction();
    bool ShowsShortCutText() const;
    void RebuildSubMenu();

    std::string m_caption;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_checked = false;
    bool m_autoCheck = false;
    bool m_radioItem = false;
    int m_groupIndex = 0;
    std::string m_hint;
    TShortCut m_shortCut = scNone;
    std::vector<TMenuItem*> m_items;
    TMenuItem* m_parent = nullptr;
    TMenu* m_menuOwner = nullptr;  // set on a menu's root item
    std::unique_ptr<QAction> m_action;
    std::unique_ptr<QMenu> m_menu;
};

// A menu: a root item whose sub-items are the menu's entries.
class TMenu : public TComponent {
  public:
    ~TMenu() override;
    TMenuItem* Items() const { return m_items; }

  protected:
    explicit TMenu(TComponent* owner);
    // The root's list of entries changed (or one of them did).
    virtual void ItemsChanged() {}

  private:
    friend class TMenuItem;
    TMenuItem* m_items;
};

// A form's menu bar (TForm::SetMenu shows it).
class TMainMenu : public TMenu {
  public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;
    // The bar showing this menu; the form gives it.
    void AttachBar(QMenuBar* bar);

  protected:
    void ItemsChanged() override;

  private:
    QMenuBar* m_bar = nullptr;
};

// A context menu, opened by a control's right click or by Popup.
//
// Which changes fire which event:
// - OnPopup: just before the menu opens (Popup, or a control's context request).
class TPopupMenu : public TMenu {
  public:
    explicit TPopupMenu(TComponent* owner);
    // Opens the menu at screen position x, y through Ui().ShowPopupMenu.
    void Popup(int x, int y);

    TNotifyEvent OnPopup;
};
