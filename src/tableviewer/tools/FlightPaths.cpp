/*
 * Builds a MapInfo table of flight paths from records read either from a file or from grid rows.
 * Both entry points check the column roles and declare the writer's fields with PrepareWriter.
 * They then pass each record with a usable x and y to one PathBuilder, which opens a new feature
 * whenever the line value changes and appends that path's statistics when it closes it. The
 * builder must be closed after the last record, so that the final path gets its statistics before
 * WriteTab writes the table.
 */
#include "tableviewer/tools/FlightPaths.h"

#include <functional>
#include <memory>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/Helpers.h"
#include "foundation/PrintfC.h"
#include "grid/COLOURS.h"
#include "mapinfo/MITAB.h"
#include "platform/core/TextCase.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/MapInfoFields.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {

// COLOURS tables by number.
constexpr int kPseudoColours = 0;
constexpr int kRainbowColours = 2;
// Path lengths come in metres and are written in kilometres: 2500 m gives "2.50".
constexpr double kMetresToKilometres = 0.001;
constexpr int kLineWidth = 20;
constexpr int kLinkWidth = 254;

// One record's values as the builder takes them; x and y stay NullValue until they are read.
struct Record {
    std::string line;
    std::string link;
    std::string colour;
    double x = NullValue;
    double y = NullValue;
};

// Gathers runs into the writer's features.
class PathBuilder {
  public:
    // The colour table is chosen here from the options, and SetRange spreads it over colourMin ..
    // colourMax for every later lookup.
    PathBuilder(const FlightPathOptions& options, MITAB& writer)
        : m_options(options),
          m_writer(writer),
          m_colours(options.rainbow ? kRainbowColours : kPseudoColours, options.invertColour) {
        m_colours.SetRange(options.colourMin, options.colourMax);
    }
    void Add(const Record& record) {
        // A new feature starts when none is open or the line value differs ignoring case, so one
        // line broken by another line's records makes two features. The previous feature is closed
        // first, so its statistics go to it and not to the new one.
        if (!m_path || !SameText(record.line, m_line)) {
            Close();
            auto path = std::make_unique<POLYGON>();
            // Values follow the order in which PrepareWriter declares the fields: Line, then Link
            // only when a link column is set, and Close appends the four numbers after them.
            path->Values.Add(record.line);
            if (m_options.linkColumn >= 0)
                path->Values.Add(record.link);
            // The chart's colour, turned from the framework's blue-green-red order into the
            // red-green-blue order MapInfo colours are written in.
            if (m_options.colourColumn >= 0)
                path->Colour = SwapRedBlue(m_colours.Lookup(
                    TextToFloatOrHash(record.colour, static_cast<float>(NullValue), true), false));
            // The raw pointer stays valid after the move because moving a unique_ptr leaves the
            // object where it is; the writer owns it from here on.
            m_path = path.get();
            m_line = record.line;
            m_writer.features.push_back(std::move(path));
        }
        // Every record, the first included, adds a point to the open feature.
        m_path->AddPoint(record.x, record.y);
    }
    // Does nothing when no feature is open, so a second call or an empty input adds nothing;
    // clearing m_path makes the next Add open a new feature.
    void Close() {
        if (!m_path)
            return;
        m_path->Values.Add(PrintfC("%.2f", m_path->Length() * kMetresToKilometres));
        m_path->Values.Add(PrintfC("%.2f", m_path->Direction()));
        m_path->Values.Add(PrintfC("%.2f", m_path->MinSegmentLength()));
        m_path->Values.Add(PrintfC("%.2f", m_path->MaxSegmentLength()));
        m_path = nullptr;
    }

  private:
    const FlightPathOptions& m_options;
    MITAB& m_writer;
    COLOURS m_colours;
    POLYGON* m_path = nullptr;
    std::string m_line;
};

