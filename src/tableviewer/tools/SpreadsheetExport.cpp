#include "tableviewer/tools/SpreadsheetExport.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/QtText.h"
#include "platform/core/Utf8.h"

namespace {

// Spreadsheet programs keep and show this many significant digits of a number.
constexpr std::size_t kSheetDigits = 15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A text that a number cell would not give back as written: a zero before another digit
// ("007", "00.5", "-01"; "0" and "0.5" read back alike) or an integer of more digits than the
// sheet keeps ("12345678901234567"), as hole and sample identifiers are written.
bool NumberWouldLoseText(std::string_view text) {
    if (HasLeadingZero(text))
        return true;
    const std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    return digits.size() > kSheetDigits && std::all_of(digits.begin(), digits.end(), IsDigit);
}

// A number by the C rules, the whole text (no blanks, no hexadecimal, no inf or nan), that
// the sheet gives back as the text says.
bool SheetNumber(std::string_view text, double& value) {
    if (text.empty())
        return false;
    const char first = text.front();
    if (!(first == '-' || first == '.' || IsDigit(first)) || NumberWouldLoseText(text))
        return false;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

std::string SheetNameFor(const std::string& fileName) {
    std::string name = ToUtf8(fileName);
    for (char& c : name) {
        if (c == '[' || c == ']' || c == ':' || c == '*' || c == '?' || c == '/' || c == '\\')
            c = '_';
    }
    if (!name.empty() && name.front() == '\'')
        name.front() = '_';
    if (!name.empty() && name.back() == '\'')
        name.back() = '_';
    name.resize(Utf8PrefixBytes(name, kMaxSheetName));
    // A cut can leave a quote at the end again.
    if (!name.empty() && name.back() == '\'')
        name.back() = '_';
    return name.empty() ? "Sheet1" : name;
}

std::string SpreadsheetExportFolder() {
    return UserCacheFolder() + "exports/";
}

std::string NextExportPath(const std::string& folder, const std::string& baseName) {
    for (int n = 1;; ++n) {
        const std::string path = folder + baseName + "-" + std::to_string(n) + ".xlsx";
        if (!EntryExists(path))
            return path;
    }
}

Status CheckSheetSize(const FileGrid& table) {
    if (table.rowCount > kMaxSheetRows || table.columnCount > kMaxSheetColumns)
        return Status::Fail(
            "Table too large for a spreadsheet (at most 1048576 rows and 16384 columns)");
    return Status::Ok();
}

Status ExportSpreadsheet(const FileGrid& table, const std::string& path,
                         const std::string& sheetName) {
    if (Status fits = CheckSheetSize(table); !fits)
        return fits;
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    // The library opens the name it is given as it likes, so it writes in a folder of our
    // own; the finished workbook goes into place through the atomic writer.
    const PrivateFolder work(path);
    if (work.Path().empty())
        return Status::Fail("Unable to create the workbook: " + path + "\n" + work.Reason());
    const std::string temp = work.Path() + "book.xlsx";
    lxw_workbook* book = workbook_new_opt(temp.c_str(), &options);
    if (!book)
        return Status::Fail("Unable to create the workbook: " + path);
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.c_str());
    if (!sheet) {
        workbook_close(book);
        return Status::Fail("Unable to add the sheet \"" + sheetName + "\"");
    }
    lxw_error error = LXW_NO_ERROR;
    std::string cell;
    const std::vector<std::optional<double>> declaredNulls = table.DeclaredNulls();
    for (int r = 0; r < table.rowCount && error == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < table.columnCount && error == LXW_NO_ERROR; ++c) {
            cell = table.GetCell(c, r);
            // A sheet has no null marker: a column's declared null (a GDF field's) is left
            // empty, so that the sheet's sums and charts do not take it for a reading.
            if (cell.empty() ||
                (r >= table.firstDataRow && IsDeclaredNullText(cell, declaredNulls, c)))
                continue;
            double value = 0.0;
            if (SheetNumber(cell, value))
                error = worksheet_write_number(sheet, static_cast<lxw_row_t>(r),
                                               static_cast<lxw_col_t>(c), value, nullptr);
            else
                // The sheet's XML declares UTF-8: 8-bit text of a Windows file must not go in
                // as its raw bytes, or no spreadsheet program opens the workbook.
                error = worksheet_write_string(sheet, static_cast<lxw_row_t>(r),
                                               static_cast<lxw_col_t>(c), ToUtf8(cell).c_str(),
                                               nullptr);
        }
    }
    const lxw_error closed = workbook_close(book);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        return Status::Fail("Spreadsheet export failed: " + path + "\n" + lxw_strerror(error));
    if (std::string copied; !CopyFileAtomic(temp, path, copied, NameOrigin::Program))
        return Status::Fail("Spreadsheet export failed: " + path + "\n" + copied);
    return Status::Ok();
}
