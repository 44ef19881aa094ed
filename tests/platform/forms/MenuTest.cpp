/*
 * Tests how menu items on a form answer keys, clicks and context requests. MenuForm gives each
 * test a main menu with File and View, an edit box made of a raw QLineEdit inside a TestBox, and a
 * second plain TestBox, Other. Every item added through AddItem records its caption in Clicked
 * when clicked, so a test reads which items fired and in what order. MenuTest builds a fresh form
 * before each test and deletes it afterwards, so items added in one test never reach another. Keys
 * go straight to chosen widgets through SendKey, and the receiving widget plays the focused one.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "FormsTestSupport.h"
#include "ScriptedUi.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TMenu.h"

namespace {

// A form with a main menu "File" / "View" and an edit box, logging the items clicked.
class MenuForm : public TForm {
  public:
    // The menu exists before the controls and is attached last with SetMenu, so the bar already
    // holds File and View when it is attached. Edit is a plain QLineEdit inside EditBox's widget,
    // so its editing keys are those of a real Qt editor.
    explicit MenuForm(TComponent* owner) : TForm(owner) {
        MainMenu = new TMainMenu(this);
        File = AddItem(MainMenu->Items(), "&File");
        View = AddItem(MainMenu->Items(), "&View");
        EditBox = new TestBox(this, this);
        Edit = new QLineEdit(EditBox->Widget());
        Other = new TestBox(this, this);
        SetMenu(MainMenu);
    }
    // Creates an item owned by the form, sets its caption and shortcut, and installs a logging
    // handler before adding it under parent. Tests may replace OnClick afterwards when they need
    // another check.
    TMenuItem* AddItem(TMenuItem* parent, const std::string& caption, TShortCut shortCut = 0) {
        auto* item = new TMenuItem(this);
        item->SetCaption(caption);
        item->SetShortCut(shortCut);
        item->OnClick = [this](TObject* sender) {
            Clicked.push_back(static_cast<TMenuItem*>(sender)->Caption());
        };
        parent->Add(item);
        return item;
    }

    TMainMenu* MainMenu;
    TMenuItem* File;
    TMenuItem* View;
    TestBox* EditBox;
    QLineEdit* Edit;
    TestBox* Other;
    // Captions of clicked items in click order, with any & markers kept as written.
    EventLog Clicked;
};

class MenuTest : public testing::Test {
  protected:
    // MakeForm is called with no owner, so TearDown must delete the form itself.
    void SetUp() override { form = MakeForm<MenuForm>(nullptr); }
    void TearDown() override { delete form; }
    MenuForm* form = nullptr;
};

// Sets up shortcut clashes between File and View, a disabled item, a hidden item and a hidden
// submenu, then presses keys and checks which item each press reaches.
TEST_F(MenuTest, FirstEnabledShownItemInMenuOrderWinsAndAHiddenItemsKeyDoesNothing) {
    // VK_F1 + 4 is the F5 key code, matching the Qt::Key_F5 presses below.
    TMenuItem* reload = form->AddItem(form->File, "Reload", ShortCut(VK_F1 + 4, 0));
    form->AddItem(form->View, "Redraw Map", ShortCut(VK_F1 + 4, 0));
    TMenuItem* save = form->AddItem(form->File, "Save", ShortCut('S', ssCtrl));
    form->AddItem(form->View, "Save to File...", ShortCut('S', ssCtrl));
    TMenuItem* hidden = form->AddItem(form->View, "Reflectance ", ShortCut('R', ssCtrl));
    TMenuItem* tools = form->AddItem(form->View, "Tools");
    form->AddItem(tools, "Trace", ShortCut('T', ssCtrl));
    save->SetEnabled(false);
    hidden->SetVisible(false);
    tools->SetVisible(false);  // a hidden submenu hides its items' keys

    // Keys go to Other, a control with no popup menu, so only the main menu's shortcuts can answer
    // them.
    QWidget* target = form->Other->Widget();
    SendKey(target, Qt::Key_F5);
    SendKey(target, Qt::Key_S, Qt::ControlModifier);  // the disabled first passes it on
    SendKey(target, Qt::Key_R, Qt::ControlModifier);
    SendKey(target, Qt::Key_T, Qt::ControlModifier);
    reload->SetEnabled(false);
    SendKey(target, Qt::Key_F5);
    form->File->SetEnabled(false);  // a disabled parent disables its items' shortcuts
    save->SetEnabled(true);
    SendKey(target, Qt::Key_S, Qt::ControlModifier);
    hidden->SetVisible(true);
    SendKey(target, Qt::Key_R, Qt::ControlModifier);
    // Tracing the presses: F5 reaches Reload, the first of the two in menu order. Ctrl+S skips the
    // disabled Save and reaches Save to File.... Ctrl+R and Ctrl+T reach hidden items and do
    // nothing. F5 with Reload disabled reaches Redraw Map. Ctrl+S with File disabled reaches Save
    // to File... again, even though Save is enabled. Ctrl+R, once its item is shown, reaches
    // Reflectance.
    EXPECT_EQ(form->Clicked, (EventLog{"Reload", "Save to File...", "Redraw Map", "Save to File...",
                                       "Reflectance "}));
}

// A focused QLineEdit keeps Ctrl+V, Insert and Delete for editing, so the menu items with those
// shortcuts do not fire. Escape is no editing key, so it reaches the Exit item.
TEST_F(MenuTest, AFocusedEditKeepsItsEditingKeysWhileEscReachesTheMenu) {
    form->AddItem(form->View, "&View Details", ShortCut('V', ssCtrl));
    form->AddItem(form->View, "&<", ShortCut(VK_INSERT, 0));
    form->AddItem(form->View, "&>", ShortCut(VK_DELETE, 0));
    form->AddItem(form->File, "E&xit", ShortCut(VK_ESCAPE, 0));
    form->Edit->setText("abc");
    // The cursor sits at the start, so a Delete that reaches the edit removes the "a".
    form->Edit->setCursorPosition(0);

    SendKey(form->Edit, Qt::Key_V, Qt::ControlModifier);
    SendKey(form->Edit, Qt::Key_Insert);
    SendKey(form->Edit, Qt::Key_Delete);
    EXPECT_EQ(form->Clicked, EventLog{});
    EXPECT_EQ(form->Edit->text().toStdString(), "bc");  // Delete went to the edit
    SendKey(form->Edit, Qt::Key_Escape);
    EXPECT_EQ(form->Clicked, EventLog{"E&xit"});

    // A box over the form is a window of its own: its keys are no shortcuts of the form.
    QDialog box(form->Widget());
    auto* boxEdit = new QLineEdit(&box);
    SendKey(boxEdit, Qt::Key_Escape);
    EXPECT_EQ(form->Clicked, EventLog{"E&xit"});

    // Elsewhere the same keys are shortcuts.
    SendKey(form->Other->Widget(), Qt::Key_V, Qt::ControlModifier);
    SendKey(form->Other->Widget(), Qt::Key_Insert);
    SendKey(form->Other->Widget(), Qt::Key_Delete);
    // From Other the three keys fire their items in the order sent, after the earlier Exit.
    EXPECT_EQ(form->Clicked, (EventLog{"E&xit", "&View Details", "&<", "&>"}));
}

// Qt sends ShortcutOverride before matching its own shortcuts, and accepting it keeps the key as
// an ordinary key press. Alt+F belongs both to Recent 1 and to the bar's &File mnemonic, and the
// menu claims it. Alt+G and Ctrl+F match no item, so the event stays ignored.
TEST_F(MenuTest, MenuShortcutsComeBeforeQtsOwnShortcuts) {
    form->AddItem(form->File, "Recent 1", ShortCut('F', ssAlt));  // also the bar's "&File"
    auto overridden = [](QWidget* w, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent probe(QEvent::ShortcutOverride, key, modifiers);
        // The probe starts ignored, so isAccepted reports only what the handlers decided.
        probe.ignore();
        QCoreApplication::sendEvent(w, &probe);
        return probe.isAccepted();
    };
    EXPECT_TRUE(overridden(form->Other->Widget(), Qt::Key_F, Qt::AltModifier));
    EXPECT_FALSE(overridden(form->Other->Widget(), Qt::Key_G, Qt::AltModifier));
    EXPECT_FALSE(overridden(form->Other->Widget(), Qt::Key_F, Qt::ControlModifier));
}

// A popup menu's shortcut counts only when the key arrives at the control holding that popup or at
// a control inside it. EditBox gets nothing, while Other and its child inner each fire Copy once.
TEST_F(MenuTest, APopupShortcutActsOnlyWhileItsControlHasTheFocus) {
    auto* popup = new TPopupMenu(form);
    form->AddItem(popup->Items(), "Copy", ShortCut('C', ssCtrl | ssShift));
    form->Other->SetPopupMenu(popup);
    auto* inner = new TestBox(form, form->Other);  // a child of the control with the menu

    SendKey(form->EditBox->Widget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->Clicked, EventLog{});
    SendKey(form->Other->Widget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    SendKey(inner->Widget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->Clicked, (EventLog{"Copy", "Copy"}));
}

// With AutoCheck set, Click flips Checked before OnClick runs, so the handler sees true on the
// first click, and the second click clears it. SetChecked from code runs no handler, so
// checkedInHandler keeps the false stored by the second click.
TEST_F(MenuTest, AutoCheckTogglesBeforeOnClickAndRadioItemsClearTheirGroup) {
    TMenuItem* ers = form->AddItem(form->View, "Include ERS Files");
    ers->SetAutoCheck(true);
    bool checkedInHandler = false;
    ers->OnClick = [&](TObject*) { checkedInHandler = ers->Checked(); };
    ers->Click();
    EXPECT_TRUE(checkedInHandler);
    ers->Click();
    EXPECT_FALSE(ers->Checked());
    ers->SetChecked(true);  // by code: no click
    EXPECT_FALSE(checkedInHandler);

    TMenuItem* tab = form->AddItem(form->View, "&Tab Separator on Copy");
    TMenuItem* comma = form->AddItem(form->View, "&Comma Separator on Copy");
    TMenuItem* other = form->AddItem(form->View, "Other group");
    for (TMenuItem* item : {tab, comma, other}) {
        item->SetRadioItem(true);
        item->SetAutoCheck(true);
    }
    // Other moves to group 1 while tab and comma stay in the default group, so checking other
    // leaves tab alone and clicking comma clears only tab.
    other->SetGroupIndex(1);
    tab->SetChecked(true);
    other->SetChecked(true);
    comma->Click();
    EXPECT_FALSE(tab->Checked());
    EXPECT_TRUE(comma->Checked());
    EXPECT_TRUE(other->Checked());
    comma->Click();  // a radio item stays checked
    EXPECT_TRUE(comma->Checked());
    // The QAction's checked state follows Checked, so the Qt menu shows the same mark.
    EXPECT_TRUE(comma->Action()->isChecked());
}

// Adds Open and three items tagged 1, with shortcuts Alt+1 to Alt+3. The File submenu's QAction
// count follows the item count.
TEST_F(MenuTest, ItemsAddedAndRemovedAtRunTimeByTag) {
    form->AddItem(form->File, "&Open", ShortCut('O', ssCtrl));
    for (int k = 1; k <= 3; ++k) {
        TMenuItem* recent = form->AddItem(
            form->File, "&" + std::to_string(k) + " /data/f" + std::to_string(k) + ".csv",
            ShortCut('0' + k, ssAlt));
        recent->SetTag(1);
    }
    ASSERT_EQ(form->File->Count(), 4);
    EXPECT_EQ(form->File->SubMenu()->actions().size(), 4);
    // Alt+2 fires only the second tagged item, whose caption is logged with its & marker.
    SendKey(form->Other->Widget(), Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(form->Clicked, EventLog{"&2 /data/f2.csv"});

    // Removed by a scan that restarts after each removal.
    for (bool removed = true; removed;) {
        removed = false;
        for (int i = 0; i < form->File->Count(); ++i) {
            if (form->File->Items(i)->Tag() == 1) {
                // Deleting an item removes it from its parent and shifts the later indexes, so the
                // scan breaks and starts over rather than going on with a stale i.
                delete form->File->Items(i);
                removed = true;
                break;
            }
        }
    }
    // Only Open remains, the QActions match it, and Alt+2 no longer reaches any item, so Clicked
    // keeps its single entry.
    ASSERT_EQ(form->File->Count(), 1);
    EXPECT_EQ(form->File->SubMenu()->actions().size(), 1);
    SendKey(form->Other->Widget(), Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(form->Clicked.size(), 1u);
}

// Shortcut text is appended after a tab only for items inside a drop-down or popup. An item placed
// directly on the bar and an item that opens a submenu show just their caption.
TEST_F(MenuTest, ShortcutTextShowsInDropDownsOnlyNeverOnTheBarNorBesideASubmenu) {
    TMenuItem* onBar = form->AddItem(form->MainMenu->Items(), "&Redraw", ShortCut(VK_F1 + 4, 0));
    TMenuItem* inMenu = form->AddItem(form->View, "&Refresh", ShortCut('R', ssCtrl));
    TMenuItem* opens = form->AddItem(form->View, "&Tools", ShortCut('T', ssCtrl));
    form->AddItem(opens, "Stats");
    auto* popup = new TPopupMenu(form);
    TMenuItem* inPopup = form->AddItem(popup->Items(), "&Fit", ShortCut('F', ssCtrl));
    EXPECT_EQ(onBar->Action()->text(), "&Redraw");
    EXPECT_EQ(inMenu->Action()->text(), "&Refresh\tCtrl+R");
    EXPECT_EQ(opens->Action()->text(), "&Tools");
    EXPECT_EQ(inPopup->Action()->text(), "&Fit\tCtrl+F");
    // Still dispatched.
    SendKey(form->Other->Widget(), Qt::Key_F5);
    EXPECT_EQ(form->Clicked, EventLog{"&Redraw"});
}

// A "-" caption turns the action into a separator with empty text, while Caption still reads "-".
// Setting another caption makes it an ordinary item again, with its shortcut text.
TEST_F(MenuTest, ASeparatorShowsItsLineWithoutText) {
    TMenuItem* line = form->AddItem(form->File, "-", ShortCut('L', ssCtrl));
    // The separator is action 0 because File had no items before this test.
    QAction* action = form->File->SubMenu()->actions().at(0);
    EXPECT_TRUE(action->isSeparator());
    // Styles draw a separator's text beside the line: a stray "-" would show.
    EXPECT_TRUE(action->text().isEmpty());
    EXPECT_EQ(line->Caption(), "-");
    line->SetCaption("&Lines");
    EXPECT_FALSE(action->isSeparator());
    EXPECT_EQ(action->text(), "&Lines\tCtrl+L");
}

// The first context request runs OnContextPopup with the point in the control's own coordinates,
// 7,8. The handler leaves handled false, so OnPopup runs and the scripted popup clicks Fit
// Columns. The second request, with handled true, stops after OnContextPopup.
TEST_F(MenuTest, ContextRequestRunsOnContextPopupThenOpensThePopupMenu) {
    auto* popup = new TPopupMenu(form);
    form->AddItem(popup->Items(), "Fit Columns");
    form->Other->SetPopupMenu(popup);
    form->Other->SetBounds(10, 10, 100, 50);
    form->Show();
    EventLog log;
    bool handled = false;
    form->Other->OnContextPopup = [&](TObject*, TPoint p, bool& h) {
        log.push_back("context " + std::to_string(p.x) + "," + std::to_string(p.y));
        // h takes the value of handled at each call, so flipping handled between the two sends
        // changes what follows.
        h = handled;
    };
    popup->OnPopup = [&](TObject*) { log.push_back("popup"); };
    // The scripted UI answers the one expected popup by clicking its first item instead of showing
    // a menu.
    TestUi().Expect(UiKind::Popup, "",
                    UiAnswer::Popup([&](TPopupMenu& menu) { menu.Items()->Items(0)->Click(); }));
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(7, 8),
                              form->Other->Widget()->mapToGlobal(QPoint(7, 8)));
    QCoreApplication::sendEvent(form->Other->Widget(), &request);
    handled = true;
    QCoreApplication::sendEvent(form->Other->Widget(), &request);
    EXPECT_EQ(log, (EventLog{"context 7,8", "popup", "context 7,8"}));
    EXPECT_EQ(form->Clicked, EventLog{"Fit Columns"});
}

}  // namespace
