// The table grid: painting, and the commands of its context menu and the Tools menu.

#include <algorithm>

#include "ViewerFixture.h"
#include "foundation/ColourHelpers.h"
#include "foundation/FileGrid.h"

namespace {

// Builds a fresh recording viewer, shows it, loads a file written into the test folder and
// switches to the data page, so each grid test starts from one loaded table and owns its viewer
// until the test ends.
std::unique_ptr<RecordingViewer> ViewerOf(const std::string& name, const std::string& text) {
    auto viewer = MakeViewer();
    viewer->Show();
    viewer->LoadFile(WriteTestFile(name, text), false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    return viewer;
}

// The context menu asked for over cell (col, row) of the table grid.
void PopupAt(TCSVMainForm& viewer, int col, int row) {
    TStringGrid& grid = GridOf(viewer);
    // Scrolls back to the first data row so that the low rows the tests use are on screen; a cell
    // scrolled out of view has a zero-width rectangle, which the assertion below reports.
    grid.SetTopRow(grid.FixedRows());
    const TRect cell = grid.CellRect(col, row);
    ASSERT_GT(cell.Width(), 0) << "cell " << col << "," << row << " not on screen";
    bool handled = false;
    // The point sits 2 pixels inside the cell. The same point is stored as the grid's mouse point
    // afterwards, so later menu commands and double-clicks act on this cell. The handled flag is
    // not checked.
    viewer.StringGridContextPopup(&grid, {cell.Left + 2, cell.Top + 2}, handled);
    viewer.GridMousePoint = {cell.Left + 2, cell.Top + 2};
}

// Scans every pixel and stops at the first one that matches; an empty image gives false.
bool HasColour(const QImage& image, TColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (PixelAt(image, x, y) == colour)
                return true;
        }
    }
    return false;
}

// The tests read pixels near the cell's right edge: (98, 22) for the label row's role colour and
// the value bar, and (98, 10) for the background.
constexpr int kCellWidth = 100;
constexpr int kCellHeight = 24;
const DrawHandler kDraw = &TCSVMainForm::StringGridDrawCell;

}  // namespace

// Column 0 is picked as X and then as colour-by, and its label cell shows the colour-by colour.
// Column 1 shows the Y colour, and column 2, which has no role, shows silver set to luminance 190.
TEST(ViewerGrid, LabelRowTakesTheLastRoleOfItsColumn) {
    auto viewer = ViewerOf("t.csv", "p,q,r\r\n1,2,3\r\n");
    TStringGrid& grid = GridOf(*viewer);
    viewer->ComboBoxX->SetItemIndex(0);
    viewer->ComboBoxColourBy->SetItemIndex(0);
    viewer->ComboBoxY->SetItemIndex(1);
    EXPECT_EQ(PixelAt(DrawnCell(*viewer, kDraw, grid, 0, 0, kCellWidth, kCellHeight), 98, 22),
              viewer->ColourColourBy);
    EXPECT_EQ(PixelAt(DrawnCell(*viewer, kDraw, grid, 1, 0, kCellWidth, kCellHeight), 98, 22),
              viewer->ColourY);
    EXPECT_EQ(PixelAt(DrawnCell(*viewer, kDraw, grid, 2, 0, kCellWidth, kCellHeight), 98, 22),
              ColourWithLuminance(clSilver, 190));
}

