// Tools that split the table's file by its line column: one file per line, and the file
// with at most 100 records per line.

#include "mapinfo/TabGrid.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/ShownLines.h"
#include "tableviewer/tools/SplitByLine.h"

bool TCSVMainForm::ReadSplitOptions(const PrivateFolder& scratch, SplitByLineOptions& options) {
    if (!Table)
        return false;
    const int line = ComboBoxLine->ItemIndex();
    if (!Table->IsColumn(line)) {
        Ui().ShowMessage("Choose a correct line field!");
        return false;
    }
    // The lines the grid shows, under the file's name, which names the outputs.
    if (!ShownLinesFile(scratch, options.path))
        return false;
    options.rule = Table->DataSplitRule();
    options.lineColumn = line;
    options.headerLines = FileLinesAboveData();
    options.append = CheckBoxSplitByLines_append->Checked();
    options.limitRecords = CheckBoxSplitByLine_Max100Records->Checked();
    // The outputs go beside the table's file, whatever the current folder is.
    options.outputFolder = WithTrailingSeparator(Table->folder);
    options.inputs = LoadedInputFiles();
    return true;
}

void TCSVMainForm::SplitFileByLineField1Click(TObject* Sender) {
    if (!Table)
        return;
    SplitByLineOptions options;
    PrivateFolder scratch(Table->filePath);
    if (!ReadSplitOptions(scratch, options))
        return;
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    options.dropLineField = item && item->Tag() == 1;
    Status status = Status::Ok();
    {
        TBusyCursor cursor;
        std::vector<std::string> written;
        status = SplitFileByLine(options, &written);
        // Records without their line field no longer match the definition's fields.
        if (status && !options.dropLineField)
            status = CopyDefinitionBeside(*Table, written);
    }
    Ui().ShowMessage(status ? "Split of file is complete" : status.message());
}

void TCSVMainForm::Saveonly100recordsperline1Click(TObject* Sender) {
    if (!Table)
        return;
    SplitByLineOptions options;
    PrivateFolder scratch(Table->filePath);
    if (!ReadSplitOptions(scratch, options))
        return;
    Status status = Status::Ok();
    {
        TBusyCursor cursor;
        std::string written;
        status = SaveRecordsPerLine(options, &written);
        if (status)
            status = CopyDefinitionBeside(*Table, {written});
    }
    Ui().ShowMessage(status ? "Save file is complete" : status.message());
}
