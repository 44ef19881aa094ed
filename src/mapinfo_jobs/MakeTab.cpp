/*
 * Runs one conversion of a delimited survey file into a MapInfo table. Run first validates files,
 * columns and projection, then hands off to the path maker or one of the two point makers. Each
 * maker lays out the MITAB table's fields and streams records through ReadRecords, which skips
 * FirstDataRow lines and drops records without both coordinates. Every kept record becomes or
 * extends a POLYGON feature, styled from one shared colour table. Validation sets job state the
 * makers depend on (MakePaths, UseLink, UseColour, ColourStats, the projection clause), so the
 * makers rely on Validate having run first.
 */
#include "mapinfo_jobs/MakeTab.h"

#include <functional>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FieldType.h"
#include "foundation/PrintfC.h"
#include "grid/COLOURS.h"
#include "mapinfo/MITAB.h"
#include "mapinfo/POLYGON.h"
#include "mapinfo/ProjectionList.h"
#include "mapinfo/TableFiles.h"
#include "mitab/mitab_c.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/core/Truncation.h"

namespace {

// A read error part-way through the input: the table would be short, so none is written.
const std::string kReadFailure = "A read error stopped reading the input file part-way: ";

// The pseudo-colour table, looked up with the index reversed as every writer's colours are.
constexpr int kPseudoColourTable = 0;
constexpr bool kReverseIndex = true;

// Builds a table field description; precision is not set here and keeps FieldType's own default.
FieldType Field(const std::string& name, int type, int width) {
    FieldType field;
    field.SetName(name);
    field.type = type;
    field.width = width;
    return field;
}

// Extra column k is named by header name k when there is one, else "Field" and k.
std::string ExtraFieldName(const std::vector<std::string>& names, int column) {
    // A negative or out-of-range column falls back to a generated name: column 3 with two header
    // names gives "Field3".
    if (column >= 0 && column < static_cast<int>(names.size()))
        return names[static_cast<std::size_t>(column)];
    return "Field" + std::to_string(column);
}

void AppendLength(POLYGON& path) {
    // Length times 0.001 with two decimals, so 12345.6 gives "12.35". It is added after all other
    // values, matching Length_km as the last field.
    path.Values.Add(PrintfC("%.2f", path.Length() * MakeTab::kMetresToKilometres));
}

}  // namespace

MakeTab::MakeTab() {
    InitDefaults();
}

MakeTab::~MakeTab() = default;

void MakeTab::InitDefaults() {
    InputFile.clear();
    OutputFile.clear();
    Log = std::make_unique<TStringList>();
    // -1 marks an unused column in every check and maker.
    XColumn = YColumn = LineColumn = LinkColumn = ColourColumn = WidthColumn = -1;
    WidthScale = 1.0f;
    HeaderRow = -1;
    FirstDataRow = 1;
    SymbolWidth = 1.0f;
    InvertColours = false;
    ProjectionName = kDefaultProjectionName;
    ProjectionDefinition = kDefaultProjectionDefinition;
    // MakePaths is recomputed from LineColumn by CheckFiles, so this starting value matters only
    // when a maker is called without Run.
    UseLink = UseColour = AllColumns = false;
    MakePaths = true;
}

void MakeTab::AddLog(std::string text) {
    Log->Add(std::move(text));
}

bool MakeTab::Run() {
    if (!Validate())
        return false;
    // After CheckFiles, a LineColumn of -1 always leads to one of the point makers.
    if (MakePaths)
        return MakeFlightPaths();
    return AllColumns ? MakePointsAllColumns() : MakePoints();
}

bool MakeTab::Validate() {
    // The checks are stored separately, not chained with &&, so each one runs and logs its errors
    // even after an earlier one fails.
    const int files = CheckFiles();
    const int columns = CheckColumns();
    const int projection = CheckProjection();
    return files + columns + projection == 0;
}

int MakeTab::CheckFiles() {
    if (InputFile.empty()) {
        AddLog("Invalid input filename: " + InputFile);
        return 1;
    }
    if (!FileExists(InputFile)) {
        AddLog("Invalid input filename - DOES NOT EXISTS: " + InputFile);
        return 1;
    }
    // Set before the default name is chosen because the suffix depends on it: "a.csv" with a line
    // column becomes "a.csv_FlightPath.tab".
    MakePaths = LineColumn != -1;
    if (OutputFile.empty())
        OutputFile = InputFile + (MakePaths ? "_FlightPath.tab" : "_Points.tab");
    AddLog("Input filename: " + InputFile + "\nOutput filename: " + OutputFile);
    // Creating the table deletes its whole file set: "survey.tab" would take "survey.dat".
    if (TableFilesInclude(OutputFile, InputFile)) {
        AddLog("Invalid output filename - overwrites the input file: " + OutputFile);
        return 1;
    }
    return 0;
}