// With no colour-by column the rows alternate white, 0xE5E5E5 and white, and a selected cell is
// 0xC56A31.
TEST(ViewerGrid, RowsAreBandedOrColouredByTheColourColumn) {
    auto viewer = ViewerOf("t.csv", "v,w\r\n1,a\r\n5,b\r\n9,c\r\n");
    TStringGrid& grid = GridOf(*viewer);
    auto background = [&](int col, int row) {
        return PixelAt(DrawnCell(*viewer, kDraw, grid, col, row, kCellWidth, kCellHeight), 98, 10);
    };
    EXPECT_EQ(background(1, 1), clWhite);
    EXPECT_EQ(background(1, 2), 0xE5E5E5u);
    EXPECT_EQ(background(1, 3), clWhite);
    EXPECT_EQ(
        PixelAt(DrawnCell(*viewer, kDraw, grid, 1, 2, kCellWidth, kCellHeight, gdSelected), 98, 10),
        0xC56A31u);

    // Once column v colours the rows, both cells of a row share one colour. That colour is never
    // the band grey, already has luminance 200 (adjusting it to 200 leaves it unchanged), and
    // differs between the values 1 and 9.
    viewer->ComboBoxColourBy->SetItemIndex(0);
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        const TColor colour = background(0, row);
        EXPECT_EQ(background(1, row), colour);  // every cell of the row
        EXPECT_NE(colour, 0xE5E5E5u);
        EXPECT_EQ(ColourWithLuminance(colour, 200), colour);
    }
    EXPECT_NE(background(0, 1), background(0, 3));
}

// Bars are read on pixel row 22. Column v has the range 10..30, so 10 draws no bar and 30 fills
// the cell. For 20, (20-10)/(30-10) = 0.5 of 100 is 50 pixels, so x = 49 is bar and x = 51 is not.
// The -99999 row draws nothing and is not the minimum, and the all-4 column has no range and draws
// no bar.
TEST(ViewerGrid, ValueBarsStayInsideTheirCell) {
    auto viewer = ViewerOf("t.csv", "v,flat\r\n10,4\r\n30,4\r\n20,4\r\n-99999,4\r\n");
    TStringGrid& grid = GridOf(*viewer);
    viewer->Table->CalculateStats(-1);
    constexpr TColor kBar = 0xDDBCA3;
    auto bar = [&](int col, int row, int x) {
        return PixelAt(DrawnCell(*viewer, kDraw, grid, col, row, kCellWidth, kCellHeight), x, 22) ==
               kBar;
    };
    EXPECT_FALSE(bar(0, 1, 0));              // the minimum: no width
    EXPECT_TRUE(bar(0, 2, kCellWidth - 1));  // the maximum: the whole cell
    EXPECT_TRUE(bar(0, 3, kCellWidth / 2 - 1));
    EXPECT_FALSE(bar(0, 3, kCellWidth / 2 + 1));
    EXPECT_FALSE(bar(0, 4, 0));  // the null
    EXPECT_FALSE(bar(1, 2, 0));  // a flat column
    // A value beyond the column's range (edited after the statistics) ends at the cell's edge.
    grid.SetCell(0, 2, "1000");
    const QImage wide = DrawnCell(*viewer, kDraw, grid, 0, 2, kCellWidth + 20, kCellHeight);
    QImage inCell(kCellWidth + 20, kCellHeight, QImage::Format_RGB32);
    inCell.fill(Qt::black);
    {
        TCanvas canvas(&inCell);
        grid.SetPaintCanvas(&canvas);
        viewer->StringGridDrawCell(&grid, 0, 2, {0, 0, kCellWidth, kCellHeight}, 0);
        grid.SetPaintCanvas(nullptr);
    }
    EXPECT_EQ(PixelAt(inCell, kCellWidth + 5, 22), clBlack);
    EXPECT_EQ(PixelAt(wide, kCellWidth + 10, 22), kBar);
}

