// Option controls and window positions through the settings.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ScopedTestHook.h"
#include "foundation/Registry.h"
#include "foundation_ui/RegistryControls.h"
#include "platform/core/SettingsStore.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TPanel.h"

namespace {

// The section that all these tests write to and read from.
constexpr const char* kSection = "Tarvex";

// Builds a control inside the parent. The tag picks how the option code treats the control: 1 for
// a check box, 2 for an edit, 3 for a labeled edit. The hint becomes the name of its setting.
template <class T>
T* Make(TWinControl* parent, std::intptr_t tag, const std::string& hint) {
    auto* control = new T(parent);
    control->SetParent(parent);
    control->SetTag(tag);
    control->SetHint(hint);
    return control;
}

// Reads the store directly, so a name that SaveControlOptions skipped shows up as not found
// instead of as some default text.
bool Saved(const std::string& name) {
    SettingValue value;
    return SettingsStore().ReadValue("Software\\Zandrel\\Tarvex", name, value) ==
           SettingLookup::Found;
}

// Only the panel's direct children are saved, and only when the tag matches the class exactly. A
// check box is saved as "True" or "False", and an edit or labeled edit as its text. A mismatched
// tag, tag 0 and anything inside the nested panel write nothing.
TEST(ControlOptions, SaveTakesTheContainersOwnControlsByTagAndExactClass) {
    TPanel panel(nullptr);
    Make<TCheckBox>(&panel, 1, "Box")->SetChecked(true);
    Make<TCheckBox>(&panel, 1, "OffBox");
    Make<TEdit>(&panel, 2, "Edit")->SetText("12.5");
    Make<TLabeledEdit>(&panel, 3, "Labeled")->SetText("abc");
    Make<TLabeledEdit>(&panel, 2, "LabeledAsEdit")->SetText("x");
    Make<TEdit>(&panel, 3, "EditAsLabeled")->SetText("x");
    Make<TEdit>(&panel, 1, "EditAsBox")->SetText("x");
    Make<TCheckBox>(&panel, 0, "Untagged")->SetChecked(true);
    auto* nested = Make<TPanel>(&panel, 0, "Nested");
    Make<TCheckBox>(nested, 1, "NestedBox")->SetChecked(true);

    SaveControlOptions(&panel, kSection);
    // A null container writes nothing and must not fail.
    SaveControlOptions(nullptr, kSection);

    EXPECT_EQ(RegReadString("Box", kSection), "True");
    EXPECT_EQ(RegReadString("OffBox", kSection), "False");
    EXPECT_EQ(RegReadString("Edit", kSection), "12.5");
    EXPECT_EQ(RegReadString("Labeled", kSection), "abc");
    for (const char* skipped :
         {"LabeledAsEdit", "EditAsLabeled", "EditAsBox", "Untagged", "Nested", "NestedBox"}) {
        SCOPED_TRACE(skipped);
        EXPECT_FALSE(Saved(skipped));
    }
}

// A box is checked when its saved text is "true" in any letter case, or when the value is missing
// or empty. Any other text, "yes" included, unchecks it. OnClick fires only when the checked state
// actually changes.
TEST(ControlOptions, LoadChecksBoxesByTrueOrMissingAndFiresWhereAValueChanges) {
    struct Case {
        const char* name;
        std::optional<std::string> saved;  // nullopt: never saved
        bool before;
        bool after;
        int clicks;
    };
    const Case cases[] = {
        {"missing comes up checked", std::nullopt, false, true, 1},
        {"missing, checked already", std::nullopt, true, true, 0},
        {"TRUE", std::string("TRUE"), false, true, 1},
        {"true", std::string("true"), true, true, 0},
        {"False", std::string("False"), true, false, 1},
        {"yes is not true", std::string("yes"), true, false, 1},
        {"empty counts as missing", std::string(""), false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPanel panel(nullptr);
        // Each case's name goes into the setting name, so no case reads another case's saved
        // value.
        auto* box = Make<TCheckBox>(&panel, 1, std::string("Opt_") + c.name);
        box->SetChecked(c.before);
        int clicks = 0;
        box->OnClick = [&](TObject*) { ++clicks; };
        // The nullopt cases leave their setting unwritten, to test the missing branch.
        if (c.saved)
            RegWriteString(box->Hint(), *c.saved, kSection);
        LoadControlOptions(kSection, &panel);
        EXPECT_EQ(box->Checked(), c.after);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// A tag-2 edit takes its saved text. When nothing is saved, it takes its TextHint. The labeled
// edit's saved empty string also falls back to its hint, "notepad". The labeled edit with tag 2 is
// never filled.
TEST(ControlOptions, LoadGivesEditsTheirTextOrTheirTextHint) {
    TPanel panel(nullptr);
    auto* edit = Make<TEdit>(&panel, 2, "Width");
    auto* hinted = Make<TEdit>(&panel, 2, "Missing");
    hinted->SetTextHint("10");
    auto* labeled = Make<TLabeledEdit>(&panel, 3, "Program");
    labeled->SetTextHint("notepad");
    labeled->SetText("old");
    auto* mismatched = Make<TLabeledEdit>(&panel, 2, "Mismatched");
    RegWriteString("Width", "250", kSection);
    RegWriteString("Program", "", kSection);
    RegWriteString("Mismatched", "never", kSection);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    hinted->OnChange = [&](TObject*) { ++changes; };

    // Only the two plain edits have OnChange handlers, so changes counts their two new texts.
    LoadControlOptions(kSection, &panel);
    LoadControlOptions(kSection, nullptr);
    EXPECT_EQ(edit->Text(), "250");
    EXPECT_EQ(hinted->Text(), "10");
    EXPECT_EQ(labeled->Text(), "notepad");
    EXPECT_EQ(mismatched->Text(), "");
    EXPECT_EQ(changes, 2);
    // The second load sets the same texts again, and no OnChange fires.
    LoadControlOptions(kSection, &panel);
    EXPECT_EQ(changes, 2);  // nothing changed the second time
}

// The form's hint is the prefix of its four setting names, such as "<hint>.Left". Each test starts
// from a 640 × 480 form at (10, 20).
class FormPosition : public ::testing::Test {
  protected:
    void SetUp() override {
        form.reset(MakeForm<TForm>(nullptr));
        form->SetHint("Tarvex_MainForm");
        form->SetBounds(10, 20, 640, 480);
    }
    void Save(const char* left, const char* top, const char* width, const char* height) {
        RegWriteString("Tarvex_MainForm.Left", left, kSection);
        RegWriteString("Tarvex_MainForm.Top", top, kSection);
        RegWriteString("Tarvex_MainForm.Width", width, kSection);
        RegWriteString("Tarvex_MainForm.Height", height, kSection);
    }
    // Sets the desktop that the restore clamps against to 1920 × 1080.
    ScopedTestHook<std::optional<TRect>> desktop{SetDesktopRectForTests, TRect{0, 0, 1920, 1080}};
    std::unique_ptr<TForm> form;
};

TEST_F(FormPosition, SaveWritesDecimalTextsUnderTheFormsHint) {
    // A negative left is saved as is, with its minus sign.
    form->SetBounds(-7, 33, 800, 600);
    SaveFormPosition(form.get(), kSection);
    SaveFormPosition(nullptr, kSection);
    EXPECT_EQ(RegReadString("Tarvex_MainForm.Left", kSection), "-7");
    EXPECT_EQ(RegReadString("Tarvex_MainForm.Top", kSection), "33");
    EXPECT_EQ(RegReadString("Tarvex_MainForm.Width", kSection), "800");
    EXPECT_EQ(RegReadString("Tarvex_MainForm.Height", kSection), "600");
}

TEST_F(FormPosition, RestoreKeepsTheWindowOnTheDesktop) {
    struct Case {
        const char* name;
        const char* left;
        const char* top;
        const char* width;
        const char* height;
        TRect expected;  // left, top, right, bottom
    };
    // The traces use the 1920 × 1080 desktop. Left 5000 with width 800 becomes 1920 − 800 = 1120.
    // Top 1070 leaves only 10 pixels above the bottom, so the top becomes 1080 − 600 = 480. For
    // "too large", the size shrinks to 1920 × 1080 first, and then −500 is clamped to 0 on both
    // sides. "1.5" is no whole number, so it counts as unreadable.
    const Case cases[] = {
        // The clamps as documented.
        {"as saved", "100", "50", "800", "600", {100, 50, 900, 650}},
        {"off the right edge", "5000", "50", "800", "600", {1120, 50, 1920, 650}},
        {"10 off the left stays", "-5", "50", "800", "600", {-5, 50, 795, 650}},
        {"11 off the left", "-11", "50", "800", "600", {0, 50, 800, 650}},
        {"31 above the top", "100", "-31", "800", "600", {100, 0, 900, 600}},
        {"30 above the top stays", "100", "-30", "800", "600", {100, -30, 900, 570}},
        {"below the desktop", "100", "2000", "800", "600", {100, 480, 900, 1080}},
        // A window that would keep less than 30 pixels above the bottom edge moves up.
        {"10 pixels left above the bottom", "100", "1070", "800", "600", {100, 480, 900, 1080}},
        {"29 pixels left", "100", "1051", "800", "600", {100, 480, 900, 1080}},
        {"30 pixels left stays", "100", "1050", "800", "600", {100, 1050, 900, 1650}},
        {"top at the height", "100", "1080", "800", "600", {100, 480, 900, 1080}},
        // Larger than the desktop: shrunk first.
        {"too large", "-500", "-500", "3000", "2000", {0, 0, 1920, 1080}},
        // A damaged setting: a window of no size (or less) could not be seen or grabbed,
        // and would be saved back so; it grows to 100 pixels a side.
        {"negative height", "100", "50", "1600", "-5", {100, 50, 1700, 150}},
        {"zero width", "100", "50", "0", "600", {100, 50, 200, 650}},
        {"a few pixels", "100", "50", "3", "99", {100, 50, 200, 150}},
        {"100 pixels stay", "100", "50", "100", "100", {100, 50, 200, 150}},
        // Missing and unreadable values: the form's own stand in.
        {"unreadable", "abc", "", "1.5", "x", {10, 20, 650, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before each case, so the fallback values for unreadable settings are always the
        // form's 10, 20, 640, 480 and never the previous case's result.
        form->SetBounds(10, 20, 640, 480);
        Save(c.left, c.top, c.width, c.height);
        RestoreFormPosition(kSection, form.get());
        EXPECT_EQ(form->BoundsRect(), c.expected);
    }
    // A null form is ignored.
    RestoreFormPosition(kSection, nullptr);
}

TEST_F(FormPosition, ADesktopBesideAnotherCountsFromItsOwnEdges) {
    // This hook replaces the fixture's desktop for this test only. Left 95 is 5 pixels past the
    // edge at 100, so it stays. Left 89 is 11 past, so it moves to 100. Left 900 with width 600
    // would end at 1500, past 1380, so it becomes 1380 − 600 = 780.
    ScopedTestHook besideAnother(SetDesktopRectForTests,
                                 TRect{100, 0, 1380, 1024});  // 1280 wide from x = 100
    const struct {
        const char* left;
        int expected;
    } cases[] = {{"95", 95}, {"89", 100}, {"900", 780}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        Save(c.left, "0", "600", "400");
        RestoreFormPosition(kSection, form.get());
        EXPECT_EQ(form->Left(), c.expected);
    }
}

}  // namespace