int MakeTab::CheckColumns() {
    int errors = 0;
    if (XColumn < 0 || YColumn < 0) {
        AddLog("Invalid X or Y field references");
        ++errors;
    }
    // The flags are only switched on here, never off.
    if (LinkColumn != -1)
        UseLink = true;
    if (ColourColumn != -1) {
        UseColour = true;
        // Exactly two values count as preloaded minimum and maximum and spare the file pass. Any
        // other count reads the file and adds to what ColourStats already holds.
        if (ColourStats.GetCount() != 2 && !CalcColourStats())
            ++errors;
    }
    return errors;
}

int MakeTab::CheckProjection() {
    // A clause the caller chose stands; only the default line asks for the named projection.
    if (ProjectionDefinition == kDefaultProjectionDefinition) {
        ProjectionList list;
        list.LoadProjections(AskProjectionFile);
        if (!list.Find(ProjectionName)) {
            AddLog("Invalid projection string:");
            AddLog("\tSearched for: " + ProjectionName + "\n\tFound: ");
            return 1;
        }
        ProjectionDefinition = list.CoordSys;
    }
    AddLog("Coordinate String: " + std::string(Trim(ProjectionDefinition)));
    return 0;
}

bool MakeTab::CalcColourStats() {
    AddLog(PrintfC("Calculating stats for colour lookup for Index: %d", ColourColumn));
    MyFile file(InputFile);
    file.Split = FieldSplit;
    if (file.OpenRead()) {
        // Reads and discards FirstDataRow lines; the loop's work is in its condition, and a short
        // file ends the skip early.
        for (int i = 0; i < FirstDataRow && file.ReadLine(false); ++i) {
        }
        // Records without coordinates count here too.
        while (file.ReadLine(true))
            ColourStats.AddText(file.Field(ColourColumn));
        if (!file.FinishReading()) {
            AddLog(kReadFailure + InputFile);
            return false;
        }
    }
    AddLog(PrintfC("\tStats: Min: %.3f\n\tStats: Max: %.3f", ColourStats.GetMin(),
                   ColourStats.GetMax()));
    return true;
}

// Opens its own reader, so every call is a fresh pass over the file, separate from the colour
// statistics pass.
bool MakeTab::ReadRecords(const std::function<void(const MyFile&, double, double)>& record) {
    MyFile file(InputFile);
    file.Split = FieldSplit;
    if (!file.OpenRead()) {
        AddLog("Cannot read the input file: " + InputFile);
        return false;
    }
    for (int i = 0; i < FirstDataRow && file.ReadLine(false); ++i) {
    }
    while (file.ReadLine(true)) {
        // A record without both coordinates (missing, no number or NullValue) is no record.
        const double x = file.FieldAsDouble(XColumn, NullValue);
        const double y = file.FieldAsDouble(YColumn, NullValue);
        // A record needs both a numeric value that is not NullValue and a cell that is not its
        // column's declared null text.
        if (x != NullValue && y != NullValue && !Value(file, XColumn).empty() &&
            !Value(file, YColumn).empty())
            record(file, x, y);
    }
    if (!file.FinishReading()) {
        AddLog(kReadFailure + InputFile);
        return false;
    }
    return true;
}

std::string MakeTab::Value(const MyFile& record, int column) const {
    std::string text = record.Field(column);
    if (IsDeclaredNullText(text, DeclaredNulls, column))
        text.clear();
    return text;
}

bool MakeTab::HeaderNames(std::vector<std::string>& names) const {
    // Caller-given names take precedence over the file, even when HeaderRow is set.
    names = ColumnNames;
    if (!names.empty())
        return true;
    if (HeaderRow < 0)
        return false;
    MyFile file(InputFile);
    file.Split = FieldSplit;
    if (!file.OpenRead())
        return false;
    // Skips HeaderRow lines, so row 0 is the first line. ReadLine(true) then splits the header
    // line into Fields.
    for (int i = 0; i < HeaderRow && file.ReadLine(false); ++i) {
    }
    // A file ending before the header line returns false with names still empty.
    if (!file.ReadLine(true))
        return false;
    for (int i = 0; i < file.Fields->Count(); ++i)
        names.push_back((*file.Fields)[i]);
    return true;
}

std::unique_ptr<COLOURS> MakeTab::Colours() {
    // The table is built even without a colour column, because StyleFeature only looks up colours
    // under UseColour.
    auto colours = std::make_unique<COLOURS>(kPseudoColourTable, InvertColours);
    if (UseColour)
        colours->SetRange(ColourStats.GetMin(), ColourStats.GetMax());
    return colours;
}

