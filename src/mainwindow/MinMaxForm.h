#pragma once

#include <cstdint>

#include "platform/forms/TForm.h"

class TButton;
class TLabeledEdit;

// "Set Ranges": the two ends of the histogram's display range, typed by the user. The edits
// start with the chart's range (SetMinMax); OK hands back what was typed, in that order and
// unchecked (GetMin, GetMax), so the caller decides what an empty or reversed range means.
class TMinMaxForm : public TForm {
  public:
    static constexpr int kClientWidth = 280;
    static constexpr int kClientHeight = 90;

    explicit TMinMaxForm(TComponent* owner);

    TLabeledEdit* LabeledEditMin;
    TLabeledEdit* LabeledEditMax;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    // Enter in either edit accepts the dialog; other keys type as usual.
    void LabeledEditMinKeyPress(TObject* Sender, char16_t& Key);
};

// Both ends written as FloatToTextFmt(v, 6, 3): 1.5 shows as " 1.500".
void SetMinMax(TMinMaxForm* form, float minimum, float maximum);
// The edits' texts as numbers; a text that is no number counts as 0.
float GetMin(const TMinMaxForm* form);
float GetMax(const TMinMaxForm* form);