// Line, X and Y are required; the link and colour columns may stay -1.
Status CheckRoles(const FlightPathOptions& options) {
    if (options.lineColumn < 0 || options.xColumn < 0 || options.yColumn < 0)
        return Status::Fail("Error! make sure the Line, X and Y are selected correctly!");
    return Status::Ok();
}

void PrepareWriter(const FlightPathOptions& options, MITAB& writer) {
    writer.CoordSys = options.coordSys;
    writer.Fields.push_back(MakeField("Line", kFieldChar, kLineWidth));
    if (options.linkColumn >= 0)
        writer.Fields.push_back(MakeField("Link", kFieldChar, kLinkWidth));
    // Float fields, in the order in which Close appends their values.
    for (const char* name : {"Length_km", "Direction_deg", "MinSpacing", "MaxSpacing"})
        writer.Fields.push_back(MakeField(name, kFieldFloat));
}

// True when the x or the y text is its column's declared null (a GDF field's): no position,
// as a missing number is none.
bool DeclaredNullPosition(const FlightPathOptions& options, std::string_view x,
                          std::string_view y) {
    return IsDeclaredNullText(x, options.declaredNulls, options.xColumn) ||
           IsDeclaredNullText(y, options.declaredNulls, options.yColumn);
}

}  // namespace

Status SaveFlightPathFromFile(const std::string& input, SplitRule rule,
                              const FlightPathOptions& options, const std::string& output) {
    if (Status roles = CheckRoles(options); !roles)
        return roles;
    MyFile file(input);
    file.Split = rule;
    if (!file.OpenRead())
        return Status::Fail("Unable to read input file!");
    MITAB writer;
    PrepareWriter(options, writer);
    PathBuilder builder(options, writer);
    // Skips the first firstDataLine lines; the empty loop also stops when the file ends early.
    for (int i = 0; i < options.firstDataLine && file.ReadLine(false); ++i) {
    }
    while (file.ReadLine(true)) {
        Record record;
        record.x = file.FieldAsDouble(options.xColumn, NullValue);
        record.y = file.FieldAsDouble(options.yColumn, NullValue);
        // A record with no number or a declared null for x or y is dropped without closing the
        // open path, so that path continues across it.
        if (record.x == NullValue || record.y == NullValue ||
            DeclaredNullPosition(options, file.Field(options.xColumn), file.Field(options.yColumn)))
            continue;
        record.line = file.Field(options.lineColumn);
        record.link = file.Field(options.linkColumn);
        record.colour = file.Field(options.colourColumn);
        builder.Add(record);
    }
    // A read failure returns before anything is written.
    if (!file.FinishReading())
        return InputReadFailure(input);
    builder.Close();
    return writer.WriteTab(output);
}

Status SaveFlightPathFromGrid(const TStringGrid& grid, const FlightPathOptions& options,
                              const std::string& output) {
    if (Status roles = CheckRoles(options); !roles)
        return roles;
    MITAB writer;
    PrepareWriter(options, writer);
    PathBuilder builder(options, writer);
    // A negative first line starts at row 0.
    for (int r = std::max(options.firstDataLine, 0); r < grid.RowCount(); ++r) {
        Record record;
        record.line = grid.Cell(options.lineColumn, r);
        record.x = TextToDouble(grid.Cell(options.xColumn, r), NullValue);
        record.y = TextToDouble(grid.Cell(options.yColumn, r), NullValue);
        // Unlike the file reader, this also skips rows whose line cell is empty.
        if (record.line.empty() || record.x == NullValue || record.y == NullValue ||
            DeclaredNullPosition(options, grid.CellView(options.xColumn, r),
                                 grid.CellView(options.yColumn, r)))
            continue;
        // Link and colour are read only when their columns are set, and stay empty otherwise.
        if (options.linkColumn >= 0)
            record.link = grid.Cell(options.linkColumn, r);
        if (options.colourColumn >= 0)
            record.colour = grid.Cell(options.colourColumn, r);
        builder.Add(record);
    }
    builder.Close();
    return writer.WriteTab(output);
}
