#include "tableviewer/tools/RangeClasses.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tableviewer/tools/CellNumbers.h"

namespace {

struct RangeClass {
    double lo;
    double hi;
    double centre;
};

struct ClassTexts {
    std::string lo;
    std::string hi;
    std::string centre;
};

constexpr int kResultColumns = 6;
constexpr std::string_view kResultNames[kResultColumns] = {"Row", "ValStr", "Val",
                                                           "Min", "Max",    "RangeIDX"};

// The text "%.0f" gives a whole number.
std::string WholeText(double value) {
    // Adding 0.0 turns a truncated -0.5 (negative zero) into "0".
    value += 0.0;
    // Whole numbers within 64 bits print as integers; the rest (far beyond any survey
    // value) through printf.
    constexpr double kInt64Limit = 9.2e18;
    if (std::fabs(value) < kInt64Limit) {
        char digits[24];
        char* end =
            std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
        return std::string(digits, end);
    }
    char text[400];  // a double in fixed notation has at most 309 integer digits
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// The classes of the loop the tool always had: g = trunc(f) while below the upper limit,
// bounds g and trunc(g + increment), next f = g + increment.
std::vector<RangeClass> BuildClasses(double min, double upper, double inc) {
    std::vector<RangeClass> classes;
    double f = min;
    for (;;) {
        const double g = std::trunc(f);
        if (g >= upper)
            break;
        classes.push_back({g, std::trunc(g + inc), g + inc / 2.0});
        // Far from zero an increment can vanish in the sum: the loop would never end.
        if (std::trunc(g + inc) <= g)
            break;
        f = g + inc;
    }
    return classes;
}

}  // namespace

Status MakeRangeClasses(const TStringGrid& grid, const RangeClassOptions& options,
                        TStringGrid& result) {
    if (!options.hasTable)
        return Status::Fail("Error!");
    if (options.column < 0 || options.column >= options.tableColumns ||
        options.column >= grid.ColCount())
        return Status::Fail("Field choice Error!");
    const std::optional<double> min = CellNumber(options.minText);
    if (!min)
        return Status::Fail("Min Error!");
    const std::optional<double> max = CellNumber(options.maxText);
    if (!max)
        return Status::Fail("Max Error!");
    const std::optional<double> inc = CellNumber(options.incText);
    if (!inc || *inc < 1.0 || (*max + *inc - std::trunc(*min)) / *inc > kMaxRangeClasses)
        return Status::Fail("Inc Error!");
    if (*min > *max)
        return Status::Fail("Min > Max Error!");

    const std::vector<RangeClass> classes = BuildClasses(*min, *max + *inc, *inc);
    // The texts of a class, made the first time a value falls in it.
    std::unordered_map<std::size_t, ClassTexts> classTexts;
    const int c = grid.ColCount();
    const int rows = grid.RowCount();
    result.BeginUpdate();
    result.ClearCells();
    result.SetColCount(c + kResultColumns);
    result.SetRowCount(rows);
    // Each row is written once, whole: cells written one by one would move the row with
    // each of them.
    std::vector<std::string_view> cells(static_cast<std::size_t>(c + kResultColumns));
    char rowText[16];
    std::string valueText;
    const int firstRow = std::max(options.firstRow, 0);
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < c; ++k)
            cells[static_cast<std::size_t>(k)] = grid.CellView(k, r);
        for (int i = 0; i < kResultColumns; ++i)
            cells[static_cast<std::size_t>(c + i)] = r == 0 ? kResultNames[i] : std::string_view();
        cells[static_cast<std::size_t>(c + 1)] = grid.CellView(options.column, r);
        const std::optional<double> v =
            r >= firstRow ? CellNumber(grid.CellView(options.column, r)) : std::nullopt;
        const auto found =
            v ? std::lower_bound(classes.begin(), classes.end(), *v,
                                 [](const RangeClass& k, double value) { return k.hi < value; })
              : classes.end();
        if (found != classes.end() && found->lo <= *v) {
            const auto index = static_cast<std::size_t>(found - classes.begin());
            auto [entry, made] = classTexts.try_emplace(index);
            if (made)
                entry->second = {WholeText(found->lo), WholeText(found->hi),
                                 NumberText(found->centre)};
            char* end = std::to_chars(rowText, rowText + sizeof rowText, r).ptr;
            valueText = NumberText(*v);
            cells[static_cast<std::size_t>(c)] = std::string_view(rowText, end);
            cells[static_cast<std::size_t>(c + 2)] = valueText;
            cells[static_cast<std::size_t>(c + 3)] = entry->second.lo;
            cells[static_cast<std::size_t>(c + 4)] = entry->second.hi;
            cells[static_cast<std::size_t>(c + 5)] = entry->second.centre;
        }
        result.SetRowCells(r, cells);
    }
    result.EndUpdate();
    return Status::Ok();
}