// Each linked row must show its own colour somewhere in a 200-wide cell: a file present as named,
// a name matched through an existing .tab file, and the two "elsewhere" paths. The row for a file
// that does not exist shows none of the four colours.
TEST(ViewerGrid, LinkCellsAreColouredByWhatExists) {
    WriteTestFile("here.txt", "x");
    WriteTestFile("layer.tab", "x");
    WriteTestFile("sub/keep.txt", "x");
    auto viewer = ViewerOf("links.csv",
                           "link\r\nhere.txt\r\nlayer\r\nelsewhere/here.txt\r\n"
                           "elsewhere/layer\r\nnothing.txt\r\n");
    TStringGrid& grid = GridOf(*viewer);
    // Loading picked the "link" column as the link column without being told.
    ASSERT_EQ(viewer->ComboBoxLinkCol->ItemIndex(), 0);
    struct Case {
        int row;
        TColor colour;
    };
    for (const Case& c :
         {Case{1, 0xFF0000}, Case{2, 0x0000FF}, Case{3, 0x00FF00}, Case{4, 0xFF00FF}}) {
        SCOPED_TRACE(c.row);
        EXPECT_TRUE(
            HasColour(DrawnCell(*viewer, kDraw, grid, 0, c.row, 200, kCellHeight), c.colour));
    }
    const QImage missing = DrawnCell(*viewer, kDraw, grid, 0, 5, 200, kCellHeight);
    for (TColor colour : {0xFF0000u, 0x0000FFu, 0x00FF00u, 0xFF00FFu})
        EXPECT_FALSE(HasColour(missing, colour));
}

// The first data row is set to 2 and the selection is columns 0-1 of row 1. The copied cell " a "
// comes out as "a". The separator is chosen by clicking its menu item and header exclusion by
// checking its item. The "all" case still starts with the header row although exclusion is on.
TEST(ViewerGrid, CopyVariants) {
    auto viewer = ViewerOf("t.csv", "h1,h2,h3\r\n a ,b,c\r\n1,2,3\r\n");
    TStringGrid& grid = GridOf(*viewer);
    viewer->CSpinEditFirstData->SetValue(2);
    struct Case {
        const char* name;
        TMenuItem* item;
        bool comma;
        bool excludeHeaders;
        const char* text;
    };
    const Case cases[] = {
        {"two cells with comma", viewer->CopySelection1, true, false, "a,b"},
        {"columns with headers", viewer->CopyColumns1, false, false, "h1\th2\r\na\tb\r\n1\t2"},
        {"columns without headers", viewer->CopyColumns1, true, true, "a,b\r\n1,2"},
        {"rows", viewer->CopyRows1, true, false, "a,b,c"},
        {"all", viewer->CopyAll1, true, true, "h1,h2,h3\r\na,b,c\r\n1,2,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (c.comma ? viewer->CommaSeparatoronCopy1 : viewer->TabSeparatoronCopy1)->Click();
        viewer->ExcludeHeadersonCopy1->SetChecked(c.excludeHeaders);
        // The rectangle is left, top, right, bottom.
        grid.SetSelection({0, 1, 1, 1});
        c.item->Click();
        EXPECT_EQ(TestUi().ClipboardText(), c.text);
    }
    // The copied block is selected (the label row is fixed and cannot be).
    EXPECT_EQ(grid.Selection(), (TGridRect{0, 1, 2, 2}));
}

// The popup over column 0 picks the column to sort. Numeric order gives 2 10 33, while text order
// puts "10" before "2" because '1' < '2'. The label row never moves.
TEST(ViewerGrid, SortsNumericallyOrAsText) {
    auto viewer = ViewerOf("t.csv", "n\r\n10\r\n2\r\n33\r\n");
    TStringGrid& grid = GridOf(*viewer);
    auto column = [&] { return grid.Cell(0, 1) + " " + grid.Cell(0, 2) + " " + grid.Cell(0, 3); };
    PopupAt(*viewer, 0, 1);
    viewer->SortAscending1->Click();
    EXPECT_EQ(column(), "2 10 33");
    viewer->SortDescending1->Click();
    EXPECT_EQ(column(), "33 10 2");
    viewer->SortAZ1->Click();
    EXPECT_EQ(column(), "10 2 33");
    viewer->SortZA1->Click();
    EXPECT_EQ(column(), "33 2 10");
    EXPECT_EQ(grid.Cell(0, 0), "n");
}

// Readings with units keep their sign and exponent through the menu; a null stays a null.
TEST(ViewerGrid, StripToNumericKeepsTheSign) {
    // Both columns and both data rows are selected. The quoted cells keep their minus sign and
    // exponent once the units are removed, "3.0m" loses its trailing letter, and the -99999 null
    // is kept as it is.
    auto viewer = ViewerOf("sp.csv", "sp,cond\r\n\"-12.5 mV\",\"-1.2e-5 S/m\"\r\n-99999,3.0m\r\n");
    TStringGrid& grid = GridOf(*viewer);
    grid.SetSelection({0, 1, 1, 2});
    viewer->StriptoNumerictrim1->Click();
    EXPECT_EQ(grid.Cell(0, 1), "-12.5");
    EXPECT_EQ(grid.Cell(1, 1), "-1.2e-5");
    EXPECT_EQ(grid.Cell(0, 2), "-99999");
    EXPECT_EQ(grid.Cell(1, 2), "3.0");
}

TEST(ViewerGrid, FilterKeepsEqualOrUnequalRows) {
    // The selected cell holds "A". Equal filtering keeps the rows for 1 and 3 and drops the "a"
    // row, so matching is case-sensitive; inverted filtering keeps 2 and 4. The label row stays
    // either way.
    const std::string text = "k,v\r\nA,1\r\nB,2\r\nA,3\r\na,4\r\n";
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "equal");
        // A new viewer for each pass, so the second filter does not run on rows the first one
        // removed.
        auto viewer = ViewerOf("t.csv", text);
        TStringGrid& grid = GridOf(*viewer);
        grid.SetSelection({0, 1, 0, 1});
        (inverted ? viewer->FilterbySelectionInverted1 : viewer->FilterbySelection1)->Click();
        std::string kept;
        for (int r = 0; r < grid.RowCount(); ++r)
            kept += grid.Cell(1, r) + " ";
        EXPECT_EQ(kept, inverted ? "v 2 4 " : "v 1 3 ");
        // Filtering changes only the grid: the table still has its label row and all 4 data rows.
        EXPECT_EQ(viewer->Table->rowCount, 5);  // the table is not filtered
    }
}

