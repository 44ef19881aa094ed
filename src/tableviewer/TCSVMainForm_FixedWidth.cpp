// Fixed-width saving, conductivity to log resistivity, and line files cut where points lie
// far apart.

#include "foundation/Conversions.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/TextLines.h"
#include "platform/core/UiServices.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TOpenDialog.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/FixedWidth.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {
// How long the "Save Complete" box stays.
constexpr int kSaveCompleteMs = 5000;
// The minimum separation proposed, in metres.
constexpr const char* kDefaultSeparation = "50";
constexpr float kDefaultSeparationValue = 50.0f;
}  // namespace

std::vector<std::string> TCSVMainForm::TableFileLinesAbove(int row) const {
    std::string contents;
    std::string error;
    if (!Table || !ReadWholeFile(Table->filePath, contents, error))
        return {};
    // The lines as the table read them: UTF-16 text as UTF-8.
    std::string decoded;
    // The decoded copy is used only when the file was UTF-16 and decoding succeeded; otherwise the
    // view points at the bytes as read. Both buffers live to the end of the function, so the view
    // stays valid.
    const std::string_view text =
        DecodeUtf16Text(contents, decoded, error) == Utf16Decoding::Decoded ? decoded : contents;
    // Only the few header lines are kept: a copy of every line of a large table would cost
    // as much memory again as the table.
    const auto above = static_cast<std::size_t>(std::max(Table->FileLineOfRow(row), 0));
    std::vector<std::string> lines;
    // The whole text is still walked; lines past the count are only skipped.
    ForEachLine(text, [&lines, above](std::string_view line) {
        if (lines.size() < above)
            lines.emplace_back(line);
    });
    return lines;
}

void TCSVMainForm::SavetoFileFixedWidth1Click(TObject* Sender) {
    if (!Table)
        return;
    TSaveDialog dialog(nullptr);
    dialog.InitialDir = Table->folder;
    if (!dialog.Execute())
        return;
    const std::string path = dialog.FileName;
    std::string note;
    const int width = FixedFieldWidth(LabeledEditFixedWidth->Text(), note);
    if (!note.empty()) {
        // The option keeps the width used, so the next save does not ask again.
        LabeledEditFixedWidth->SetText(std::to_string(width));
        Ui().ShowMessage(note);
    }
    // The labels spin edit counts from 1 and grid rows from 0, so a value of 2 means grid row 1.
    const int labelRow = CSpinEditLabels->Value() - 1;
    std::string text;
    // Each step stops the save at its first failure with its own message, so nothing is written
    // when the text cannot be made.
    if (Status made = FixedWidthText(TableFileLinesAbove(labelRow), *StringGrid->Grid(), labelRow,
                                     width, text);
        !made) {
        Ui().ShowMessage(made.message());
        return;
    }
    if (Status written = WriteToolFile(path, text, LoadedInputFiles()); !written) {
        Ui().ShowMessage(written.message());
        return;
    }
    Ui().TimedMessageFor(this, path, "Save Complete", MsgButtons::Ok, MsgIcon::Information,
                         kSaveCompleteMs);
}

// Writes the grid's log resistivity text beside the table without asking. Its name is the table's
// path with ".mod" appended, so "survey.csv" gives "survey.csv.mod". Only a failure is reported.
void TCSVMainForm::ContoLogRes1Click(TObject* Sender) {
    if (!Table)
        return;
    const std::string path = Table->filePath + ".mod";
    if (Status written = WriteToolFile(path, LogResistivityText(*StringGrid->Grid()),
                                       LoadedInputFiles(), NameOrigin::Program);
        !written)
        Ui().ShowMessage(written.message());
}

void TCSVMainForm::MakeLinefrompointsepdistance1Click(TObject* Sender) {
    LineSplitOptions options;
    options.xColumn = ComboBoxX->ItemIndex();
    options.yColumn = ComboBoxY->ItemIndex();
    const int columns = StringGrid->Grid()->ColCount();
    // An item index of -1 (nothing chosen), or one at or past the grid's column count, is refused
    // before anything is asked.
    if (options.xColumn < 0 || options.xColumn >= columns || options.yColumn < 0 ||
        options.yColumn >= columns) {
        Ui().ShowMessage("Choose correct X and Y Fields");
        return;
    }
    if (!Table)
        return;
    std::string answer = kDefaultSeparation;
    if (!Ui().InputQuery("Enter Minimum Separation distance", "Min Distance (m):", answer))
        return;
    options.minDistance = TextToFloatDef(answer, kDefaultSeparationValue);
    options.path = Table->filePath;
    // Declared at function scope so it lives through the split. If ShownLinesFile returns false,
    // the command ends with nothing split.
    PrivateFolder scratch(Table->filePath);
    if (!ShownLinesFile(scratch, options.linesPath))
        return;
    options.rule = Table->DataSplitRule();
    options.headerLines = FileLinesAboveData();
    options.inputs = LoadedInputFiles();
    // The busy cursor is scoped to the inner block, so it is restored before the result message
    // appears.
    Status status = Status::Ok();
    {
        TBusyCursor cursor;
        status = SplitLinesByDistance(options, nullptr);
    }
    Ui().ShowMessage(status ? "Split of file is complete" : status.message());
}