void MakeTab::StyleFeature(POLYGON& feature, const MyFile& record, const COLOURS& colours) const {
    if (UseColour)
        feature.Colour = colours.Lookup(
            TextToFloatOrHash(record.Field(ColourColumn), NullValue, true), kReverseIndex);
    // The pen width is SymbolWidth truncated: 2.7 gives 2, and any width under 1 gives 0.
    feature.PenWidth = TruncateToInt(SymbolWidth);
}

bool MakeTab::Written(const Status& status, const std::string& done) {
    // On failure the writer's message is logged in place of the done text.
    if (!status) {
        AddLog(status.message());
        return false;
    }
    AddLog(done);
    return true;
}

bool MakeTab::MakeFlightPaths() {
    std::vector<std::string> names;
    // The result is ignored: without names, ExtraFieldName numbers the extra fields.
    HeaderNames(names);
    MITAB table;
    table.CoordSys = ProjectionDefinition;
    // The order of the fields must match the order in which each path's values are added below:
    // Line, Link when used, the extras, then Length_km when the path closes.
    table.Fields.push_back(Field("Line", kMitabChar, kLineFieldWidth));
    if (UseLink)
        table.Fields.push_back(Field("Link", kMitabChar, kTextFieldWidth));
    for (int column : ExtraColumns)
        table.Fields.push_back(Field(ExtraFieldName(names, column), kMitabChar, kTextFieldWidth));
    table.Fields.push_back(Field("Length_km", kMitabFloat, 0));
    const std::unique_ptr<COLOURS> colours = Colours();

    // Points into the last feature owned by table.features. Moving the unique_ptr leaves the
    // object where it is, so the raw pointer stays valid.
    POLYGON* path = nullptr;
    std::string pathLine;
    const bool read = ReadRecords([&](const MyFile& record, double x, double y) {
        const std::string line = record.Field(LineColumn);
        // A path runs while the line value stays the same, ignoring case; colour, width, link
        // and extra values come from its first record.
        if (!path || !SameText(line, pathLine)) {
            // Closing the previous path appends its length only after all of its points are in.
            if (path)
                AppendLength(*path);
            auto next = std::make_unique<POLYGON>();
            next->Values.Add(line);
            if (UseLink)
                next->Values.Add(Value(record, LinkColumn));
            for (int column : ExtraColumns)
                next->Values.Add(Value(record, column));
            if (WidthColumn != -1)
                SymbolWidth = WidthScale * record.FieldAsFloat(WidthColumn, 1.0f);
            StyleFeature(*next, record, *colours);
            path = next.get();
            pathLine = line;
            table.features.push_back(std::move(next));
        }
        // Every record adds its point to the current path, including the record that opens it.
        path->AddPoint(x, y);
    });
    if (!read)
        return false;
    // The last path is closed here because no line change follows it; an input without records
    // writes a table with no features.
    if (path)
        AppendLength(*path);
    return Written(table.WriteTab(OutputFile), "\nPath Completed OK");
}

bool MakeTab::WritePoints(const std::vector<int>& extras, const std::vector<std::string>& names,
                          const std::function<std::string(int count)>& doneText) {
    // Points always carry a Link field. Without a link column, column 0 fills it, and the job's
    // own UseLink and LinkColumn are changed.
    if (!UseLink) {
        UseLink = true;
        LinkColumn = 0;
    }
    MITAB table;
    table.CoordSys = ProjectionDefinition;
    // Values are added in the same order below: the link first, then each extra.
    table.Fields.push_back(Field("Link", kMitabChar, kTextFieldWidth));
    for (int column : extras)
        table.Fields.push_back(Field(ExtraFieldName(names, column), kMitabChar, kTextFieldWidth));
    const std::unique_ptr<COLOURS> colours = Colours();
    int count = 0;
    const bool read = ReadRecords([&](const MyFile& record, double x, double y) {
        auto point = std::make_unique<POLYGON>();
        point->Values.Add(Value(record, LinkColumn));
        for (int column : extras)
            point->Values.Add(Value(record, column));
        point->AddPoint(x, y);
        StyleFeature(*point, record, *colours);
        table.features.push_back(std::move(point));
        ++count;
    });
    // A read failure skips writing, so no short table is written.
    return read && Written(table.WritePointTab(OutputFile), doneText(count));
}

bool MakeTab::MakePoints() {
    return WritePoints({}, {}, [](int) { return std::string("\nPoints Completed OK"); });
}

bool MakeTab::MakePointsAllColumns() {
    std::vector<std::string> names;
    // Every header column is appended to whatever ExtraColumns already holds.
    if (HeaderNames(names))
        for (int i = 0; i < static_cast<int>(names.size()); ++i)
            ExtraColumns.push_back(i);
    return WritePoints(ExtraColumns, names, [](int count) {
        return "\nPoints Completed - All Fields - OK : # Points : " + std::to_string(count);
    });
}
