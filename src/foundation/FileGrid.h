#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/AFile.h"
#include "foundation/FieldType.h"
#include "foundation/LasHeader.h"
#include "foundation/MyFile.h"
#include "foundation/RowRange.h"
#include "foundation/StatsCalculator.h"
#include "foundation/TableLines.h"
#include "foundation/TableRows.h"
#include "foundation/mesh.h"
#include "platform/core/Status.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/TStringGrid.h"

class TEMHeader;

// One text file held as a table of text cells: delimited text, LAS well logs, ASEG-GDF
// definition (.dfn), name (.nam) and data (.dat) files and TEM data files. The table type
// of the whole program: the table viewer loads every file into one, and side files
// (definitions, channel files, colour files, projection lists, headers) are read with it.
//
// Lines and cells share one copy of the file's text (see TableLines and TableRows), so a
// table costs little more than its file.
class FileGrid {
  public:
    // A table cell's null: -99999.99 as a float (bits 0xC7C34FFF).
    static constexpr float kCellNull = -99999.99f;
    // A LAS file's null when it has no "NULL" line.
    static constexpr float kLasNull = -999.25f;
    // How many lines a header-only load reads.
    static constexpr int kHeaderOnlyLines = 10;
    // The most a header look reads: ten lines of the widest table (kMaxColumns cells of a
    // hundred bytes) fit in it, and a file that is one line of gigabytes shows its start.
    static constexpr std::size_t kMaxHeaderOnlyBytes = std::size_t{16} << 20;
    // A LAS table's rows: the curve names, their units, then the data.
    static constexpr int kLasFirstDataRow = 2;
    // The widest table loaded: the column limit of a spreadsheet's sheet. The viewer spends
    // kilobytes on every column, so a line of millions of delimiters (or a binary file full
    // of them) would exhaust the memory long before it showed anything.
    static constexpr std::size_t kMaxColumns = 16384;

    FileGrid();
    explicit FileGrid(const std::string& path);
    FileGrid(const FileGrid&) = delete;
    FileGrid& operator=(const FileGrid&) = delete;
    ~FileGrid();

    TableRows rows;
    std::unique_ptr<TableLines> rawLines;
    std::unique_ptr<TStringList> headerLines;  // LAS: the lines through "~A", moved out
    // LAS: the lines after the first data section (the further sections of LAS 3.0), as read,
    // so that a save can write them back.
    std::unique_ptr<TStringList> lasLaterLines;
    std::string filePath;
    std::string fileName;
    std::string baseName;
    std::string extension;
    std::string folder;
    AFile file;  // set only when the file exists
    int columnCount = 0;
    int rowCount = 0;
    bool isDefinition = false;
    bool hasDefinition = false;
    bool isLas = false;
    bool isTem = false;
    std::unique_ptr<TStringList> columnNames;
    // One item per definition column: the format text, with its FieldType as object (owned).
    std::unique_ptr<TStringList> columnFormats;
    // The lines of the definition file a GDF table was read with, so that a save keeps its
    // fields' formats and keywords and its comment records; empty for any other table.
    std::vector<std::string> definitionLines;
    std::vector<std::unique_ptr<StatsCalculator>> stats;
    bool headerOnly = false;
    short headerRow = 0;
    short firstDataRow = 1;
    float cellNull = kCellNull;
    bool statsMade = false;
    std::unique_ptr<TEMHeader> tem;
    bool tabDelimited = false;
    bool strictComma = false;
    bool customDelimited = false;
    std::string customDelimiter;
    // The line the user takes for the column names (the viewer's "Data Labels:" less one):
    // whether a file splits by the comma alone is read from there on. Kept by every parse.
    int labelRow = 0;
    mesh meshInfo;

    // Loading and parsing.
    void LoadFile(const std::string& path);
    void Parse();
    void ClearRows();
    void ClearLists();
    void LoadFromGrid(TStringGrid& grid);
    // The grid shows the rows, sharing their cells; grid row r carries r + 1 as its row
    // object.
    void ToStringGrid(TStringGrid& grid);

