// The "Update" page: a conditional update of one column of the grid.

#include "mapinfo/TabGrid.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TRadioGroup.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/ConditionalUpdate.h"

// Lays out the Update page, mostly by moving the page's existing field and operator combos and
// adding edits, radio groups and an apply button. Button11Click reads two conditions, an AND/OR
// join, an operation and a value into ConditionalUpdateOptions. It passes them with the first data
// row and the table's column count to ApplyConditionalUpdate, which changes the string grid
// directly, then redraws the grid and reports how many cells changed.
void TCSVMainForm::BuildUpdatePage() {
    TTabSheet* page = TabSheetUdate;
    auto label = [&](const std::string& name, const std::string& caption, int left, int top) {
        Place<TLabel>(this, page, name, left, top, 120, 16)->SetCaption(caption);
    };
    constexpr int kEditWidth = 140;
    label("LabelUPDField", "Field to update:", 8, 12);
    // These combos are only given new bounds; they are not created here.
    ComboBoxUPDField->SetBounds(130, 8, kEditWidth, 22);
    label("LabelUPDWhere", "Where", 8, 48);
    ComboBoxUPDWhere1->SetBounds(130, 44, kEditWidth, 22);
    ComboBoxUPDOperator1->SetBounds(278, 44, 60, 22);
    EditUPDVal1 = Place<TEdit>(this, page, "EditUPDVal1", 346, 44, kEditWidth, 22);
    RadioGroupUPDAndOr = Place<TRadioGroup>(this, page, "RadioGroupUPDAndOr", 130, 72, 140, 40);
    RadioGroupUPDAndOr->Items()->SetCommaText("AND,OR");
    RadioGroupUPDAndOr->SetColumns(2);
    RadioGroupUPDAndOr->SetItemIndex(0);
    ComboBoxUPDWhere2->SetBounds(130, 118, kEditWidth, 22);
    ComboBoxUPDOperator2->SetBounds(278, 118, 60, 22);
    EditUPDVal2 = Place<TEdit>(this, page, "EditUPDVal2", 346, 118, kEditWidth, 22);
    RadioGroupUpdateOption =
        Place<TRadioGroup>(this, page, "RadioGroupUpdateOption", 8, 152, 330, 56);
    RadioGroupUpdateOption->SetCaption("Operation");
    // Each caption is quoted because the captions contain spaces.
    RadioGroupUpdateOption->Items()->SetCommaText("\"Set to\",\"Add to\",\"Multiply by\"");
    RadioGroupUpdateOption->SetColumns(3);
    RadioGroupUpdateOption->SetItemIndex(0);
    EditUPDValue = Place<TEdit>(this, page, "EditUPDValue", 346, 172, kEditWidth, 22);
    Button11 = Place<TButton>(this, page, "Button11", 8, 220, 120, 25);
    Button11->SetCaption("Apply Update");
    Button11->OnClick = [this](TObject* s) { Button11Click(s); };
}

void TCSVMainForm::Button11Click(TObject* Sender) {
    // With no table loaded, nothing is updated.
    if (!Table)
        return;
    ConditionalUpdateOptions options;
    options.fieldColumn = ComboBoxUPDField->ItemIndex();
    options.first = {ComboBoxUPDWhere1->ItemIndex(), ComboBoxUPDOperator1->ItemIndex(),
                     EditUPDVal1->Text()};
    options.second = {ComboBoxUPDWhere2->ItemIndex(), ComboBoxUPDOperator2->ItemIndex(),
                      EditUPDVal2->Text()};
    // Only the second radio item, OR, joins the conditions with OR; AND or no selection gives AND.
    options.useOr = RadioGroupUPDAndOr->ItemIndex() == 1;
    options.value = EditUPDValue->Text();
    const int operation = RadioGroupUpdateOption->ItemIndex();
    // Index 1 maps to Add and index 2 to Multiply; anything else, including no selection (-1),
    // maps to Set.
    options.operation = operation == 1   ? UpdateOperation::Add
                        : operation == 2 ? UpdateOperation::Multiply
                                         : UpdateOperation::Set;
    // The 1-based spin value becomes a 0-based row; for example, 2 gives row 1.
    options.firstRow = CSpinEditFirstData->Value() - 1;
    options.tableColumns = Table->columnCount;
    TBusyCursor cursor;
    // The update changes the grid, not the table, so the grid is invalidated to show the new
    // cells.
    const int changed = ApplyConditionalUpdate(*StringGrid->Grid(), options);
    StringGrid->Grid()->Invalidate();
    // When no cell changed, no message is shown.
    if (changed > 0)
        Ui().ShowMessage("Changed Total: " + std::to_string(changed) + " item(s)");
}
