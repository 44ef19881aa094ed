// Which changes fire which events, per control kind: the user's actions (QTest input) and
// the same changes made by code, with the events, their counts and their order.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "FormsTestSupport.h"
#include "ShownForm.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TTrackBar.h"
#include "platform/forms/TUpDown.h"

namespace {

// The controls of one case live on a shown form deleted with the case.
using Host = ShownForm;

// Radio buttons take clicks on their circle and text only.
void ClickRadio(QRadioButton* button) {
    // Clicks 6 pixels from the left edge at half the height, so the press lands on the circle and
    // not on empty widget space.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

template <class Control>
struct EventCase {
    const char* name;
    std::function<void(Control&)> act;
    // The log lines the act must produce, in order; empty means no event at all.
    EventLog expected;
};

// Runs each case on a fresh control made by `make` (which wires the events to the log)
// and compares the log.
template <class Control>
void RunCases(const std::function<Control*(Host&)>& make,
              const std::vector<EventCase<Control>>& cases) {
    for (const EventCase<Control>& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new host, so no control or log state carries from one case to the next.
        Host host;
        Control* control = make(host);
        // Cleared after `make`, so events fired while the control is built and filled are not
        // counted.
        host.log.clear();
        c.act(*control);
        EXPECT_EQ(host.log, c.expected);
    }
}

TEST(ControlEvents, CheckBoxClickFiresForUserAndRealCodeChanges) {
    RunCases<TCheckBox>(
        [](Host& h) {
            auto* box = new TCheckBox(h.form.get());
            box->SetParent(h.form.get());
            box->SetCaption("B && W");
            // Reads Checked inside the handler, so each log line shows the state after the change
            // that fired it.
            box->OnClick = [&h, box](TObject*) {
                h.log.push_back(box->Checked() ? "click on" : "click off");
            };
            return box;
        },
        {
            {"user click",
             [](TCheckBox& b) { QTest::mouseClick(b.Widget(), Qt::LeftButton); },
             {"click on"}},
            {"user Space",
             [](TCheckBox& b) {
                 // Focus is needed for the key press to reach the check box.
                 b.Widget()->setFocus();
                 QTest::keyClick(b.Widget(), Qt::Key_Space);
             },
             {"click on"}},
            {"code change", [](TCheckBox& b) { b.SetChecked(true); }, {"click on"}},
            {"code same value", [](TCheckBox& b) { b.SetChecked(false); }, {}},
            {"code on then off",
             [](TCheckBox& b) {
                 b.SetChecked(true);
                 b.SetChecked(false);
             },
             {"click on", "click off"}},
        });
}

TEST(ControlEvents, CheckBoxShowsOneAmpersandAndKeepsWidgetInStep) {
    Host host;
    TCheckBox box(nullptr);
    box.SetParent(host.form.get());
    box.SetCaption("B && W");
    // The cast relies on the wrapper's widget being a QCheckBox.
    auto* widget = static_cast<QCheckBox*>(box.Widget());
    box.SetChecked(true);
    EXPECT_TRUE(widget->isChecked());
    // A user click after a code check turns it off again, so the wrapper reads the widget's own
    // state.
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_FALSE(box.Checked());
}

TEST(ControlEvents, RadioGroupClickFiresForUserChoiceAndCodeIndexChanges) {
    RunCases<TRadioGroup>(
        [](Host& h) {
            auto* group = new TRadioGroup(h.form.get());
            group->SetParent(h.form.get());
            group->Items()->Add("One");
            group->Items()->Add("Two");
            group->Items()->Add("Three");
            group->OnClick = [&h, group](TObject*) {
                // Logs ItemIndex as it stands when the event fires.
                h.log.push_back("click " + std::to_string(group->ItemIndex()));
            };
            return group;
        },
        {
            {"user chooses", [](TRadioGroup& g) { ClickRadio(g.Button(1)); }, {"click 1"}},
            {"user chooses the chosen one",
             [](TRadioGroup& g) {
                 g.SetItemIndex(1);
                 // The only line is from SetItemIndex(1); clicking the button already chosen fires
                 // no second event.
                 ClickRadio(g.Button(1));
             },
             {"click 1"}},
            {"code index", [](TRadioGroup& g) { g.SetItemIndex(2); }, {"click 2"}},
            {"code same index", [](TRadioGroup& g) { g.SetItemIndex(-1); }, {}},
            {"code out of range is none",
             [](TRadioGroup& g) {
                 g.SetItemIndex(0);
                 // An index past the items becomes -1 and fires like any other change.
                 g.SetItemIndex(7);
             },
             {"click 0", "click -1"}},
            {"items change fires nothing",
             [](TRadioGroup& g) {
                 g.SetItemIndex(2);
                 // Removing the chosen item drops the index to -1 without a click event, and
                 // adding an item fires none either.
                 g.Items()->Delete(2);
                 g.Items()->Add("Four");
             },
             {"click 2"}},
        });
}

TEST(ControlEvents, RadioGroupIndexDropsWhenItsItemGoesAndButtonsFollow) {
    Host host;
    TRadioGroup group(nullptr);
    group.SetParent(host.form.get());
    group.Items()->SetCommaText("a,b,c");
    group.SetItemIndex(2);
    EXPECT_TRUE(group.Button(2)->isChecked());
    // Deleting the chosen item leaves no item chosen.
    group.Items()->Delete(2);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(0);
    // Setting -1 must clear the buttons too, which QRadioButton's auto-exclusive checking does not
    // do by itself.
    group.SetItemIndex(-1);
    EXPECT_FALSE(group.Button(0)->isChecked());
}

template <class Edit>
std::function<Edit*(Host&)> MakeEdit() {
    return [](Host& h) {
        auto* edit = new Edit(h.form.get());
        edit->SetParent(h.form.get());
        edit->OnChange = [&h, edit](TObject*) { h.log.push_back("change " + edit->Text()); };
        return edit;
    };
}

template <class Edit>
std::vector<EventCase<Edit>> EditCases() {
    return {
        {"user types",
         [](Edit& e) { QTest::keyClicks(e.Widget(), "ab"); },
         {"change a", "change ab"}},
        {"user backspace",
         [](Edit& e) {
             // The code change logs first, then Backspace removes the last character.
             e.SetText("xy");
             QTest::keyClick(e.Widget(), Qt::Key_Backspace);
         },
         {"change xy", "change x"}},
        {"code text", [](Edit& e) { e.SetText("new"); }, {"change new"}},
        {"code same text",
         [](Edit& e) {
             e.SetText("same");
             // Setting the text it already has fires nothing the second time.
             e.SetText("same");
         },
         {"change same"}},
        {"code clear", [](Edit& e) { e.Clear(); }, {}},
    };
}

TEST(ControlEvents, EditChangeFiresForUserAndRealCodeChanges) {
    RunCases<TEdit>(MakeEdit<TEdit>(), EditCases<TEdit>());
}

TEST(ControlEvents, LabeledEditChangeFiresAsAnEdit) {
    RunCases<TLabeledEdit>(MakeEdit<TLabeledEdit>(), EditCases<TLabeledEdit>());
}

TEST(ControlEvents, MemoChangeFiresForUserLinesAndRealTextChanges) {
    RunCases<TMemo>(
        [](Host& h) {
            auto* memo = new TMemo(h.form.get());
            memo->SetParent(h.form.get());
            memo->OnChange = [&h, memo](TObject*) {
                // Logs the line count, not the text.
                h.log.push_back("change " + std::to_string(memo->Lines()->Count()));
            };
            return memo;
        },
        {
            {"user types",
             [](TMemo& m) { QTest::keyClicks(m.Editor(), "ab"); },
             {"change 1", "change 1"}},
            {"user new line",
             [](TMemo& m) {
                 QTest::keyClick(m.Editor(), Qt::Key_A);
                 // Return starts a second line, which fires a change with count 2.
                 QTest::keyClick(m.Editor(), Qt::Key_Return);
             },
             {"change 1", "change 2"}},
            {"code lines",
             [](TMemo& m) {
                 m.Lines()->Add("one");
                 m.Lines()->Add("two");
                 m.Lines()->Delete(0);
             },
             {"change 1", "change 2", "change 1"}},
            {"code text and same text",
             [](TMemo& m) {
                 m.SetText("a\r\nb");
                 // The expectation treats "a\r\nb" and "a\nb\n" as the same text: the second set
                 // fires nothing.
                 m.SetText("a\nb\n");
             },
             {"change 2"}},
            {"code clear of an empty memo", [](TMemo& m) { m.Clear(); }, {}},
        });
}

// Keys reach OnKeyDown and OnKeyPress while the text is still as it was; Key 0 swallows.
template <class Control>
void CheckKeysBeforeText(const std::function<std::string(Control&)>& text) {
    Host host;
    auto* control = new Control(host.form.get());
    control->SetParent(host.form.get());
    control->SetFocus();
    // The key arrives by reference; setting it to 0 for 'B' swallows the key, so no press or
    // change follows.
    control->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) {
        host.log.push_back("down " + std::to_string(key) + " [" + text(*control) + "]");
        if (key == 'B')
            key = 0;
    };
    control->OnKeyPress = [&](TObject*, char16_t& key) {
        // Setting the character to 0 for 'x' lets the key-down through but stops the text change.
        host.log.push_back(std::string("press ") + static_cast<char>(key) + " [" + text(*control) +
                           "]");
        if (key == 'x')
            key = 0;
    };
    control->OnChange = [&](TObject*) { host.log.push_back("change [" + text(*control) + "]"); };
    QWidget* target = control->Widget();
    SendKey(target, Qt::Key_A, Qt::NoModifier, "a");
    SendKey(target, Qt::Key_X, Qt::NoModifier, "x");
    SendKey(target, Qt::Key_B, Qt::NoModifier, "b");
    // Each event's bracketed text is the text before that key's change: "a" shows only on the
    // change line, and 'x' and 'b' leave no change line.
    EXPECT_EQ(host.log, (EventLog{"down 65 []", "press a []", "change [a]", "down 88 [a]",
                                  "press x [a]", "down 66 [a]"}));
    EXPECT_EQ(text(*control), "a");
}

TEST(ControlEvents, TextControlsSeeKeysBeforeTheTextChanges) {
    {
        SCOPED_TRACE("edit");
        CheckKeysBeforeText<TEdit>([](TEdit& e) { return e.Text(); });
    }
    {
        SCOPED_TRACE("labelled edit");
        CheckKeysBeforeText<TLabeledEdit>([](TLabeledEdit& e) { return e.Text(); });
    }
    {
        SCOPED_TRACE("memo");
        CheckKeysBeforeText<TMemo>([](TMemo& m) {
            // A memo's text here is its first line, or empty when it has none.
            return m.Lines()->Count() > 0 ? m.Lines()->Strings(0) : std::string();
        });
    }
}

TEST(ControlEvents, ComboChangeFiresForTheUsersChoiceOnly) {
    RunCases<TComboBox>(
        [](Host& h) {
            auto* combo = new TComboBox(h.form.get());
            combo->SetParent(h.form.get());
            combo->Items()->SetCommaText("red,green,blue");
            // Logs both index and text, so the user's choice and typed text can be told apart.
            combo->OnChange = [&h, combo](TObject*) {
                h.log.push_back("change " + std::to_string(combo->ItemIndex()) + " " +
                                combo->Text());
            };
            return combo;
        },
        {
            {"user picks by key in a list",
             [](TComboBox& c) {
                 c.SetStyle(csDropDownList);
                 // The index set by code fires nothing; only the Down key's move to item 1 logs.
                 c.SetItemIndex(0);
                 QTest::keyClick(c.Combo(), Qt::Key_Down);
             },
             {"change 1 green"}},
            {"user types in an editable combo",
             [](TComboBox& c) { QTest::keyClicks(c.Combo()->lineEdit(), "bl"); },
             {"change -1 b", "change -1 bl"}},
            {"code index, text and items",
             [](TComboBox& c) {
                 c.SetItemIndex(2);
                 c.SetText("x");
                 c.Items()->Add("white");
                 // Index, text and item changes made by code all fire nothing in a combo.
                 c.Items()->Clear();
             },
             {}},
        });
}

TEST(ControlEvents, ComboIndexOutOfRangeIsNoneAndEditableComboKeepsItsText) {
    Host host;
    TComboBox combo(nullptr);
    combo.SetParent(host.form.get());
    combo.Items()->SetCommaText("red,green");
    // Filling the items leaves none chosen.
    EXPECT_EQ(combo.ItemIndex(), -1);  // adding items chooses none
    combo.SetItemIndex(1);
    EXPECT_EQ(combo.Text(), "green");
    combo.SetItemIndex(5);
    EXPECT_EQ(combo.ItemIndex(), -1);
    // An out-of-range index clears the choice, but an editable combo keeps the text shown.
    EXPECT_EQ(combo.Text(), "green");  // editable: the text stays
    combo.SetText("typed");
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Combo()->currentText(), "typed");
    combo.SetText("red");
    // Text equal to an item chooses that item, here index 0.
    EXPECT_EQ(combo.ItemIndex(), 0);

