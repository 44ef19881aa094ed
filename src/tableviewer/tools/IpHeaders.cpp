/*
 * Builds a comma-separated summary of an IP receiver header, read as its raw lines, plus two grid
 * and memo helpers. `Header` looks up a key line and reads the line after it as its value.
 * `BinHeaderSummary` first builds the shared tail fields: electrode count, current, drift, start
 * time split two ways, the matching ".bin" file and the keyed columns. It then writes one row for
 * each transmitter end and each receiver station, in the order of `kSummaryHeader`. `FixNorthings`
 * shifts the northing columns of a grid, and `BitTestLines` prints fixed bit patterns.
 */
#include "tableviewer/tools/IpHeaders.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"

namespace {

// A missing field reads as empty text rather than failing.
std::string FieldAt(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

constexpr const char* kSummaryHeader =
    "File,ULine,Line,ArrayType,TxRx,East,North,Length,#Elec,TXCurr,ScanDrift,Date,Time,"
    "dateTime,BinFile,BinFileSize,Application,DeviceName,FileType,TriggerMode,ScanRate,"
    "#scans,ScanChannels,ProjectName,RampWidth,Measurments,DeSpikeTh,RollUp,"
    "RemoveTellurics,NotchCentre,NotchWidth,#Repeats";
constexpr const char* kKeyedColumns[] = {
    "[APPLICATION]",      "[DEVICE NAME]",     "[FILE TYPE]",          "[TRIGGER MODE]",
    "[SCAN RATE (Hz)]",   "[NUMBER OF SCANS]", "[SCAN CHANNELS]",      "[Project Name]",
    "[Ramp Width]",       "[Measurements]",    "[De-Spike Threshold]", "[Roll-up]",
    "[Remove Tellurics]", "[Notch Centre]",    "[Notch Width]",        "[Number of Repeats]"};
// The northing the survey's local stations sit above, in metres.
constexpr double kNorthingOffset = 6700000.0;
// Columns from this index on print the northing with two decimals.
constexpr int kTwoDecimalColumn = 5;

class Header {
  public:
    explicit Header(const FileGrid& table) {
        for (int i = 0; i < table.rawLines->Count(); ++i)
            m_lines.push_back(table.rawLines->Strings(i));
    }
    // A key is a whole line matched by `SameText`; the first match wins, and -1 means no such
    // line.
    int Find(std::string_view key) const {
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            if (SameText(m_lines[i], key))
                return static_cast<int>(i);
        }
        return -1;
    }
    // An index outside the lines reads as empty, so offsets past the end of the header are
    // harmless.
    std::string Line(int index) const {
        return index >= 0 && index < static_cast<int>(m_lines.size()) ? m_lines[index] : "";
    }
    // The line after the key; empty when the key is missing.
    std::string Value(std::string_view key) const {
        const int at = Find(key);
        return at < 0 ? std::string() : Line(at + 1);
    }
    std::string Trimmed(std::string_view key) const { return std::string(Trim(Value(key))); }

  private:
    std::vector<std::string> m_lines;
};

// Applied to the start time, ' ' to ',' gives the Date and Time columns, and ' ' to '_' gives the
// single dateTime column.
std::string Replaced(std::string text, char from, char to) {
    for (char& c : text) {
        if (c == from)
            c = to;
    }
    return text;
}

std::string WithoutLast(const std::string& text) {
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

}  // namespace

std::string BinHeaderSummary(const FileGrid& table, bool headerOnly) {
    if (headerOnly)
        return std::string(kSummaryHeader) + "\n";
    if (!SameText(table.extension, ".bi^") || !table.rawLines)
        return "";
    const Header header(table);
    const std::string folder = WithTrailingSeparator(table.folder);
    // The file's full path is quoted so that a comma in it stays in the File column.
    const std::string q = "\"" + folder + table.fileName + "\"";

    const std::string bin = FindSibling(folder + table.baseName + ".bin");
    // With no ".bin" beside the header, both BinFile columns still get text, so every row keeps
    // its column count.
    std::string binPart = ",_ERROR_NO_MATCHING_BIN_FILE_________,N/A";
    if (!bin.empty())
        binPart = "," + FileNameOfPath(bin) + "," + std::to_string(FileSize64(bin));

    const bool hasStart = header.Find("[START TIME]") >= 0;
    const std::string start = header.Value("[START TIME]");
    const std::string a = "," + (hasStart ? Replaced(start, ' ', ',') : "");
    const std::string b = "," + (hasStart ? Replaced(start, ' ', '_') : "");

    if (header.Find("[SCAN CHANNELS]") < 0)
        return q + ",NO_SCAN_CHANNELS_FOUND\n";
    // A value that is no number gives 0 receiver rows.
    const int count = TextToIntDef(header.Trimmed("[SCAN CHANNELS]"), 0);
    const std::string electrodes = header.Trimmed("[SCAN CHANNELS]");

    std::string t = "," + electrodes + "," + header.Trimmed("[Tx Current (mAmp)]") + "," +
                    header.Trimmed("[SCAN DRIFT]") + a + b + binPart;
    std::string keyed;
    for (const char* key : kKeyedColumns)
        keyed += ", \"" + header.Trimmed(key) + "\"";
    // Receiver rows carry the dipole length in the Length column. It is taken from `t` before the
    // keyed columns are appended, so both tails end with the 16 keyed values once.
    const std::string r = "," + header.Trimmed("[Dipole Length]") + t + keyed;
    t += keyed;

    if (header.Find("[Array Type]") < 0)
        return q + ",NO_ARRAY_TYPE_FOUND\n";
    if (header.Find("[Line Number]") < 0)
        return q + ",NO_LINE_NUMER_FOUND\n";
    const int txKey = header.Find("[Tx Dipole]");
    if (txKey < 0)
        return q + ",NO_TX_DIPOLE_FOUND\n";
    const std::string arrayType = header.Trimmed("[Array Type]");
    const std::string label = header.Trimmed("[Line Number]");

    const std::vector<std::string> tx = SplitAtBlanks(header.Line(txKey + 1));
    const std::string tx1(Trim(FieldAt(tx, 0)));
    const std::string tx2(Trim(FieldAt(tx, 1)));
    // Example: a Tx line "10 30" gives tx1 "10", tx2 "30" and a length of |10 - 30| = 20.
    const long length = std::labs(static_cast<long>(TextToIntDef(tx1, 0)) - TextToIntDef(tx2, 0));
    const std::string txTail = "," + std::to_string(length) + t;
    // Columns: File, ULine (station plus kind), Line, ArrayType, TxRx, East (station minus its
    // last character, so "12E" gives "12"), North, then the tail.
    auto row = [&](const std::string& line, const std::string& kind, const std::string& north,
                   const std::string& tail) {
        return q + "," + line + kind + "," + label + "," + arrayType + "," + kind + "," +
               WithoutLast(line) + "," + north + tail;
    };
    std::string text = row(label, "Tx", tx1, txTail);
    // Equal ends give a single Tx row.
    if (!SameText(tx1, tx2))
        text += "\n" + row(label, "Tx", tx2, txTail);

    if (const int key = header.Find("[Rx Electrodes]"); key >= 0) {
        for (int j = 0; j < count; ++j) {
            // Electrode rows start three lines below the key, one per counted channel: field 1 is
            // the station and field 2 the northing.
            const std::vector<std::string> f = SplitAtBlanks(header.Line(key + 3 + j));
            text += "\n" + row(FieldAt(f, 1), "RxE", FieldAt(f, 2), r);
        }
    } else if (const int dipoles = header.Find("[Rx Dipoles]"); dipoles >= 0) {
        for (int k = 0; k < count; ++k) {
            // Dipole rows start two lines below the key. Field 7 is the station. The first dipole
            // also adds a row for field 1, and every dipole adds a row for field 2.
            const std::vector<std::string> f = SplitAtBlanks(header.Line(dipoles + 2 + k));
            if (k == 0)
                text += "\n" + row(FieldAt(f, 7), "Rx", FieldAt(f, 1), r);
            text += "\n" + row(FieldAt(f, 7), "Rx", FieldAt(f, 2), r);
        }
    }
    return text + "\n";
}

void FixNorthings(TStringGrid& grid, int labelRow) {
    if (labelRow < 0 || labelRow >= grid.RowCount())
        return;
    char text[64];
    // Columns are matched by name in the label row, so their positions may vary. Only the cells
    // below the label row change.
    for (int c = 0; c < grid.ColCount(); ++c) {
        const std::string_view name = grid.CellView(c, labelRow);
        if (!SameText(name, "C1Y") && !SameText(name, "C2Y") && !SameText(name, "P1Y") &&
            !SameText(name, "P2Y") && !SameText(name, "PltPt"))
            continue;
        for (int r = labelRow + 1; r < grid.RowCount(); ++r) {
            const double value = TextToDouble(grid.CellView(c, r), 0.0) + kNorthingOffset;
            // Example: "123.456" becomes "6700123.5" in column 3 and "6700123.46" in column 6.
            std::snprintf(text, sizeof text, c < kTwoDecimalColumn ? "%9.1f" : "%9.2f", value);
            grid.SetCell(c, r, text);
        }
    }
}

std::vector<std::string> BitTestLines() {
    constexpr int kBitsOf = 97;
    std::vector<std::string> lines;
    // The first eight lines give `kBitsOf`'s bits, lowest first.
    for (int bit = 0; bit < 8; ++bit)
        lines.push_back((kBitsOf >> bit) & 1 ? "1 " : "0 ");
    char text[64];
    for (int value : {34, 2, 36, 4, 40, 8, 48, 16}) {
        // Each later line prints the value, then its bits of weight 2, 4, 8, 16 and 32, in that
        // order.
        auto b = [value](int weight) { return (value & weight) ? '1' : '0'; };
        std::snprintf(text, sizeof text, "%d: %c %c %c %c %c ", value, b(2), b(4), b(8), b(16),
                      b(32));
        lines.push_back(text);
    }
    return lines;
}
