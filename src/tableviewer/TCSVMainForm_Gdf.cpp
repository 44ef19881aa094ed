// ASEG-GDF tools: the data and definition saved from the table, the definition's field list
// and names, a definition applied to a plain text table, the MapInfo header and the import
// archive of a definition.

#include "foundation/AFile.h"
#include "foundation/StringGridHelpers.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/GdfTools.h"
#include "tableviewer/tools/ToolFiles.h"

void TCSVMainForm::MenuSaveGDFClick(TObject* Sender) {
    if (!Table)
        return;
    if (!TableShowsGrid())
        return;
    MemoDefinition->Clear();
    TSaveDialog dialog(nullptr);
    dialog.InitialDir = Table->folder;
    dialog.FileName = Table->filePath + ".DAT";
    if (!dialog.Execute())
        return;
    TBusyCursor cursor;
    std::vector<std::string> definition;
    const Status saved = SaveGdf(*Table, dialog.FileName, LoadedInputFiles(), definition);
    for (const std::string& line : definition)
        MemoDefinition->Lines()->Add(line);
    if (saved)
        TableEditsSaved();
    Ui().ShowMessage(saved ? std::string("Completed OK!") : saved.message());
}

void TCSVMainForm::MenuDFNfiledShowClick(TObject* Sender) {
    if (!Table)
        return;
    // The list takes the table's place in the grid: the grid's edits reach the table first,
    // and the list itself is no edit of it.
    RefreshTableFromGrid();
    GridNowShows(GridContent::FieldList);
    DfnFieldListToGrid(*Table, *StringGrid->Grid());
    FitGridColumns(StringGrid->Grid(), 0, 0);
    StringGrid->Grid()->Invalidate();
}

void TCSVMainForm::Savenamfile1Click(TObject* Sender) {
    if (!Table)
        return;
    if (!TableShowsGrid())
        return;
    const std::string path = WithTrailingSeparator(Table->folder) + Table->baseName + ".nam";
    if (Status written =
            WriteToolFile(path, NamFileText(*Table), LoadedInputFiles(), NameOrigin::Program);
        !written)
        Ui().ShowMessage(written.message());
}

void TCSVMainForm::MenuTryDFNLoadClick(TObject* Sender) {
    // The definition is applied to the table's lines, which carry the grid's edits once taken.
    if (!Table || !TableShowsGrid())
        return;
    MenuSaveMapInfoTabHeader->SetEnabled(false);
    const std::string dfn =
        FindSibling(WithTrailingSeparator(Table->folder) + Table->baseName + ".dfn");
    if (dfn.empty())
        return;
    FileGrid definition(dfn);
    if (!ApplyDefinition(*Table, definition))
        return;
    ShowTableInGrid();
    LabelFieldsAndAutoPlot(true);
    MenuSaveMapInfoTabHeader->SetEnabled(true);
}

void TCSVMainForm::MenuSaveMapInfoTabHeaderClick(TObject* Sender) {
    if (Table)
        Table->SaveTabDefinition();
}

void TCSVMainForm::Savei3files1Click(TObject* Sender) {
    if (!Table)
        return;
    TSaveDialog dialog(nullptr);
    dialog.Filter = "Inpit File (*.i3)|*.i3";
    dialog.DefaultExt = ".i3";
    dialog.InitialDir = Table->folder;
    dialog.FileName = Table->filePath + ".i3";
    if (!dialog.Execute())
        return;
    // An .i3 made from a Text page that could not be read would hold nothing of the table.
    if (const Status read = LoadTextPage(false); !read) {
        Ui().ShowMessage(read.message());
        return;
    }
    if (RefuseCutMemo())
        return;
    std::vector<std::string> lines;
    const TStrings* memo = Memo->Lines();
    for (int i = 0; i < memo->Count(); ++i)
        lines.push_back((*memo)[i]);
    if (Status written = WriteToolFile(dialog.FileName, I3FileText(lines), LoadedInputFiles());
        !written)
        Ui().ShowMessage(written.message());
}