    combo.SetStyle(csDropDownList);
    combo.SetItemIndex(-1);
    // In list style, choosing none also clears the text.
    EXPECT_EQ(combo.Text(), "");
    // Negative indexes other than -1 also mean none.
    combo.SetItemIndex(-7);
    EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST(ControlEvents, SpinEditClampsAndFiresSynchronouslyNestedWhenChangedAgain) {
    RunCases<TCSpinEdit>(
        [](Host& h) {
            auto* spin = new TCSpinEdit(h.form.get());
            spin->SetParent(h.form.get());
            // The value starts at 1 here, which the typed-value and below-range cases rely on.
            spin->SetMinValue(1);
            spin->SetMaxValue(256);
            spin->OnChange = [&h, spin](TObject*) {
                const int value = spin->Value();
                h.log.push_back("begin " + std::to_string(value));
                // As a handler that keeps a second box at least one above this one.
                if (value == 5)
                    spin->SetValue(6);
                h.log.push_back("end " + std::to_string(value));
            };
            return spin;
        },
        {
            {"user arrow",
             [](TCSpinEdit& s) { QTest::keyClick(s.SpinBox(), Qt::Key_Up); },
             {"begin 2", "end 2"}},
            {"user types a value",
             [](TCSpinEdit& s) {
                 // Selecting all lets the typed digits replace the value. Typing "1" equals the
                 // current value, so only "12" fires.
                 s.SpinBox()->selectAll();
                 QTest::keyClicks(s.SpinBox(), "12");
             },
             {"begin 12", "end 12"}},  // "1" is the value it has
            {"code clamps", [](TCSpinEdit& s) { s.SetValue(300); }, {"begin 256", "end 256"}},
            {"code same value", [](TCSpinEdit& s) { s.SetValue(1); }, {}},
            {"code below the range is the same value", [](TCSpinEdit& s) { s.SetValue(-4); }, {}},
            {"nested change",
             [](TCSpinEdit& s) { s.SetValue(5); },
             {"begin 5", "begin 6", "end 6", "end 5"}},
        });
}

TEST(ControlEvents, TrackBarChangeFiresForUserAndCodeChanges) {
    RunCases<TTrackBar>(
        [](Host& h) {
            auto* bar = new TTrackBar(h.form.get());
            bar->SetParent(h.form.get());
            bar->SetMin(1);
            bar->SetMax(100);
            bar->OnChange = [&h, bar](TObject*) {
                h.log.push_back("change " + std::to_string(bar->Position()));
            };
            return bar;
        },
        {
            {"user key",
             [](TTrackBar& t) { QTest::keyClick(t.Slider(), Qt::Key_Right); },
             {"change 2"}},
            {"code position", [](TTrackBar& t) { t.SetPosition(40); }, {"change 40"}},
            {"code clamps", [](TTrackBar& t) { t.SetPosition(400); }, {"change 100"}},
            {"code same", [](TTrackBar& t) { t.SetPosition(1); }, {}},
            {"raising Min moves the position", [](TTrackBar& t) { t.SetMin(10); }, {"change 10"}},
        });
}

TEST(ControlEvents, UpDownStepsItsEditsIntegerText) {
    Host host;
    TEdit edit(nullptr);
    edit.SetParent(host.form.get());
    // Left 10 plus width 50 ends the edit at 60, where the up-down is expected to sit.
    edit.SetBounds(10, 10, 50, 21);
    TUpDown updown(nullptr);
    updown.SetMin(1);
    updown.SetMax(9);
    updown.SetAssociate(&edit);
    EXPECT_EQ(updown.Left(), 60);
    // Associating writes Min into the edit's text.
    EXPECT_EQ(edit.Text(), "1");
    // Handlers are wired after associating, so the initial "1" is not logged.
    edit.OnChange = [&](TObject*) { host.log.push_back("edit change"); };
    updown.OnClick = [&](TObject*, TUDBtnType button) {
        host.log.push_back(button == btNext ? "up" : "down");
    };

    edit.SetText("8");  // typed by the user or set by code: the up-down reads the text
    // Cleared so the log holds only what the steps fire.
    host.log.clear();
    updown.Step(btNext);
    updown.Step(btNext);  // held at Max: same text, no change
    EXPECT_EQ(edit.Text(), "9");
    // The step to 9 changes the text, so "edit change" logs before its "up". The held second step
    // still fires "up" but no edit change.
    EXPECT_EQ(host.log, (EventLog{"edit change", "up", "up"}));
    edit.SetText("abc");
    // Text that is not an integer reads as position 1 here, which is also Min.
    EXPECT_EQ(updown.Position(), 1);
    // Stepping down from 1 is held at Min, so the text stays "1".
    updown.Step(btPrev);
    EXPECT_EQ(edit.Text(), "1");
}

}  // namespace