TEST(ViewerGrid, DuplicatesNeedAColumn) {
    auto viewer = ViewerOf("t.csv", "k,v\r\nA,1\r\nA,1\r\nB,2\r\n");
    // A popup point far off the grid selects no column, so the first removal only shows the
    // expected error.
    viewer->PopupPoint = {-5000, -5000};
    TestUi().Expect(UiKind::Message, "Error selecting duplicates column!");
    viewer->RemoveSequentialDuplicates1->Click();
    PopupAt(*viewer, 0, 1);
    // With column 0 chosen, the adjacent A,A rows collapse to one, leaving the label, A and B.
    viewer->RemoveSequentialDuplicates1->Click();
    EXPECT_EQ(GridOf(*viewer).RowCount(), 3);
}

TEST(ViewerGrid, SavedCsvReadsBackCellForCell) {
    auto viewer = ViewerOf("t.csv", "a,b\r\n1,2\r\n");
    TStringGrid& grid = GridOf(*viewer);
    grid.SetCell(0, 1, "say \"hi\", then go");
    grid.SetCell(1, 1, "two words");
    const std::string out = TestFolder() + "out.csv";
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(out));
    viewer->SaveToFile1->Click();
    // Read back with strict comma parsing, so the quoting of the embedded quotes, comma and space
    // must survive the save.
    FileGrid table;
    table.strictComma = true;
    table.LoadFile(out);
    ASSERT_EQ(table.rowCount, 2);
    EXPECT_EQ(table.GetCell(0, 1), "say \"hi\", then go");
    EXPECT_EQ(table.GetCell(1, 1), "two words");
}

TEST(ViewerGrid, SavingOverTheTableFileKeepsABackup) {
    auto viewer = ViewerOf("t.csv", "a,b\r\n1,2\r\n");
    const std::string path = viewer->Table->filePath;
    GridOf(*viewer).SetCell(0, 1, "9");
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(path));
    viewer->SaveToFile1->Click();
    // The .bak holds the file as loaded, and the file itself holds the edited cell.
    EXPECT_EQ(ReadTestFile(path + ".bak"), "a,b\r\n1,2\r\n");
    EXPECT_EQ(ReadTestFile(path), "a,b\r\n9,2\r\n");
}

