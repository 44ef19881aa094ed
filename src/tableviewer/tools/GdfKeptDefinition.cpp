#include "tableviewer/tools/GdfKeptDefinition.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Conversions.h"
#include "platform/core/TextCase.h"
#include "tableviewer/tools/GdfTools.h"

namespace {

constexpr std::string_view kFieldRecord = "RT=;";
constexpr std::string_view kDataRecord = "RT=DATA";
constexpr std::string_view kEndDefinition = "END DEFN";
// Where the attributes after a field's format part ("F10.3:NULL=-99.9,UNIT=nT").
constexpr std::string_view kAttributeEnds = ":,;";

// One field line of the definition.
struct KeptField {
    std::size_t line = 0;
    std::string name;
    int count = 1;             // the columns the field makes ("30F9.2" makes 30)
    std::string element;       // the format of each of them ("F9.2")
    std::size_t formatAt = 0;  // where the format text stands in its line
    std::size_t formatLength = 0;
    std::string nullText;
};

// The text after the record type of a field line: after "RT=;", or after "RT=DATA" and its
// ';' in definitions that give their data records a type.
std::optional<std::size_t> FieldTextStart(std::string_view line, bool dataRecords) {
    if (!dataRecords) {
        const std::size_t at = line.find(kFieldRecord);
        if (at == std::string_view::npos)
            return std::nullopt;
        return at + kFieldRecord.size();
    }
    std::size_t at = line.find(kDataRecord);
    if (at == std::string_view::npos)
        return std::nullopt;
    at += kDataRecord.size();
    while (at < line.size() && line[at] == ' ')
        ++at;
    if (at >= line.size() || line[at] != ';')
        return std::nullopt;
    return at + 1;
}

std::optional<KeptField> ReadField(const std::string& line, std::size_t index, bool dataRecords) {
    const std::optional<std::size_t> start = FieldTextStart(line, dataRecords);
    if (!start)
        return std::nullopt;
    std::size_t from = *start;
    // A record-type pseudo-field ("RT:A4;") before the field is no column.
    from += RecordTypeFieldLength(std::string_view(line).substr(from));
    const std::string_view rest = std::string_view(line).substr(from);
    if (StartsWithIgnoreCase(Trim(rest), kEndDefinition))
        return std::nullopt;
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    KeptField field;
    field.line = index;
    field.name = std::string(Trim(rest.substr(0, colon)));
    const std::size_t formatEnd =
        std::min(rest.find_first_of(kAttributeEnds, colon + 1), rest.size());
    const std::string_view raw = rest.substr(colon + 1, formatEnd - colon - 1);
    const std::string_view format = Trim(raw);
    if (field.name.empty() || format.empty())
        return std::nullopt;
    field.formatAt = from + colon + 1 + static_cast<std::size_t>(format.data() - raw.data());
    field.formatLength = format.size();
    std::size_t digits = 0;
    while (digits < format.size() && std::isdigit(static_cast<unsigned char>(format[digits])))
        ++digits;
    field.count = digits == 0 ? 1 : TextToIntDef(format.substr(0, digits), 0);
    if (field.count < 1)
        return std::nullopt;
    field.element = std::string(format.substr(digits));
    if (formatEnd < rest.size() && rest[formatEnd] != ';')
        field.nullText = GdfDeclaredNull(rest.substr(formatEnd + 1), rest[formatEnd] == ':');
    return field;
}

// A field format's parts: "F12.3" gives 'F', 12 and 3; "I5" gives 'I', 5 and no decimals.
struct FormatParts {
    char letter = 0;
    int width = 0;
    int decimals = 0;
};

std::optional<FormatParts> PartsOf(std::string_view format) {
    if (format.size() < 2)
        return std::nullopt;
    FormatParts parts;
    parts.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    const std::size_t point = format.find('.');
    parts.width =
        TextToIntDef(format.substr(1, point == std::string_view::npos ? point : point - 1), 0);
    if (point != std::string_view::npos)
        parts.decimals = TextToIntDef(format.substr(point + 1), -1);
    if (parts.width < 1 || parts.decimals < 0)
        return std::nullopt;
    return parts;
}

// One element format for every column of a field of several once an edited value no longer
// fits it: the widest whole part and the most decimals of the field's own format and of each
// column's widened one, so the columns keep one field and its keywords. Whole numbers go into
// a decimal field; "" when the columns want formats that share no element (text beside
// numbers, exponents beside plain decimals).
std::string WidenedElement(FileGrid& table, int first, const KeptField& field) {
    std::vector<std::string> formats{field.element};
    for (int e = 0; e < field.count; ++e)
        formats.push_back(table.GdfWidenedFormat(first + e, field.nullText));
    char letter = 0;
    int whole = 0;
    int decimals = 0;
    for (const std::string& format : formats) {
        if (format.empty())
            continue;  // a column of nulls only: any number field holds it
        const std::optional<FormatParts> parts = PartsOf(format);
        if (!parts)
            return "";
        const bool numbers = parts->letter == 'I' || parts->letter == 'F';
        if (letter == 0)
            letter = parts->letter;
        else if (letter != parts->letter && !(numbers && (letter == 'I' || letter == 'F')))
            return "";
        if (parts->letter == 'F')
            letter = 'F';
        // The point takes a place of its own beside the decimals.
        whole = std::max(whole, parts->width - (parts->decimals > 0 ? parts->decimals + 1 : 0));
        decimals = std::max(decimals, parts->decimals);
    }
    if (letter == 0)
        return "";
    if (letter == 'A' || letter == 'I')
        return letter + std::to_string(whole);
    return letter + std::to_string(whole + (decimals > 0 ? decimals + 1 : 0)) + "." +
           std::to_string(decimals);
}

// The line with its "DEFN <n>" numbered `number`; a line without a number stays.
std::string Numbered(std::string line, int number) {
    std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos || !StartsWithIgnoreCase(std::string_view(line).substr(at), "DEFN"))
        return line;
    at += 4;
    const std::size_t digits = line.find_first_not_of(' ', at);
    if (digits == std::string::npos || digits == at ||
        !std::isdigit(static_cast<unsigned char>(line[digits])))
        return line;
    const std::size_t end = line.find_first_not_of("0123456789", digits);
    return line.replace(digits, (end == std::string::npos ? line.size() : end) - digits,
                        std::to_string(number));
}