    // Cell access.
    std::string GetCell(int column, int row) const;
    // The cell as a number, in double so that coordinates keep their decimals; NullValue
    // when it holds none or one beyond the float range, as the float reading always gave.
    double CellAsFloat(int column, int row) const;
    // The cell as a decimal integer; `defaultValue` when it holds none.
    int CellAsInt(int column, int row, int defaultValue) const;
    // The table's null (cellNull, as IsFloatNull compares), or a number equal to the
    // column's declared null (DeclaredNull).
    bool IsNull(int column, int row) const;
    // The null a definition declares for `column` ("NULL=-99999.9", or the number after the
    // format as our own save writes it), when it declares one.
    std::optional<double> DeclaredNull(int column) const;
    // DeclaredNull of every column, in column order.
    std::vector<std::optional<double>> DeclaredNulls() const;
    // The null test of a cell's text: a missing-value marker of the table in any written
    // form (IsTableNullText with cellNull), or a number equal to the column's declared null.
    bool IsNullText(int column, std::string_view text) const;
    // The same with the column's declared null already read, for loops over many cells.
    bool IsNullText(std::string_view text, const std::optional<double>& declared) const;
    // The widths of the definition's fields, one per field, when the definition gives every
    // field a width; empty otherwise.
    std::vector<int> FieldWidths() const;
    // The cell in double precision; NullValue when it holds no number.
    double GetCellDouble(int column, int row) const;
    bool IsRow(int row) const { return row >= 0 && row < rowCount; }
    bool IsColumn(int column) const { return column >= 0 && column < columnCount; }
    std::string GetLine(int index) const;
    // The rule the data lines split by (tab, strict comma, custom or the comma rule), for
    // readers that take the same file line by line.
    SplitRule DataSplitRule() const;
    // The line of the file that holds row `row`, for those readers: a name row taken from a
    // .dfn or .nam sibling stands in no line of the file, so the rows under it stand one
    // line higher there (-1 for the name row itself).
    // A LAS table's rows from its first data row stand under its header lines.
    int FileLineOfRow(int row) const {
        if (isLas)
            return headerLines->Count() + row - kLasFirstDataRow;
        return m_namesInserted ? row - 1 : row;
    }
    // Names from a definition as the table's name row: in place of the names a definition
    // gave before, else as a new first row, which stands in no line of the file. Parse after.
    void PutDefinitionNames(const std::string& commaText);

    // Statistics on demand.
    bool CalculateStats(int column);
    // The medians of the column (-1: of every column) after CalculateStats, found by
    // selection, columns in parallel; GetMedian then gives them without sorting.
    void CalculateMedians(int column);
    StatsCalculator* ColumnStats(int column);
    bool HasStats(int column) const;

    // Editing and saving.
    void SetCell(int column, int row, const std::string& text);
    void PutCell(int column, int row, const std::string& text);
    // The texts at columns firstColumn, firstColumn + 1, ... of `row`, as PutCell one after
    // the other would put them, rewriting the raw line once: joins widen a million rows.
    void PutCells(int firstColumn, int row, const std::vector<std::string_view>& texts);
    // The raw line of `row` written again from its cells so that it splits back into the
    // row: a record of a table whose definition gives every field a width in those widths,
    // any other line by its own delimiter and quoting rule. Fails, naming the value and its
    // column, when a cell does not fit its field; the line is then written by the delimiter
    // rule.
    Status RewriteLine(int row);
    // The row as a record of the definition's fixed-width fields, each value right-aligned
    // (a text field's left-aligned) behind at least one blank, as a GDF save writes its
    // fields. Fails, naming the value and its column, when a value is wider or holds a line
    // break; a table without widths for every field has no records (fails too). `widths` are
    // the table's FieldWidths(), worked out once by the caller for all the rows it writes.
    Status FixedWidthRecord(int row, const std::vector<int>& widths, std::string& line) const;
    // Whether every data row's raw line is a record of the definition's fixed widths or
    // splits into cells that fit them: fails with FixedWidthRecord's message for the first
    // that does not. Tables without widths pass.
    Status LinesFitFieldWidths() const;
    // The curves a LAS log's header declares (its columns as loaded or re-read).
    int LasCurveCount() const { return m_lasCurves; }
    void PutCells(int firstColumn, int row, std::initializer_list<std::string_view> texts);
    void DeleteRow(int row);
    bool RemoveSequentialDuplicates(int keyColumn, int secondColumn);
    bool ReplaceText(const std::string& oldText, const std::string& newText);
    // An empty path writes "<file>.csv" beside the table, a name of the program's.
    bool SaveAsCsv(const std::string& path, const std::string& filter, bool dropNullRows,
                   NameOrigin origin = NameOrigin::User);
    // The raw lines written to `path`; a backup beside the table is a name of the
    // program's own (NameOrigin::Program).
    bool SaveLines(const std::string& path, NameOrigin origin = NameOrigin::User);
    std::string GetFormattedCell(int column, int row);
    // The GDF data records, every cell in its column's format. Fails, naming the cell, when
    // a value would not read back the same from its field; `records` is then incomplete.
    Status GdfData(std::string& records);
    // A column's field as a definition gives it: its format ("I5", "F10.3", "E15.6", "A8")
    // and the null it declares ("" for none).
    struct GdfField {
        std::string format;
        std::string nullText;
    };
    // GdfData with each column written in its field of `fields`; a column without one (an
    // empty format) is written by its statistics, as GdfData writes it.
    Status GdfData(std::string& records, const std::vector<GdfField>& fields);
    // Whether every cell of `column` is written in `field` and reads back as the cell.
    bool GdfFieldHolds(int column, const GdfField& field);
    // The format the column's statistics give it, wide enough for `nullText` as well.
    std::string GdfWidenedFormat(int column, const std::string& nullText);
    bool SaveGdfData(const std::string& path);
    std::string GdfDefinitionLine(int column);
    // "<file>_.tab" beside the definition, a name of the program's.
    bool SaveTabDefinition();
    void StatsToGrid(TStringGrid& grid);
    void ColumnStatsToGrid(TStringGrid& grid, int column);
    void GetFieldType(FieldType& field, int column);
    void RefreshFolder();

