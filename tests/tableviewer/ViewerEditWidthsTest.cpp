// Edits that show numbers of the data or numbers computed from typed parameters: each is
// wide enough for the longest text its format gives, so no leading digit scrolls out of
// sight ("0000000003E-08" for 3.00000000003E-08).

#include <QFontMetrics>
#include <QWidget>

#include "ViewerFixture.h"
#include "foundation/FileGrid.h"
#include "foundation/StatsFieldText.h"
#include "platform/forms/TGroupBox.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStringGridView.h"

namespace {

// `text` stands whole in `edit`: its advance in the edit's font is inside the edit less its
// frame and text margins.
void ExpectShowsWhole(const TControl& edit, const std::string& text) {
    // The check is strictly less than the width minus 8 pixels, so text whose advance fills the
    // edit exactly still fails.
    const QFontMetrics metrics(edit.Widget()->font());
    EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(text)), edit.Width() - 8)
        << edit.Name() << " \"" << text << "\"";
}

void ExpectInsideParent(const TControl& control) {
    // The right edge may touch the parent's client width but not pass it.
    EXPECT_LE(control.Left() + control.Width(), control.Parent()->ClientWidth()) << control.Name();
}

}  // namespace

TEST(ViewerDataEdits, RangeEditsShowTheLongestTextOfTheColumnsFormat) {
    // There are two value sets: small numbers that print in exponent form, and large ones near
    // 1e12 with decimals, both giving many-digit texts.
    const struct {
        const char* name;
        const char* values;
    } columns[] = {
        {"near 5e-9 in exponent form", "4.9E-09\r\n4.91234567891E-09\r\n3.00000000003E-08\r\n"},
        {"near 1e12 with a decimal", "1000148144050.9\r\n999999999999.5\r\n-1000000000001.25\r\n"},
    };
    for (const auto& column : columns) {
        SCOPED_TRACE(column.name);
        std::string text = "E,N,V\r\n";
        std::string values = column.values;
        // Each value becomes one row whose E and N are its row number, so the first set starts
        // "1,1,4.9E-09". The values end with "\r\n", so every find succeeds and at lands exactly
        // on size.
        for (std::size_t at = 0, row = 1; at < values.size(); ++row) {
            const std::size_t end = values.find("\r\n", at);
            text += std::to_string(row) + "," + std::to_string(row) + "," +
                    values.substr(at, end - at) + "\r\n";
            at = end + 2;
        }
        auto viewer = MakeViewer<TCSVMainForm>();
        viewer->SetBounds(0, 0, 1380, 860);
        viewer->Show();
        viewer->LoadFile(WriteTestFile("values.csv", text), false);
        // This is the widest text the column's format can give, taken from the stats of V (column
        // 2); the edits must fit it, not only what they show now.
        const std::string widest = WidestValueText(*viewer->Table->ColumnStats(2));
        ASSERT_FALSE(widest.empty());

        viewer->PageControl1->SetActivePage(viewer->TabSheetXYPlot);
        viewer->ComboBoxX->SetItemIndex(0);
        viewer->ComboBoxY->SetItemIndex(1);
        viewer->ComboBoxColourBy->SetItemIndex(2);
        // This colours by V. The change handler is called directly so the right panel with the
        // colour range edits is laid out before it is checked.
        viewer->ComboBoxColourByChange(viewer->ComboBoxColourBy);
        ASSERT_TRUE(viewer->PanelXYPlotRight->Visible());
        for (TEdit* edit : {viewer->EditColMinVal, viewer->EditColMaxVal}) {
            // Requiring at least 12 characters makes the width check run on a long number rather
            // than on an empty or short edit.
            ASSERT_GE(edit->Text().size(), 12u);
            ExpectShowsWhole(*edit, edit->Text());
            ExpectShowsWhole(*edit, widest);
            ExpectInsideParent(*edit);
        }
        // The colour legend's values whole in its first column, the legend inside its panel.
        TStringGridView& legendView = *viewer->StringGridXYPlotLegend;
        const TStringGrid& legend = *legendView.Grid();
        ASSERT_GT(legend.RowCount(), 1);
        const QFontMetrics metrics(legendView.Widget()->font());
        // Row 0 is the legend's header, and each value row must fit column 0 less 4 pixels.
        for (int r = 1; r < legend.RowCount(); ++r)
            EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(legend.Cell(0, r))),
                      legend.ColWidths(0) - 4)
                << legend.Cell(0, r);
        // Both legend columns together fit within the view's width.
        EXPECT_LE(legend.ColWidths(0) + legend.ColWidths(1), legendView.Width());
        ExpectInsideParent(legendView);

        viewer->PageControl1->SetActivePage(viewer->TabSheetRanges);
        viewer->ComboBoxRangeField->SetItemIndex(2);
        // After V is chosen as the range field, the range edits are expected to hold long numbers
        // too.
        viewer->Button17Click(nullptr);
        for (TLabeledEdit* edit : {viewer->LERangeMin, viewer->LERangeMax}) {
            ASSERT_GE(edit->Text().size(), 12u);
            ExpectShowsWhole(*edit, edit->Text());
            ExpectShowsWhole(*edit, widest);
        }
        // The bar's later controls moved along, none over another.
        const TControl* row[] = {viewer->LERangeMin, viewer->LERangeMax, viewer->LERangeInc,
                                 viewer->Button18,   viewer->Button19,   viewer->Button20};
        // The comparison is strictly greater, so each control must start past the previous one's
        // right edge and touching counts as overlap.
        for (std::size_t i = 1; i < std::size(row); ++i)
            EXPECT_GT(row[i]->Left(), row[i - 1]->Left() + row[i - 1]->Width()) << row[i]->Name();
    }
}

// The corrections print every digit of the float the parameters give, however large.
TEST(ViewerDataEdits, FormulaEditsShowTheirComputedNumbers) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->PageControl1->SetActivePage(viewer->TabSheeteU3O8);
    viewer->PageControl1Change(viewer->PageControl1);
    // Sizes of 1e30 make the corrections print as floats of 30 or more characters.
    viewer->EditRodSize->SetText("1e30");
    viewer->EditHoleSize->SetText("1e30");
    ASSERT_GE(viewer->EditRodCorrF->Text().size(), 30u);
    for (TEdit* edit : {viewer->EditHSCorrF, viewer->EditRodCorrF}) {
        ExpectShowsWhole(*edit, edit->Text());
        ExpectInsideParent(*edit);
    }
    viewer->EditGammaCPS->SetText("-3e30");
    viewer->ButtonQuickCalcClick(nullptr);
    ExpectShowsWhole(*viewer->EditGammaGrade, viewer->EditGammaGrade->Text());
    ExpectInsideParent(*viewer->EditGammaGrade);
    const TControl* quick = viewer->EditGammaGrade->Parent();
    // The quick-calc edit's container must start to the right of the group box's right edge, so
    // the wider edits do not overlap the box.
    EXPECT_GT(quick->Left(), viewer->GroupBoxeU3O8->Left() + viewer->GroupBoxeU3O8->Width());
}