TEST(ViewerGrid, ToolsOpenTheTableFile) {
    auto viewer = ViewerOf("t.csv", "a\r\n1\r\n");
    const std::string path = viewer->Table->filePath;
    // Each tool is allowed rather than expected. Reveal and Terminal are checked only for being
    // called once, while OpenDocument and Editor must receive the table's path.
    TestUi()
        .Allow(UiKind::Reveal)
        .Allow(UiKind::OpenDocument)
        .Allow(UiKind::Terminal)
        .Allow(UiKind::Editor);
    for (TMenuItem* item : {viewer->ExplorerWindow1, viewer->OpenFilewithAssociatedApplication1,
                            viewer->CommandPrompt1, viewer->TextEditor1})
        item->Click();
    EXPECT_EQ(viewer->TextEditor1->Caption(), "Text Editor");
    EXPECT_EQ(TestUi().Texts(UiKind::Reveal).size(), 1u);
    EXPECT_EQ(TestUi().Texts(UiKind::OpenDocument), std::vector<std::string>{path});
    EXPECT_EQ(TestUi().Texts(UiKind::Terminal).size(), 1u);
    EXPECT_EQ(TestUi().Texts(UiKind::Editor), std::vector<std::string>{path});
}

TEST(ViewerGrid, CommandCellRunsOnlyAfterConfirmation) {
    auto viewer = MakeViewer();
    viewer->Show();
    viewer->MenuLoadusingTabDelimitedValues->Click();
    viewer->LoadFile(WriteTestFile("t.txt", "cmd\tv\r\n/bin/echo \"a b\" c\t1\r\n"), false);
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    // The tab-delimited load detected "cmd" as the command column.
    ASSERT_EQ(viewer->CommandColumn, 0);
    PopupAt(*viewer, 0, 1);
    // Answering No starts nothing.
    TestUi().Expect(UiKind::MessageBox, "Run this command?\n\n/bin/echo \"a b\" c",
                    UiAnswer::Button(MsgResult::No));
    viewer->StringGridDblClick(&GridOf(*viewer));
    EXPECT_TRUE(TestUi().Texts(UiKind::StartProgram).empty());
    // After Yes, the program starts and its arguments are split on spaces but keep the quoted "a
    // b" together.
    TestUi().Expect(UiKind::MessageBox, "Run Command", UiAnswer::Button(MsgResult::Yes));
    TestUi().Expect(UiKind::StartProgram, "/bin/echo");
    viewer->StringGridDblClick(&GridOf(*viewer));
    const UiInteraction& run = TestUi().Log().back();
    EXPECT_EQ(run.kind, UiKind::StartProgram);
    ASSERT_GE(run.args.size(), 2u);
    EXPECT_EQ(run.args[0], "a b");
    EXPECT_EQ(run.args[1], "c");

    // A program that cannot start says so, as Exec Program does.
    UiAnswer refused;
    // An answer that does not accept makes the start fail, which must show the "Unable to run"
    // message.
    refused.accept = false;
    TestUi()
        .Expect(UiKind::MessageBox, "Run Command", UiAnswer::Button(MsgResult::Yes))
        .Expect(UiKind::StartProgram, "/bin/echo", refused)
        .Expect(UiKind::Message, "Unable to run '/bin/echo \"a b\" c'");
    viewer->StringGridDblClick(&GridOf(*viewer));

    // The next table has no command column: its first column holds data, never run (the
    // scripted responder fails on any question).
    viewer->LoadFile(WriteTestFile("n.txt", "north\tv\r\n9794297.70\t1\r\n"), false);
    EXPECT_EQ(viewer->CommandColumn, -1);
    PopupAt(*viewer, 0, 1);
    // No interaction is logged, so double-clicking a cell of a table without a command column asks
    // nothing and runs nothing.
    const std::size_t interactions = TestUi().Log().size();
    viewer->StringGridDblClick(&GridOf(*viewer));
    EXPECT_EQ(TestUi().Log().size(), interactions);
}