    // Searching and distinct values.
    bool FindCell(const std::string& text, std::string& found, int& column, int& row, bool exact,
                  int fixedColumn, int fixedRow, int returnColumn, int startColumn, int startRow,
                  bool startsWith) const;
    bool FindColumn(const std::string& text, int& column, int row, bool startsWith) const;
    bool FindLine(const std::string& text, int& index, bool exact, bool caseSensitive) const;
    bool GetLineAfter(const std::string& text, int& index, std::string& line, int offset,
                      bool exact, bool caseSensitive) const;
    // Distinct non-empty cells of `column` from `startRow`, in byte order, each with a RowRange
    // of the rows holding it (the list owns them).
    std::unique_ptr<TStringList> UniqueValues(int column, int startRow) const;

    // The mesh of a mesh file held as this table, read once; false when the width counts
    // do not match the cell counts.
    bool LoadMesh();
    // Every cell boundary plane of the mesh as a closed 3-D outline, one vertex per CSV line;
    // false when the mesh does not load or the file cannot be written.
    bool SaveMeshLines(const std::string& path);

    // An IP receiver header (".bi^") rewritten in place for a dipole-pole array: the Tx
    // dipole and the electrode stations shifted north by `northingOffset`, the Tx easting
    // set; each station keeps its fraction, and both Tx stations are shifted as they stand.
    // The lines as loaded are kept first in "<base>_backup_bin_hat.bak"; a backup that
    // exists already means the header was rewritten before, and is refused. A file that is
    // no ".bi^" header, or a station that is no number, is refused with nothing written.
    Status FixArrayHeader(int northingOffset, const std::string& eastingText, int dipoleSpacing);

    // Column joins: new columns from the table's column count on, named in the header row,
    // filled for the data rows below it. Defined in the mapinfo library, which holds the
    // grid conversion they need; callers link it.
    //
    // "East", "North", "Elev" from a station file (station, easting, northing, elevation)
    // by this table's station column: a station's own texts, or a point interpolated along
    // the segment between the two stations that bracket it.
    void AddCoordinates(int column, const std::string& path);
    // Every column of a sample file (names in its row 0, key in its column 0) by this
    // table's key column; the first sample row with the key wins.
    void AddSample(int column, const std::string& path);
    // "Long", "Lat" from MGA eastings and northings of `zone`; the table is parsed again.
    void AddLatLong(int zone, int eastColumn, int northColumn);

