// The Update and Ranges pages driven through their buttons.

#include "ViewerFixture.h"
#include "foundation/Conversions.h"
#include "foundation/StringGridHelpers.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TRadioGroup.h"

namespace {

// The viewer is shown before loading, and the file is written to the test folder under the given
// name.
std::unique_ptr<RecordingViewer> ViewerOf(const std::string& name, const std::string& text) {
    auto viewer = MakeViewer();
    viewer->Show();
    viewer->LoadFile(WriteTestFile(name, text), false);
    return viewer;
}

// The depths are 5, 12, 1 and 10, in the row order A, B, C, D.
const char* kHoles = "hole,depth\r\nA,5\r\nB,12\r\nC,1\r\nD,10\r\n";

}  // namespace

TEST(ViewerUpdate, ApplyUpdateReportsTheChangedCount) {
    auto viewer = ViewerOf("holes.csv", kHoles);
    viewer->ComboBoxUPDField->SetItemIndex(1);
    viewer->ComboBoxUPDWhere1->SetItemIndex(1);
    // The condition is depth >= 10, which matches B (12) and D (10). The chosen update option adds
    // 0.5 to each, giving 12.5 and 10.5, and two rows are reported.
    viewer->ComboBoxUPDOperator1->SetItemIndex(3);  // >=
    viewer->EditUPDVal1->SetText("10");
    viewer->RadioGroupUpdateOption->SetItemIndex(1);
    viewer->EditUPDValue->SetText("0.5");
    TestUi().Expect(UiKind::Message, "Changed Total: 2 item(s)");
    viewer->Button11Click(viewer->Button11);
    EXPECT_EQ(ColumnOf(GridOf(*viewer), 1), "depth|5|12.5|1|10.5");
    // Nothing matching: no message.
    viewer->EditUPDVal1->SetText("100");
    viewer->Button11Click(viewer->Button11);
}

TEST(ViewerRanges, MessagesComeInOrderAndStopTheTool) {
    auto viewer = MakeViewer();
    viewer->Show();
    // With no table loaded, the tool stops at "Error!" before looking at any field.
    TestUi().Expect(UiKind::Message, "Error!");
    viewer->Button18Click(viewer->Button18);
    viewer->LoadFile(WriteTestFile("holes.csv", kHoles), false);
    viewer->ComboBoxRangeField->SetItemIndex(-1);
    TestUi().Expect(UiKind::Message, "Field choice Error!");
    viewer->Button18Click(viewer->Button18);
    viewer->ComboBoxRangeField->SetItemIndex(1);
    // Each row gives Min, Max, Inc and the one message expected. The checks run in this order:
    // Min, Max, Inc, then Min against Max.
    const char* steps[][4] = {{"", "", "", "Min Error!"},
                              {"0", "", "", "Max Error!"},
                              {"0", "10", "0.5", "Inc Error!"},
                              {"10", "0", "5", "Min > Max Error!"}};
    for (const auto& step : steps) {
        viewer->LERangeMin->SetText(step[0]);
        viewer->LERangeMax->SetText(step[1]);
        viewer->LERangeInc->SetText(step[2]);
        TestUi().Expect(UiKind::Message, step[3]);
        viewer->Button18Click(viewer->Button18);
        // A header without "RangeIDX" shows that no results were written after the error.
        EXPECT_EQ(RowText(*viewer->StringGridRanges->Grid(), 0).find("RangeIDX"), std::string::npos)
            << step[3];
    }
}

TEST(ViewerRanges, ClassesFollowTheGridRowsAfterASort) {
    auto viewer = ViewerOf("holes.csv", kHoles);
    viewer->ComboBoxRangeField->SetItemIndex(1);
    // Button17 fills Min and Max from the column's data, 1 and 12. Only Min and Inc are then
    // changed.
    viewer->Button17Click(viewer->Button17);
    EXPECT_EQ(Trim(viewer->LERangeMin->Text()), "1");
    EXPECT_EQ(Trim(viewer->LERangeMax->Text()), "12");
    viewer->LERangeMin->SetText("0");
    viewer->LERangeInc->SetText("5");
    // The grid is sorted by depth before the run, and the classes follow the sorted rows C, A, D,
    // B.
    SortGrid(viewer->StringGrid->Grid(), 1, false, true);
    viewer->Button18Click(viewer->Button18);
    TStringGrid& ranges = *viewer->StringGridRanges->Grid();
    EXPECT_EQ(RowText(ranges, 0), "hole|depth|Row|depth|Val|Min|Max|RangeIDX");
    // Classes are [Min, Min+Inc] with their midpoint as RangeIDX. Depth 5 falls in 0 to 5 (the
    // upper edge is included), 10 falls in 5 to 10, and 12 falls in 10 to 15 with midpoint 12.5.
    EXPECT_EQ(RowText(ranges, 1), "C|1|1|1|1|0|5|2.5");
    EXPECT_EQ(RowText(ranges, 2), "A|5|2|5|5|0|5|2.5");
    EXPECT_EQ(RowText(ranges, 3), "D|10|3|10|10|5|10|7.5");
    EXPECT_EQ(RowText(ranges, 4), "B|12|4|12|12|10|15|12.5");

    viewer->CommaSeparatoronCopy1->SetChecked(true);
    viewer->Button19Click(viewer->Button19);
    const std::string copied = TestUi().ClipboardText();
    EXPECT_EQ(copied.rfind("hole,depth,Row,depth,Val,Min,Max,RangeIDX\r\nC,1,1,1,1,0,5,2.5\r\n", 0),
              0u);
    // The copied text has no line break after the last row.
    EXPECT_EQ(copied.substr(copied.rfind("\r\n") + 2), "B,12,4,12,12,10,15,12.5");
}

