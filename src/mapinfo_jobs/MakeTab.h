#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/MyFile.h"
#include "foundation/StatsCalculator.h"
#include "platform/core/Status.h"
#include "platform/core/TStringList.h"

class COLOURS;
class POLYGON;

// One conversion job: a delimited survey file read straight from disk becomes a MapInfo
// table of flight paths (a polyline per run of records with the same line value, with its
// length in kilometres) or of points (a font point per record), optionally coloured by a
// column and carrying further columns as fields. Every check and maker adds its messages to
// Log, which the caller shows when the job is done.
//
// Column indexes count the fields of a record from 0 (-1: none); rows count the file's lines
// from 0. A job is filled, run once and deleted; Run changes OutputFile (a default name),
// MakePaths, UseLink, UseColour, LinkColumn (points), ProjectionDefinition, ColourStats,
// ExtraColumns (points with all columns) and SymbolWidth (paths with a width column).
class MakeTab {
  public:
    static constexpr const char* kDefaultProjectionName = "MGA Zone 53";
    // A line in the projection list's own form, not a clause: while the definition still holds
    // it, the projection is looked up by ProjectionName.
    static constexpr const char* kDefaultProjectionDefinition =
        "\"MGA Zone 53 (GDA 94)\\p28353\", 8, 33, 7, 135, 0, 0.9996, 500000, 10000000";
    // Outliers of the colour column's statistics lie beyond this many deviations.
    static constexpr float kColourOutlierFactor = 3.0f;
    // Field widths of the tables made.
    static constexpr int kLineFieldWidth = 20;
    static constexpr int kTextFieldWidth = 254;
    static constexpr double kMetresToKilometres = 0.001;

    MakeTab();
    MakeTab(const MakeTab&) = delete;
    MakeTab& operator=(const MakeTab&) = delete;
    ~MakeTab();

    // Defaults (InitDefaults): empty texts, columns -1, WidthScale 1, HeaderRow -1,
    // FirstDataRow 1, SymbolWidth 1, flags false but MakePaths, and the projection name and
    // definition above.
    std::string InputFile;
    std::string OutputFile;
    std::unique_ptr<TStringList> Log;
    int XColumn;
    int YColumn;
    int LineColumn;  // -1 makes a points job
    int LinkColumn;
    int ColourColumn;
    int WidthColumn;
    float WidthScale;
    int HeaderRow;
    // The column names as the caller's table shows them; when given, they name the fields in
    // place of line HeaderRow (a data file named by its definition has no line of names).
    std::vector<std::string> ColumnNames;
    // The null each column's definition declares (a GDF field's), by column: a cell equal to
    // it is written as an empty value, as an empty cell is, and a coordinate equal to it is
    // missing.
    std::vector<std::optional<double>> DeclaredNulls;
    int FirstDataRow;  // lines skipped before the first record
    float SymbolWidth;
    bool InvertColours;
    std::string ProjectionName;
    // The CoordSys clause the table is made with. A caller's clause is kept; the default
    // line is replaced by the lookup of ProjectionName.
    std::string ProjectionDefinition;
    // Asked for the projection list when the lookup of ProjectionName finds none (see
    // ProjectionList::LoadProjections); without it a missing list fails the lookup. The
    // windows ask the user, the job asks nobody.
    std::function<std::string()> AskProjectionFile;
    bool UseLink;
    bool UseColour;
    bool AllColumns;
    // The colour column's range; preloaded with exactly two values (minimum and maximum) it
    // spares the job a pass over the file.
    StatsCalculator ColourStats{kColourOutlierFactor};
    bool MakePaths;
    std::vector<int> ExtraColumns;
    // How records, header names and the colour statistics split lines: the comma rule by
    // default; a tab-delimited or custom-delimited file takes its table's rule
    // (FileGrid::DataSplitRule), so that its columns are the ones the caller counted.
    SplitRule FieldSplit;

    // Every default above, with a new empty Log; ColourStats, ExtraColumns, ColumnNames,
    // DeclaredNulls, FieldSplit and AskProjectionFile are left as they are.
    void InitDefaults();
    // Validate, then the maker the job asks for. False when validation fails (the reasons
    // are in Log) or the table could not be written (the writer's message is in Log).
    bool Run();
    // CheckFiles, CheckColumns and CheckProjection, all three in this order; true when none
    // found an error.
    bool Validate();
    // Each returns its number of errors.
    int CheckFiles();
    int CheckColumns();
    int CheckProjection();
    // The colour column's statistics over every record; false when a read error stopped them.
    bool CalcColourStats();
    bool MakeFlightPaths();
    bool MakePoints();
    bool MakePointsAllColumns();

  private:
    // Calls `record` for every record with both coordinates, after FirstDataRow lines;
    // false (logged) when the input cannot be read.
    bool ReadRecords(const std::function<void(const MyFile&, double x, double y)>& record);
    // ColumnNames when given, else the fields of line HeaderRow; false (and none) without
    // either, or past the end.
    bool HeaderNames(std::vector<std::string>& names) const;
    // Field `column` of the record, or an empty text when it is the column's declared null.
    std::string Value(const MyFile& record, int column) const;
    // The pseudo-colour table over the colour column's range.
    std::unique_ptr<COLOURS> Colours();
    // A new feature's colour (with UseColour) and pen width from its record.
    void StyleFeature(POLYGON& feature, const MyFile& record, const COLOURS& colours) const;
    // A point per record: the link, then the columns `extras` (named from `names`).
    bool WritePoints(const std::vector<int>& extras, const std::vector<std::string>& names,
                     const std::function<std::string(int count)>& doneText);
    // Logs the writer's failure, or `done` after success; the writer's success.
    bool Written(const Status& status, const std::string& done);
    void AddLog(std::string text);
};