  private:
    // The steps of LoadFile: the state of any earlier file cleared; the file's text read,
    // decoded and taken as the raw lines, or refused with a message; the lines refused when
    // too wide, quoted line breaks joined and a definition file's names put in.
    void ResetForLoad(const std::string& path);
    void ReadFileText(const std::string& path);
    void CheckReadLines();
    void AttachDefinition();
    void JoinQuotedLineBreaks();
    // Refuses the file, with a message, when a line (the name row alone, with `namesOnly`)
    // makes more than kMaxColumns cells; nothing of the table's width is made before.
    void RefuseTooWide(bool namesOnly);
    // Refuses the file, with the message, for making `widest` columns (more than `widest`
    // with `moreThan`).
    void RefuseWidth(std::size_t widest, bool moreThan = false);
    // Whether a table of the lines of `text` can fit in the memory available; tells the user
    // why not when it cannot.
    bool FitsInMemory(std::string_view text) const;
    void SplitRawLines();
    void ParseLas();
    // The steps of ParseLas: the header moved out and the name and unit rows put in (false,
    // the file refused and the user told, when it cannot be read); the header's delimiter
    // and wrapping read, wrapped depth steps joined; the lines split into rows.
    bool MoveLasHeaderOut();
    void ReadLasLayout(std::size_t curves);
    void SplitLasRows();
    void ParseDefinitions();
    void ParseNames();
    void ParseTem();
    void ResetStats();
    // Whether the lines split by the comma alone, not by the default rule, when no delimiter
    // is chosen (see m_commaAlone).
    bool CommaAloneKeepsColumns() const;
    // A "# " that opens the name row of a file read by the comma alone marks the names, and
    // is no part of the first.
    void DropNameRowMark();
    // The delimiter and strictness that split raw line `index` into its row.
    void LineRule(int index, char& delimiter, bool& strict) const;
    // The custom delimiter's first character when raw line `index` splits at it and that
    // character takes several bytes (UTF-8); empty otherwise, the line's rule being a byte.
    std::string_view MultiByteDelimiter(int index) const;
    // The rule a LAS data line splits by: the header's declared delimiter, else its own text.
    SplitRule LasLineRule(std::string_view line) const;
    // A LAS data line split into `cells` (appended) by its rule.
    void SplitLasLine(std::string_view line, std::vector<std::string>& cells) const;
    // The same cells, split by `rule` (the line's LasLineRule), as the values of the log: a
    // decimal comma ("123,420") read as the point it stands for where commas part no values.
    void SplitLasValues(std::string_view line, const SplitRule& rule,
                        std::vector<std::string>& cells) const;
    bool WriteLines(const std::string& path, const std::string& text,
                    NameOrigin origin = NameOrigin::User);

    // A LAS table's null once its header has moved out, so that a second parse keeps it.
    float m_lasNull = kLasNull;
    // What the LAS header's "DLM" line declares between the data values.
    LasDelimiter m_lasDelimiter = LasDelimiter::Undeclared;
    // The curves of a LAS table: the cells of its name row.
    int m_lasCurves = 0;
    // The LAS header says "WRAP YES": a depth step runs over several lines.
    bool m_lasWrapped = false;
    // Raw line 0 is the name row taken from a .dfn or .nam sibling. It was joined as comma
    // text, so it splits as comma text whatever delimiter the data lines use.
    bool m_namesInserted = false;
    // The file's text could not be decoded, or was refused as binary or too wide (and the
    // user was told): it reads as no table.
    bool m_undecodable = false;
    // No delimiter was chosen, no line from the label row on makes more cells at commas alone
    // than the names, and blanks in the cells of the lines as wide ("x (utm)", "NORDLAND
    // GP") would cut some into more: it splits as strict comma text, so that every name
    // stays over its own column. Decided by each parse.
    bool m_commaAlone = false;
    // The raw line a header look stopped inside, its end unread; -1 when every line is whole.
    int m_cutLine = -1;
};

// The null among a GDF field's attributes (the text after its format): a "NULL=" keyword
// among them, or a number right after the format's ':' (`afterColon`), as our own save
// writes it ("RXRT:F11.4:-9999.9999,NAME=RXRT"). Attributes part at ':', ',' and ';' (a last
// field may run on into ";END DEFN"); a null that is no number is none ("").
std::string GdfDeclaredNull(std::string_view attributes, bool afterColon);
// The name of column `k` (from 1) of a GDF field of `count` columns: "EM" of "3F9.2" makes
// EM_1 to EM_3, zero-padded from ten columns on.
std::string GdfColumnName(const std::string& field, std::int64_t count, int k);

// The length of the record-type pseudo-field ("RT:A4;", blanks allowed around its parts) that
// may open the field text of a definition line; 0 when there is none. It names no column.
std::size_t RecordTypeFieldLength(std::string_view text);

// The MapInfo type of an ASEG-GDF format ("F12.1" gives "    Decimal (12, 1)").
std::string GdfTypeToTabType(const std::string& format);

// One column's statistics into a two-column grid: "stats" and `name`, then one row per
// statistic, keyword and text.
void StatisticsToGrid(TStringGrid& grid, StatsCalculator& stats, const std::string& name);

// The distinct non-empty texts of `strings` from `startIndex` on.
DistinctTexts UniqueGridValues(const TStringList& strings, int startIndex);
