#include "tableviewer/tools/RangeClasses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "tableviewer/tools/CellNumbers.h"

namespace {

struct RangeClass {
    double lo;
    double hi;
    double centre;
};

std::string WholeText(double value) {
    char text[64];
    // Adding 0.0 turns a truncated -0.5 (negative zero) into "0".
    std::snprintf(text, sizeof text, "%.0f", value + 0.0);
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
    const int c = grid.ColCount();
    result.CopyCells(grid);
    result.SetColCount(c + 6);
    const char* names[] = {"Row", "ValStr", "Val", "Min", "Max", "RangeIDX"};
    if (result.RowCount() > 0) {
        for (int i = 0; i < 6; ++i)
            result.SetCell(c + i, 0, names[i]);
    }
    for (int r = 0; r < result.RowCount(); ++r)
        result.SetCell(c + 1, r, grid.CellView(options.column, r));
    for (int r = std::max(options.firstRow, 0); r < result.RowCount(); ++r) {
        const std::optional<double> v = CellNumber(grid.CellView(options.column, r));
        if (!v)
            continue;
        const auto found =
            std::lower_bound(classes.begin(), classes.end(), *v,
                             [](const RangeClass& k, double value) { return k.hi < value; });
        if (found == classes.end() || found->lo > *v)
            continue;
        result.SetCell(c, r, std::to_string(r));
        result.SetCell(c + 2, r, NumberText(*v));
        result.SetCell(c + 3, r, WholeText(found->lo));
        result.SetCell(c + 4, r, WholeText(found->hi));
        result.SetCell(c + 5, r, NumberText(found->centre));
    }
    return Status::Ok();
}