// A ";END DEFN" that closes the last field's own line, cut off; true when there was one.
bool CutEndOfDefinition(std::string& line) {
    const std::size_t semicolon = line.rfind(';');
    if (semicolon == std::string::npos ||
        !StartsWithIgnoreCase(Trim(std::string_view(line).substr(semicolon + 1)), kEndDefinition))
        return false;
    line.erase(semicolon);
    return true;
}

}  // namespace

std::vector<std::string> KeptGdfDefinition(FileGrid& table,
                                           std::vector<FileGrid::GdfField>& fields) {
    fields.assign(static_cast<std::size_t>(std::max(table.columnCount, 0)), {});
    const std::vector<std::string>& lines = table.definitionLines;
    if (lines.empty())
        return GdfDefinitionLines(table);

    // The fields as the reader takes them: records of type "RT=" name the columns, else
    // those of type "RT=DATA".
    std::vector<KeptField> kept;
    bool dataRecords = false;
    for (const bool typed : {false, true}) {
        dataRecords = typed;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (std::optional<KeptField> field = ReadField(lines[i], i, typed))
                kept.push_back(std::move(*field));
        if (!kept.empty())
            break;
    }
    std::vector<char> fieldLine(lines.size(), 0);
    for (const KeptField& field : kept)
        fieldLine[field.line] = 1;

    // Each column of the definition by its name: the field it belongs to and its place there.
    std::multimap<std::string, std::pair<std::size_t, int>> byName;
    for (std::size_t f = 0; f < kept.size(); ++f)
        for (int k = 1; k <= kept[f].count; ++k)
            byName.emplace(GdfColumnName(kept[f].name, kept[f].count, k), std::make_pair(f, k));
    std::vector<char> used(kept.size(), 0);

    std::vector<std::string> out;
    std::size_t firstField = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (fieldLine[i]) {
            firstField = i;
            break;
        }
        out.push_back(lines[i]);
    }
    bool endOnLastField = false;
    int number = 0;
    const auto header = [&](int c) { return table.GetCell(c, table.headerRow); };
    for (int c = 0; c < table.columnCount;) {
        // The field whose first column this is, when the columns of all of it follow in order.
        std::optional<std::size_t> match;
        const auto [from, to] = byName.equal_range(header(c));
        for (auto it = from; it != to && !match; ++it) {
            const auto [f, k] = it->second;
            if (used[f] || k != 1 || c + kept[f].count > table.columnCount)
                continue;
            bool whole = true;
            for (int e = 2; e <= kept[f].count && whole; ++e)
                whole = header(c + e - 1) == GdfColumnName(kept[f].name, kept[f].count, e);
            if (whole)
                match = f;
        }
        if (match) {
            const KeptField& field = kept[*match];
            const FileGrid::GdfField element{field.element, field.nullText};
            bool holds = true;
            for (int e = 0; e < field.count && holds; ++e)
                holds = table.GdfFieldHolds(c + e, element);
            std::string line = lines[field.line];
            FileGrid::GdfField written = element;
            if (!holds) {
                // An edited value no longer fits: the format grows as for a new column, and
                // the field keeps its null and keywords.
                written.format = field.count == 1 ? table.GdfWidenedFormat(c, field.nullText)
                                                  : WidenedElement(table, c, field);
                holds = !written.format.empty();
                for (int e = 0; e < field.count && holds; ++e)
                    holds = table.GdfFieldHolds(c + e, written);
                line.replace(
                    field.formatAt, field.formatLength,
                    (field.count == 1 ? "" : std::to_string(field.count)) + written.format);
            }
            if (holds) {
                used[*match] = 1;
                endOnLastField = CutEndOfDefinition(line) || endOnLastField;
                out.push_back(Numbered(line, ++number));
                for (int e = 0; e < field.count; ++e)
                    fields[static_cast<std::size_t>(c + e)] = written;
                c += field.count;
                continue;
            }
        }
        // Of the record type the others have: a reader takes the fields of one type only.
        std::string line = table.GdfDefinitionLine(c);
        if (const std::size_t type = line.find(kFieldRecord);
            dataRecords && type != std::string::npos)
            line.replace(type, kFieldRecord.size(), std::string(kDataRecord) + ";");
        out.push_back(Numbered(line, ++number));
        ++c;
    }
    if (endOnLastField && number > 0)
        out.back() += ";" + std::string(kEndDefinition);
    for (std::size_t i = firstField; i < lines.size(); ++i)
        if (!fieldLine[i])
            out.push_back(Numbered(lines[i], number + 1));
    return out;
}
