/*
 * Tests the Set Ranges dialog: its fixed layout, how SetMinMax writes the two limits as text, and
 * how GetMin and GetMax read them back. They also check how the dialog widens for long numbers,
 * the part Enter plays in either edit, and the result each way of leaving gives. The fixture makes
 * an owner form with known bounds and a dialog owned by it. Each ShowModal is answered by an
 * expectation queued on TestUi beforehand, and TearDown verifies that every queued expectation was
 * used. SendKey feeds real key events, so the dialog's own key handling runs.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <cstdlib>
#include <limits>
#include <memory>

#include "ScriptedUi.h"
#include "mainwindow/MinMaxForm.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TLabeledEdit.h"

namespace {

// sendEvent delivers each event before it returns, so the widget has handled both press and
// release when SendKey ends. `text` carries the typed character, for example "\r" with
// Qt::Key_Return.
void SendKey(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

struct DialogFixture : ::testing::Test {
    // The owner's 800 x 600 bounds at (100, 100) put its centre at (500, 400), the point
    // OpensCentredOnItsOwner aims the dialog at.
    void SetUp() override {
        owner.reset(MakeForm<TForm>(nullptr));
        owner->SetBounds(100, 100, 800, 600);
        dialog = MakeForm<TMinMaxForm>(owner.get());
    }
    // VerifyAndReset fails the test for any expected dialog that never opened, and empties the
    // script for the next test.
    void TearDown() override { TestUi().VerifyAndReset(); }
    std::unique_ptr<TForm> owner;
    TMinMaxForm* dialog = nullptr;  // the owner's
};

using MinMaxForm = DialogFixture;

TEST_F(MinMaxForm, IsASmallToolWindowOverItsOwner) {
    EXPECT_EQ(dialog->Caption(), "Set Ranges");
    EXPECT_EQ(dialog->BorderStyle(), bsToolWindow);
    EXPECT_EQ(dialog->FormStyle(), fsStayOnTop);
    EXPECT_EQ(dialog->Position(), poOwnerFormCenter);
    EXPECT_EQ(dialog->ClientWidth(), 280);
    EXPECT_EQ(dialog->ClientHeight(), 90);
    EXPECT_EQ(dialog->LabeledEditMin->EditLabel()->Caption(), "Minimum:");
    EXPECT_EQ(dialog->LabeledEditMax->EditLabel()->Caption(), "Maximum:");
    EXPECT_EQ(dialog->ButtonOk->Caption(), "OK");
    EXPECT_TRUE(dialog->ButtonOk->Default());
    EXPECT_EQ(dialog->ButtonCancel->Caption(), "Cancel");
    EXPECT_TRUE(dialog->ButtonCancel->Cancel());
    // Everything inside the client area, captions included.
    for (TControl* control :
         {static_cast<TControl*>(dialog->LabeledEditMin),
          static_cast<TControl*>(dialog->LabeledEditMax), static_cast<TControl*>(dialog->ButtonOk),
          static_cast<TControl*>(dialog->ButtonCancel)}) {
        EXPECT_GE(control->Left(), 0);
        EXPECT_LE(control->Left() + control->Width(), 280);
        EXPECT_LE(control->Top() + control->Height(), 90);
    }
    EXPECT_GE(dialog->LabeledEditMin->LabelWidget()->y(), 0);
}

// Three decimals where they hold the limits; a limit they would round away shows whole, so OK
// without an edit keeps the range the grid had. Both limits take one number of decimals
// (before, "-2409.617" stood beside "3607.6443").
TEST_F(MinMaxForm, WritesBothLimitsAlikeSoThatTheyReadBack) {
    struct Case {
        const char* name;
        float minimum, maximum;
        const char* minText;
        const char* maxText;
    };
    // The texts must read back to exactly the same float, since EXPECT_EQ is used rather than a
    // tolerance. For example, -2409.617f and 3607.6443f both come out with four decimals,
    // "-2409.6169" and "3607.6443". Very small limits such as 1.25e-7f are written in exponent
    // form.
    const Case cases[] = {
        {"short numbers get a leading blank", 1.5f, 12.25f, " 1.500", "12.250"},
        {"longer numbers are not cut", -1234.5f, 100000.0f, "-1234.500", "100000.000"},
        {"more than three decimals", 0.12345f, 0.9996f, "0.12345", "0.99960"},
        {"one limit needs four", -2409.617f, 3607.6443f, "-2409.6169", "3607.6443"},
        {"the other needs them", 0.000123f, 1.5f, "0.000123", "1.500000"},
        {"a derivative grid's small limits", -0.000123f, 0.000123f, "-0.000123", "0.000123"},
        {"a conductivity grid's limits", 1.25e-7f, 3.5e-6f, "1.25e-07", "3.5e-06"},
        {"a magnetic grid's", 57046.0f, 57672.875f, "57046.000", "57672.875"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMinMax(dialog, c.minimum, c.maximum);
        EXPECT_EQ(dialog->LabeledEditMin->Text(), c.minText);
        EXPECT_EQ(dialog->LabeledEditMax->Text(), c.maxText);
        EXPECT_EQ(GetMin(dialog), c.minimum);
        EXPECT_EQ(GetMax(dialog), c.maximum);
    }
}

// A range of a grid of values near 1e12 showed only its last digits; any float's range, up
// to the largest, shows whole, the dialog widening for it with its buttons centred.
TEST_F(MinMaxForm, EveryRangeShowsWholeInsideTheDialog) {
    const struct {
        const char* name;
        float minimum, maximum;
    } cases[] = {
        {"the design's numbers", 1.5f, 12.25f},
        {"values near 1e12", -999999995904.0f, 1000148144050.9f},
        {"the largest floats", -std::numeric_limits<float>::max(),
         std::numeric_limits<float>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetMinMax(dialog, c.minimum, c.maximum);
        // The widened dialog must still be at least its design width. Each edit's text must fit
        // with 8 pixels to spare inside the edit, both edits must lie inside the client area, and
        // the minimum edit must end left of the maximum edit.
        const int client = dialog->ClientWidth();
        EXPECT_GE(client, TMinMaxForm::kClientWidth);
        for (TLabeledEdit* edit : {dialog->LabeledEditMin, dialog->LabeledEditMax}) {
            const QFontMetrics metrics(edit->Widget()->font());
            EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(edit->Text())),
                      edit->Width() - 8)
                << edit->Text();
            EXPECT_LE(edit->Left() + edit->Width(), client);
        }
        EXPECT_LT(dialog->LabeledEditMin->Left() + dialog->LabeledEditMin->Width(),
                  dialog->LabeledEditMax->Left());
        const int ok = dialog->ButtonOk->Left();
        const int cancelEnd = dialog->ButtonCancel->Left() + dialog->ButtonCancel->Width();
        // Centred means the margin left of OK matches the margin right of Cancel within one pixel.
        // With a client width of 280 and OK at 100, Cancel must end between 179 and 181.
        EXPECT_LE(std::abs(ok - (client - cancelEnd)), 1) << "buttons centred";
    }
    // Short limits again must shrink the dialog back to kClientWidth; it does not stay at the
    // widest size it reached.
    SetMinMax(dialog, 1.5f, 12.25f);
    EXPECT_EQ(dialog->ClientWidth(), TMinMaxForm::kClientWidth) << "narrow again";
}

TEST_F(MinMaxForm, ReadsTypedTextsAsNumbersAndNoNumberAsZero) {
    struct Case {
        const char* minText;
        const char* maxText;
        float minimum, maximum;
    };
    // Text that is not a number reads as 0, whether empty or "abc". "1e3" reads as 1000, but
    // "0x10" reads as 0, not 16. The limits are not swapped when typed in reverse order.
    const Case cases[] = {
        {" 1.500", "12.250", 1.5f, 12.25f},
        {"20", "-5", 20.0f, -5.0f},  // reversed as typed: the caller decides
        {"", "abc", 0.0f, 0.0f},
        {"1e3", "0x10", 1000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minText) + " / " + c.maxText);
        dialog->LabeledEditMin->SetText(c.minText);
        dialog->LabeledEditMax->SetText(c.maxText);
        EXPECT_FLOAT_EQ(GetMin(dialog), c.minimum);
        EXPECT_FLOAT_EQ(GetMax(dialog), c.maximum);
    }
}

// Each pass types 7 then Return into one edit while the dialog is modal. Return must click OK once
// and end the dialog with mrOk. The edit is first cleared with SetText("") so that "7" is its
// whole text.
TEST_F(MinMaxForm, EnterInEitherEditAcceptsOnceOtherKeysType) {
    for (TLabeledEdit* edit : {dialog->LabeledEditMin, dialog->LabeledEditMax}) {
        int okClicks = 0;
        dialog->ButtonOk->OnClick = [&](TObject*) { ++okClicks; };
        TestUi().Expect(UiKind::Modal, "Set Ranges", UiAnswer::Form([&](TForm&) {
                            SendKey(edit->Widget(), Qt::Key_7, "7");
                            SendKey(edit->Widget(), Qt::Key_Return, "\r");
                        }));
        SetMinMax(dialog, 0.0f, 0.0f);
        edit->SetText("");
        EXPECT_EQ(dialog->ShowModal(), mrOk);
        EXPECT_EQ(okClicks, 1);
        EXPECT_EQ(edit->Text(), "7");
    }

    // The handler as the edits' event: Enter is used up, any other key passes unchanged.
    char16_t key = u'x';
    // Calling the key handler directly with an ordinary character must leave the character
    // unchanged and the modal result as it was.
    dialog->LabeledEditMinKeyPress(dialog->LabeledEditMin, key);
    EXPECT_EQ(key, u'x');
    EXPECT_EQ(dialog->ModalResult(), mrOk);  // from the last Enter; nothing new
}

TEST_F(MinMaxForm, OpensCentredOnItsOwner) {
    // The owner is shown first so that the dialog has placed bounds to centre on. The tolerance is
    // 20 pixels across and 40 down.
    TestUi().Expect(UiKind::Modal, "Set Ranges", UiAnswer::Form([&](TForm&) {
                        const int ownerCentreX = owner->Left() + owner->Width() / 2;
                        const int ownerCentreY = owner->Top() + owner->Height() / 2;
                        EXPECT_NEAR(dialog->Left() + dialog->Width() / 2, ownerCentreX, 20);
                        EXPECT_NEAR(dialog->Top() + dialog->Height() / 2, ownerCentreY, 40);
                    }));
    owner->Show();
    dialog->ShowModal();
}

// Three ways out each give mrCancel: the Cancel button, Escape in an edit (Cancel is the cancel
// button), and an expectation with no answer, which closes the dialog by its window button.
TEST_F(MinMaxForm, CancelAndClosingAnswerCancel) {
    TestUi().Expect(UiKind::Modal, "Set Ranges",
                    UiAnswer::Form([&](TForm&) { dialog->ButtonCancel->Click(); }));
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    TestUi().Expect(UiKind::Modal, "Set Ranges", UiAnswer::Form([&](TForm&) {
                        SendKey(dialog->LabeledEditMin->Widget(), Qt::Key_Escape);
                    }));
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    TestUi().Expect(UiKind::Modal, "Set Ranges");  // closed with the window's button
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
}

}  // namespace
