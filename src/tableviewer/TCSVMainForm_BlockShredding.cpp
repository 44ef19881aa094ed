// The "Block Shredding" page: files of keyed header blocks turned into one table.

#include "mapinfo/TabGrid.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TBitBtn.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/BlockShredding.h"
#include "tableviewer/tools/ToolFiles.h"

// Lays out the page in two halves. On the left is a fixed-width settings panel: four labelled
// edits, the block map grid below them, and the two buttons under the grid. On the right is a page
// control that fills the remaining width, with one memo per tab. Click handlers are attached last,
// once every control they touch has been created.
void TCSVMainForm::BuildBlockShreddingPage() {
    TTabSheet* page = TabSheetBlockShredding;
    auto* settings = Place<TPanel>(this, page, "PanelBlockSettings", 0, 0, 420, 400);
    settings->SetAlign(alLeft);
    settings->SetBevelOuter(bvNone);
    int top = 20;
    constexpr int kEditStep = 44;
    // The lambda captures top by reference and moves it down after each edit. The four edits
    // therefore land at tops 20, 64, 108 and 152, and the map grid then starts at 196.
    auto edit = [&](const std::string& name, const std::string& caption, const std::string& text) {
        auto* e = Place<TLabeledEdit>(this, settings, name, 8, top, 160, 22);
        e->EditLabel()->SetCaption(caption);
        e->SetText(text);
        top += kEditStep;
        return e;
    };
    EditBlockStarter = edit("EditBlockStarter", "Block Starter string", "$Rx");
    EditBlockHeaderChar = edit("EditBlockHeaderChar", "Block header begin character", "$");
    EditBlockEndChar = edit("EditBlockEndChar", "Data block end character (default space)", " ");
    EditStripChars = edit("EditStripChars", "Strip characters from end of field", " m");
    // StringGridBlockMap is not created here; it is only reparented into the panel and placed
    // under the edits.
    StringGridBlockMap->SetParent(settings);
    StringGridBlockMap->SetBounds(8, top, 404, 150);
    // The buttons sit 8 pixels below the 150-high grid, hence top + 158.
    BitBtn1 = Place<TBitBtn>(this, settings, "BitBtn1", 8, top + 158, 100, 28);
    BitBtn1->SetCaption("Execute");
    Button1 = Place<TButton>(this, settings, "Button1", 116, top + 158, 100, 28);
    Button1->SetCaption("Save Output");

    auto* memos = Place<TPageControl>(this, page, "PageControlBlockMemos", 420, 0, 600, 400);
    memos->SetAlign(alClient);
    // Each memo gets its own tab sheet, named after the memo with "Sheet" appended. Word wrap is
    // off and both scroll bars are on, so each long line of output stays on one memo line.
    auto memoSheet = [&](const std::string& name, const std::string& caption) {
        auto* sheet = new TTabSheet(this);
        sheet->SetName(name + "Sheet");
        sheet->SetCaption(caption);
        sheet->SetPageControl(memos);
        auto* memo = Place<TMemo>(this, sheet, name, 0, 0, 600, 400);
        memo->SetAlign(alClient);
        memo->SetScrollBars(ssBoth);
        memo->SetWordWrap(false);
        return memo;
    };
    MemoBlock = memoSheet("MemoBlock", "Block Data");
    MemoComments = memoSheet("MemoComments", "Comments");
    MemoDefinition = memoSheet("MemoDefinition", "Definition");
    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
}

// Does nothing when no table is loaded or the grid is not showing the table. The block memo stays
// hidden from clearing until it is refilled, and it is shown again only after both memos are
// filled.
void TCSVMainForm::BitBtn1Click(TObject* Sender) {
    if (!Table || !TableShowsGrid())
        return;
    MemoBlock->SetVisible(false);
    MemoBlock->Clear();
    MemoComments->Clear();
    BlockShredOptions options;
    options.starter = EditBlockStarter->Text();
    options.headerChar = EditBlockHeaderChar->Text();
    options.endText = EditBlockEndChar->Text();
    options.strip = EditStripChars->Text();
    const TStringGrid& map = *StringGridBlockMap->Grid();
    // Map entries come from the rows below the fixed rows, in grid order, pairing column 0 with
    // column 1. A row with an empty first cell is skipped, not treated as the end of the map.
    for (int r = map.FixedRows(); r < map.RowCount(); ++r) {
        if (!map.CellView(0, r).empty())
            options.map.emplace_back(map.Cell(0, r), map.Cell(1, r));
    }
    const BlockShredResult result = ShredBlocks(*Table, options);
    FillMemo(MemoBlock, result.block);
    FillMemo(MemoComments, result.comments);
    MemoBlock->SetVisible(true);
}

// Each output path is the table's full file path with a suffix appended, so data.csv suggests
// data.csv_BLOCK_FIXED.csv.
void TCSVMainForm::Button1Click(TObject* Sender) {
    if (!Table)
        return;
    // The second question comes even after the first was cancelled or refused.
    auto save = [this](TMemo* memo, const std::string& suffix, const std::string& failure) {
        std::string path;
        // A cancelled or refused path ends only this call, without a message; the message is kept
        // for a failed write.
        if (!AskToolOutputPath(Table->filePath + suffix, path))
            return;
        if (!WriteToolFile(path, MemoLinesText(memo)))
            Ui().ShowMessage(failure);
    };
    save(MemoBlock, "_BLOCK_FIXED.csv", "Unable To Save Block Fixed data file!");
    save(MemoComments, "_BLOCK_FIXED.des", "Unable To Save Block Fixed data Comments File!");
}
