#include "mainwindow/MinMaxForm.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/Conversions.h"
#include "foundation_ui/ControlFit.h"
#include "platform/core/NumberText.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TLabeledEdit.h"

namespace {

const char* const kCaption = "Set Ranges";

// The dialog's layout: two edits side by side with their captions above, the buttons
// centred below them, in a 280 x 90 client area that widens for long numbers.
constexpr int kEditTop = 24;
constexpr int kEditWidth = 121;
constexpr int kEditHeight = 21;
constexpr int kMinLeft = 12;
constexpr int kMaxLeft = TMinMaxForm::kClientWidth - kMinLeft - kEditWidth;
constexpr int kEditGap = kMaxLeft - kMinLeft - kEditWidth;
constexpr int kButtonTop = 56;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 10;
constexpr int kOkLeft = (TMinMaxForm::kClientWidth - 2 * kButtonWidth - kButtonGap) / 2;
constexpr int kCancelLeft = kOkLeft + kButtonWidth + kButtonGap;

// The width and decimals of the range texts: " 1.500", "12.250".
constexpr int kNumberWidth = 6;
constexpr int kNumberDecimals = 3;

constexpr char16_t kEnter = 13;

TLabeledEdit* MakeEdit(TMinMaxForm* form, const char* caption, int left) {
    auto* edit = new TLabeledEdit(form);
    edit->SetParent(form);
    edit->EditLabel()->SetCaption(caption);
    edit->SetBounds(left, kEditTop, kEditWidth, kEditHeight);
    return edit;
}

TButton* MakeButton(TMinMaxForm* form, const char* caption, int left, int result) {
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetCaption(caption);
    button->SetBounds(left, kButtonTop, kButtonWidth, kButtonHeight);
    button->SetModalResult(result);
    return button;
}

}  // namespace

TMinMaxForm::TMinMaxForm(TComponent* owner) : TForm(owner) {
    SetCaption(kCaption);
    SetBorderStyle(bsToolWindow);
    SetFormStyle(fsStayOnTop);
    SetPosition(poOwnerFormCenter);
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);

    LabeledEditMin = MakeEdit(this, "Minimum:", kMinLeft);
    LabeledEditMax = MakeEdit(this, "Maximum:", kMaxLeft);
    ButtonOk = MakeButton(this, "OK", kOkLeft, mrOk);
    ButtonOk->SetDefault(true);
    ButtonCancel = MakeButton(this, "Cancel", kCancelLeft, mrCancel);
    ButtonCancel->SetCancel(true);

    auto keyPress = [this](TObject* sender, char16_t& key) { LabeledEditMinKeyPress(sender, key); };
    LabeledEditMin->OnKeyPress = keyPress;
    LabeledEditMax->OnKeyPress = keyPress;
    SetActiveControl(LabeledEditMin);
}

void TMinMaxForm::LabeledEditMinKeyPress(TObject* /*Sender*/, char16_t& Key) {
    if (Key != kEnter)
        return;
    Key = 0;  // used up: nothing is typed
    ButtonOk->Click();
}

namespace {

// Both edits as wide as the longer text, the dialog as wide as the edits need; the buttons
// stay centred under them. A range of a grid of values near 1e12, or of any float, shows its
// leading digits.
void FitEdits(TMinMaxForm* form) {
    const int width =
        FittedTextWidth(*form->LabeledEditMin,
                        {form->LabeledEditMin->Text(), form->LabeledEditMax->Text()}, kEditWidth);
    const int client = std::max(TMinMaxForm::kClientWidth, 2 * (kMinLeft + width) + kEditGap);
    form->SetClientWidth(client);
    form->LabeledEditMin->SetBounds(kMinLeft, kEditTop, width, kEditHeight);
    form->LabeledEditMax->SetBounds(client - kMinLeft - width, kEditTop, width, kEditHeight);
    const int okLeft = (client - 2 * kButtonWidth - kButtonGap) / 2;
    form->ButtonOk->SetBounds(okLeft, kButtonTop, kButtonWidth, kButtonHeight);
    form->ButtonCancel->SetBounds(okLeft + kButtonWidth + kButtonGap, kButtonTop, kButtonWidth,
                                  kButtonHeight);
}

}  // namespace

namespace {

// Decimals of a number's text in fixed notation.
int DecimalsOf(const std::string& text) {
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// Both limits with one number of decimals, so that they read as a pair: the design's three
// (" 1.500"), or as many as the limit needing the most takes to read back as it, so that OK
// on a derivative grid's 0.000123 keeps its range instead of setting 0. Limits that only an
// exponent shows briefly keep their shortest texts.
std::pair<std::string, std::string> LimitTexts(float minimum, float maximum) {
    const std::string shortest[] = {ShortestNumberText(minimum), ShortestNumberText(maximum)};
    const auto exponent = [](const std::string& text) {
        return text.find_first_of("eE") != std::string::npos;
    };
    if (exponent(shortest[0]) || exponent(shortest[1]))
        return {shortest[0], shortest[1]};
    const int decimals =
        std::max({kNumberDecimals, DecimalsOf(shortest[0]), DecimalsOf(shortest[1])});
    std::pair<std::string, std::string> texts{FloatToTextFmt(minimum, kNumberWidth, decimals),
                                              FloatToTextFmt(maximum, kNumberWidth, decimals)};
    if (TextToFloat(texts.first) != minimum || TextToFloat(texts.second) != maximum)
        return {shortest[0], shortest[1]};
    return texts;
}

}  // namespace

void SetMinMax(TMinMaxForm* form, float minimum, float maximum) {
    const auto [minText, maxText] = LimitTexts(minimum, maximum);
    form->LabeledEditMin->SetText(minText);
    form->LabeledEditMax->SetText(maxText);
    FitEdits(form);
}

float GetMin(const TMinMaxForm* form) {
    return TextToFloat(form->LabeledEditMin->Text());
}

float GetMax(const TMinMaxForm* form) {
    return TextToFloat(form->LabeledEditMax->Text());
}