namespace {

// The viewer of `text` with the range classes of its column 1 from `min` to `max` by
// `step`, and the new window the results open in (both owned by `owner`).
struct RangesWindows {
    TCSVMainForm* viewer = nullptr;
    TCSVMainForm* results = nullptr;
};
// Button18 computes the classes and Button20 opens the results window. The results window is taken
// as the owner's second component, and only when the owner holds exactly two.
RangesWindows OpenRangesInNewWindow(TComponent& owner, const std::string& text, const char* min,
                                    const char* max, const char* step) {
    RangesWindows w;
    w.viewer = MakeForm<TCSVMainForm>(&owner, false);
    w.viewer->Show();
    w.viewer->LoadFile(WriteTestFile("ranges.csv", text), false);
    w.viewer->ComboBoxRangeField->SetItemIndex(1);
    w.viewer->LERangeMin->SetText(min);
    w.viewer->LERangeMax->SetText(max);
    w.viewer->LERangeInc->SetText(step);
    w.viewer->Button18Click(w.viewer->Button18);
    w.viewer->Button20Click(w.viewer->Button20);
    if (owner.ComponentCount() == 2)
        w.results = dynamic_cast<TCSVMainForm*>(owner.Components(1));
    return w;
}

}  // namespace

TEST(ViewerRanges, NewWindowHoldsTheResultsSortedByClass) {
    TComponent owner(nullptr);
    const RangesWindows w = OpenRangesInNewWindow(owner, kHoles, "0", "12", "5");
    ASSERT_NE(w.results, nullptr);
    ASSERT_NE(w.results->Table, nullptr);
    EXPECT_NE(w.results->Table.get(), w.viewer->Table.get());
    EXPECT_EQ(w.results->Table->columnCount, 8);
    // The rows are ordered by RangeIDX: A and C share 2.5, then come D and B.
    EXPECT_EQ(ColumnOf(GridOf(*w.results), 7), "RangeIDX|2.5|2.5|7.5|12.5");
    EXPECT_EQ(ColumnOf(GridOf(*w.results), 0), "hole|A|C|D|B");
    EXPECT_EQ(w.results->ComboBoxRangeField->Items()->Count(), 8);
    // Its caption ended in " - " and nothing. It names what it holds, yet holds no file that
    // Reload would read over the results.
    EXPECT_EQ(w.results->Caption(), "Colvane: v2.0.0.0 - RANGES - " + w.viewer->CurrentFile);
    EXPECT_NE(w.viewer->CurrentFile.find("ranges.csv"), std::string::npos);
    // The window names its source in the caption, yet its CurrentFile stays empty.
    EXPECT_EQ(w.results->CurrentFile, "");
}

// The results come from a grid of another font: the new window's columns are fitted to its
// own, so that a value near 1e12 shows whole.
TEST(ViewerRanges, NewWindowFitsItsColumnsToTheResults) {
    TComponent owner(nullptr);
    const RangesWindows w =
        OpenRangesInNewWindow(owner, "id,big\r\nA,1000000000000.25\r\nB,999999995000.50\r\n",
                              "999999990000", "1000000000001", "5000");
    ASSERT_NE(w.results, nullptr);
    TStringGrid& grid = GridOf(*w.results);
    TCanvas& canvas = *grid.Canvas();
    canvas.Font = grid.Font();
    // Each cell, measured in the results grid's own font, must be narrower than its column.
    for (int c = 0; c < grid.ColCount(); ++c) {
        for (int r = 0; r < grid.RowCount(); ++r)
            EXPECT_LT(canvas.TextWidth(grid.Cell(c, r)), grid.ColWidths(c)) << grid.Cell(c, r);
    }
}
