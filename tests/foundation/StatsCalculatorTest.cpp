#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/MedianSelect.h"
#include "foundation/StatsCalculator.h"

namespace {

StatsCalculator FromValues(float factor, std::initializer_list<double> values) {
    StatsCalculator s(factor);
    for (double v : values)
        s.Add(v, false);
    return s;
}

TEST(StatsCalculator, OutlierFactorsOnTheDocumentedValues) {
    struct Case {
        float factor;
        float sd;
        int outliers;
    };
    const Case cases[] = {{3.0f, 43.6177f, 0}, {-1.0f, 43.6177f, 0}, {0.0f, 0.0f, 5}};
    for (const Case& c : cases) {
        StatsCalculator s = FromValues(c.factor, {1, 2, 3, 4, 100});
        EXPECT_FLOAT_EQ(s.GetMean(), 22.0f) << c.factor;
        EXPECT_NEAR(s.GetSD(), c.sd, 1e-3) << c.factor;
        EXPECT_EQ(s.GetOutliers(), c.outliers) << c.factor;
        EXPECT_FLOAT_EQ(s.GetSum(), 110.0f);
        EXPECT_DOUBLE_EQ(s.GetSumOfSquares(), 10030.0);
    }
}

TEST(StatsCalculator, ZeroMeanNeverEntersTheRejectionLoop) {
    for (float factor : {-1.0f, 0.0f, 3.0f}) {
        StatsCalculator s = FromValues(factor, {-1, 1});
        EXPECT_FLOAT_EQ(s.GetMean(), 0.0f);
        EXPECT_NEAR(s.GetSD(), std::sqrt(2.0f), 1e-6);
        EXPECT_EQ(s.GetOutliers(), 0);
        EXPECT_FLOAT_EQ(s.GetCV(), 0.0f);
    }
}

TEST(StatsCalculator, EmptyFlatAndSingleColumns) {
    StatsCalculator empty(-1);
    EXPECT_FLOAT_EQ(empty.GetSum(), 0);
    EXPECT_FLOAT_EQ(empty.GetMean(), 0);
    EXPECT_FLOAT_EQ(empty.GetMin(), 1.0e32f);
    EXPECT_FLOAT_EQ(empty.GetMax(), -1.0e32f);
    EXPECT_EQ(empty.StatText(5), "");
    EXPECT_EQ(empty.StatText(7), "");
    EXPECT_FLOAT_EQ(empty.GetMedian(), 0);

    StatsCalculator one = FromValues(3, {7.5});
    EXPECT_FLOAT_EQ(one.GetMean(), 7.5f);
    EXPECT_FLOAT_EQ(one.GetSD(), 0);

    // A spread within a double's rounding of the values is no spread; any spread beyond it
    // is, however small the values.
    struct Flat {
        const char* what;
        std::vector<double> values;
        bool spread;
    };
    const Flat flats[] = {
        {"equal values", {5.25, 5.25, 5.25}, false},
        {"rounding of large values", {9794297.7, 9794297.7 + 1e-9, 9794297.7}, false},
        {"a spread of 2e-5 near 5", {5.00001, 5.00002, 5.00003}, true},
        {"small values", {1e-6, 2e-6, 5e-5}, true},
        {"tiny values", {1e-15, 3e-15}, true},
    };
    for (const Flat& f : flats) {
        StatsCalculator s(3);
        for (double v : f.values)
            s.Add(v, false);
        EXPECT_EQ(s.GetSD() > 0, f.spread) << f.what;
        EXPECT_EQ(s.GetCV() > 0, f.spread) << f.what;
        EXPECT_EQ(s.GetOutliers(), 0) << f.what;
    }

    StatsCalculator negative = FromValues(-1, {-3, -5});
    EXPECT_FLOAT_EQ(negative.GetCV(), 0);
}

TEST(StatsCalculator, AddAppliesTheNullTestOnlyWhenAsked) {
    StatsCalculator s(-1);
    s.SetOwnNull(-5);
    s.Add(-5, true);
    s.Add(-99999.0f, true);
    s.Add(1e30f, false);
    s.Add(-5, false);
    s.Add(2, true);
    EXPECT_EQ(s.GetCount(), 2);
    EXPECT_EQ(s.GetNulls(), 3);
    EXPECT_EQ(s.GetFloats(), 2);
}

// One text in a table column whose own null is the LAS -999.25: what it counts as. A null,
// however written, and an empty cell count one null and no string; an integer beyond 32 bits
// is a float; only a text that is no number is a string (and, for the flight-path colouring,
// also a null with its character-code sum as a value).
TEST(StatsCalculator, EachTextCountsOnce) {
    struct Case {
        const char* text;
        int count, nulls, strings;
        const char* type;
        double value;  // the value kept when count is 1
    };
    const Case cases[] = {
        {"1.5e3", 1, 0, 0, "FLOAT", 1500},
        {"1e-06", 1, 0, 0, "FLOAT", 1e-06},
        {"1e3", 1, 0, 0, "FLOAT", 1000},
        {" 42 ", 1, 0, 0, "INTEGER", 42},
        {"\t7", 1, 0, 0, "INTEGER", 7},
        {"abc", 1, 1, 1, "STRING", 294},
        {"Hello World", 1, 1, 1, "STRING", 520},
        {"", 0, 1, 0, "STRING", 0},
        {"   ", 0, 1, 0, "STRING", 0},
        {"-99999", 0, 1, 0, "INTEGER", 0},
        {"-99999.0", 0, 1, 0, "FLOAT", 0},
        {"-99999.00", 0, 1, 0, "FLOAT", 0},
        {"-999.25", 0, 1, 0, "FLOAT", 0},
        {"-999.2500", 0, 1, 0, "FLOAT", 0},
        {"-1e+32", 0, 1, 0, "FLOAT", 0},
        {"2147483647", 1, 0, 0, "INTEGER", 2147483647.0},
        {"-2147483648", 1, 0, 0, "INTEGER", -2147483648.0},
        {"2147483648", 1, 0, 0, "FLOAT", 2147483648.0},
        {"-2147483649", 1, 0, 0, "FLOAT", -2147483649.0},
        {"3000000000", 1, 0, 0, "FLOAT", 3000000000.0},
    };
    for (const Case& c : cases) {
        StatsCalculator s(-1);
        s.SetOwnNull(-999.25f);
        s.AddText(c.text);
        EXPECT_EQ(s.GetCount(), c.count) << c.text;
        EXPECT_EQ(s.GetNulls(), c.nulls) << c.text;
        EXPECT_EQ(s.GetStrings(), c.strings) << c.text;
        EXPECT_EQ(s.StatText(StatsCalculator::StatType), c.type) << c.text;
        if (c.count == 1 && !s.GetValues().empty()) {
            EXPECT_EQ(s.GetValues()[0], c.value) << c.text;
        }
        EXPECT_EQ(s.StatText(StatsCalculator::StatTotal), "1") << c.text;
    }
}

// Whole columns: "total" is the number of rows, and the figures are those of the numbers.
TEST(StatsCalculator, NumericColumnsKeepTheirTypeAndRows) {
    // Nulls written as the file's NULL line and as the default float null, among readings
    // with six decimals: a float column whose statistics print with six.
    StatsCalculator las(-1);
    las.SetOwnNull(-99999.0f);
    for (const char* t : {"0.725000", "-99999.0", "1.505000", "-99999", "-99999.00"})
        las.AddText(t);
    EXPECT_EQ(las.StatText(StatsCalculator::StatType), "FLOAT");
    EXPECT_EQ(las.GetCount(), 2);
    EXPECT_EQ(las.GetNulls(), 3);
    EXPECT_EQ(las.GetStrings(), 0);
    EXPECT_EQ(las.StatText(StatsCalculator::StatTotal), "5");
    EXPECT_EQ(las.GetDecimals(), 6);
    EXPECT_EQ(Trim(las.StatText(StatsCalculator::StatMean)), "1.115000");

    // An empty cell among small floats and a table's own null: no string column, and the
    // extremes keep their digits.
    StatsCalculator small(-1);
    small.SetOwnNull(FileGrid::kCellNull);
    for (const char* t : {"1.25e-3", "-99999.99", "4.5e-4", ""})
        small.AddText(t);
    EXPECT_EQ(small.StatText(StatsCalculator::StatType), "FLOAT");
    EXPECT_EQ(small.GetCount() + small.GetNulls(), 4);
    EXPECT_EQ(small.GetStrings(), 0);
    EXPECT_EQ(small.GetMin(), 4.5e-4);
    EXPECT_EQ(small.GetMax(), 1.25e-3);
    EXPECT_EQ(TextToDouble(small.StatText(StatsCalculator::StatMin), 0), 4.5e-4);
    EXPECT_EQ(TextToDouble(small.StatText(StatsCalculator::StatMax), 0), 1.25e-3);

    // Integers beyond 32 bits: a float column, no MapInfo Integer, and exact figures.
    StatsCalculator wide(-1);
    for (const char* t : {"3000000000", "2147483648", "-2147483649", "42"})
        wide.AddText(t);
    EXPECT_EQ(wide.StatText(StatsCalculator::StatType), "FLOAT");
    EXPECT_EQ(wide.GetNulls(), 0);
    EXPECT_EQ(wide.GetStrings(), 0);
    EXPECT_EQ(Trim(wide.StatText(StatsCalculator::StatSum)), "3000000041.0");
    EXPECT_EQ(Trim(wide.StatText(StatsCalculator::StatMin)), "-2147483649.0");
    EXPECT_EQ(Trim(wide.StatText(StatsCalculator::StatMax)), "3000000000.0");
    const FieldType field = wide.GetFieldType();
    EXPECT_EQ(field.type, 4);  // Decimal
    // "-2147483649.0" fits the field.
    EXPECT_GE(field.width, 13);
    EXPECT_EQ(wide.FormatCode().front(), 'F');

    // Empty cells alone say nothing of a number: the column stays text.
    StatsCalculator blank(-1);
    blank.AddText("");
    blank.AddText(" ");
    EXPECT_EQ(blank.FormatCode(), "A2");
    EXPECT_EQ(blank.GetFieldType().type, 1);
}

// Whole columns as survey files write them, against figures made with numpy (sample
// deviation) from the numbers alone: a text cell among numbers (a station named "base") or a
// logger's "NAN" is no value, while a column of texts only (names, dates) is figured by its
// texts' character codes. "NAN" makes a column of integers a float column. The median of an
// even count of integers keeps its half.
TEST(StatsCalculator, ColumnsFigureTheirNumbersAlone) {
    std::vector<std::string> stations;
    for (int i = 1; i <= 25; ++i) {
        stations.push_back(std::to_string(i));
        if (i == 10)
            stations.push_back("base");
    }
    std::vector<std::string> evenIntegers;
    for (int i = 1; i <= 98; ++i)
        evenIntegers.push_back(std::to_string(i));
    struct Case {
        const char* what;
        std::vector<std::string> cells;
        // sum, sd, cv, mean, median, min, max, range, count, nulls, total, strings, type
        std::array<const char*, 13> texts;
    };
    const Case cases[] = {
        {"numbers with one text",
         stations,
         {"325.000", "7.360", "56.614", "13.000", "13.000", "1.000", "25.000", "24.000", "25", "1",
          "26", "1", "STRING"}},
        {"integers with NAN",
         {"45", "NAN", "89", "12", "NaN", "3", "0"},
         {"149.0", "37.6", "126.2", "29.8", "12.0", "0.0", "89.0", "89.0", "5", "2", "7", "0",
          "FLOAT"}},
        {"nothing but NAN",
         {"NAN", "NaN", "nan"},
         {"0.0", "0.0", "0.0", "0.0", "0.0", "", "", "", "0", "3", "3", "0", "FLOAT"}},
        {"names: their codes",
         {"abc", "Hello_World", "base"},
         {"1225.000", "113.024", "27.679", "408.333", "411.000", "294.000", "520.000", "226.000",
          "3", "3", "3", "3", "STRING"}},
        {"dates: their codes",
         {"2024-01-05", "2024-02-11", "2023-12-31"},
         {"728.000", "1.528", "0.629", "242.667", "243.000", "241.000", "244.000", "3.000", "3",
          "3", "3", "3", "STRING"}},
        {"even count of integers",
         evenIntegers,
         {"4851", "28.434", "57.443", "49.500", "49.5", "1", "98", "97", "98", "0", "98", "0",
          "INTEGER"}},
        {"two large integers",
         {"140100", "140099"},
         {"280199", "0.707", "0.001", "140099.500", "140099.5", "140099", "140100", "1", "2", "0",
          "2", "0", "INTEGER"}},
        {"odd count of integers: a whole median",
         {"7", "3", "5"},
         {"15", "2.000", "40.000", "5.000", "5", "3", "7", "4", "3", "0", "3", "0", "INTEGER"}},
    };
    const int numbers[] = {
        StatsCalculator::StatSum,   StatsCalculator::StatSD,     StatsCalculator::StatCV,
        StatsCalculator::StatMean,  StatsCalculator::StatMedian, StatsCalculator::StatMin,
        StatsCalculator::StatMax,   StatsCalculator::StatRange,  StatsCalculator::StatCount,
        StatsCalculator::StatNulls, StatsCalculator::StatTotal,  StatsCalculator::StatStrings,
        StatsCalculator::StatType};
    for (const Case& c : cases) {
        // Filled cell by cell, and as a table's column is, on threads and given back.
        StatsCalculator one(-1);
        for (const std::string& cell : c.cells)
            one.AddText(cell);
        std::string text = "V\r\n";
        for (const std::string& cell : c.cells)
            text += cell + "\r\n";
        FileGrid table(WriteTestFile("column.csv", text));
        ASSERT_TRUE(table.CalculateStats(-1)) << c.what;
        StatsCalculator& settled = *table.stats[0];
        for (std::size_t k = 0; k < std::size(numbers); ++k) {
            EXPECT_EQ(std::string(Trim(one.StatText(numbers[k]))), c.texts[k])
                << c.what << ": " << StatsKeywords[numbers[k]];
            EXPECT_EQ(std::string(Trim(settled.StatText(numbers[k]))), c.texts[k])
                << c.what << " (table): " << StatsKeywords[numbers[k]];
        }
    }
}

// A column is one of numbers when more than half of its non-empty cells are numbers; else it
// is one of codes, and every cell, numbers included, figures and colours by its characters.
// Line names L100, L200, 300, L400, L500 once figured from 300 alone, the names nowhere.
TEST(StatsCalculator, AColumnOfCodesFiguresEveryCellAsText) {
    struct Case {
        const char* name;
        std::vector<const char*> cells;
        bool codes;
        double min, max;
        int count;
    };
    const Case cases[] = {
        {"line names, one a number",
         {"L100", "L200", "300", "L400", "L500", ""},
         true,
         TextCodeSum("300"),
         TextCodeSum("L500"),
         5},
        {"as many numbers as texts", {"7", "A"}, true, TextCodeSum("7"), TextCodeSum("A"), 2},
        {"station numbers and a base", {"10", "20", "base", "40"}, false, 10, 40, 3},
        {"dips and NANs", {"12.5", "NAN", "30", "nan"}, false, 12.5, 30, 2},
        {"texts alone", {"abc", "Hello_World"}, true, 294, 520, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatsCalculator one(-1);
        for (const char* cell : c.cells)
            one.AddText(cell);
        EXPECT_EQ(one.TextFigures(), c.codes);
        EXPECT_DOUBLE_EQ(one.GetMin(), c.min);
        EXPECT_DOUBLE_EQ(one.GetMax(), c.max);
        EXPECT_EQ(one.GetCount(), c.count);
        EXPECT_DOUBLE_EQ(one.RangeValue(c.cells.front(), -1e32),
                         c.codes ? TextCodeSum(c.cells.front()) : TextToDouble(c.cells.front(), 0));
        // A table's column, filled by the table's own path, figures the same.
        std::string text = "v\r\n";
        for (const char* cell : c.cells)
            text += std::string(cell) + "\r\n";
        FileGrid table(WriteTestFile("codes.csv", text));
        StatsCalculator* column = table.ColumnStats(0);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->TextFigures(), c.codes);
        EXPECT_DOUBLE_EQ(column->GetMin(), c.min);
        EXPECT_DOUBLE_EQ(column->GetMax(), c.max);
        EXPECT_EQ(column->GetCount(), c.count);
    }
}

// Where a cell stands in its column's colour range: numbers by their value, texts by their
// codes only in a column of texts, where a number too stands by its codes; an empty cell and
// a "nan" nowhere.
TEST(StatsCalculator, RangeValueOfACell) {
    StatsCalculator numbers(-1);
    for (const char* t : {"1.5", "abc", "", "NaN", "4"})
        numbers.AddText(t);
    StatsCalculator texts(-1);
    for (const char* t : {"abc", "", "NaN", "Hello World"})
        texts.AddText(t);
    EXPECT_FALSE(numbers.TextFigures());
    EXPECT_TRUE(texts.TextFigures());
    constexpr double kNone = -1e32;
    struct Case {
        const char* cell;
        double inNumbers, inTexts;
    } cases[] = {
        {"2.5", 2.5, 149},      {"abc", kNone, 294},   {"", kNone, kNone},
        {"  ", kNone, kNone},   {"nan", kNone, kNone}, {"-99999", -99999, -99999},
        {"1e40", kNone, kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numbers.RangeValue(c.cell, kNone), c.inNumbers) << "[" << c.cell << "]";
        EXPECT_EQ(texts.RangeValue(c.cell, kNone), c.inTexts) << "[" << c.cell << "]";
    }
    // Given back as a table's figures are, the column still knows what its figures are.
    texts.SettleFigures(1);
    EXPECT_TRUE(texts.TextFigures());
    EXPECT_EQ(texts.RangeValue("abc", kNone), 294);
    numbers.SettleFigures(1);
    EXPECT_FALSE(numbers.TextFigures());
}

TEST(StatsCalculator, FormatsFollowTheKindOfColumn) {
    StatsCalculator ints(-1);
    for (const char* t : {"1", "2", "3"})
        ints.AddText(t);
    // One digit, the null "-9" one more, and a blank that parts the field from the one before.
    EXPECT_EQ(ints.FormatCode(), "I3");
    EXPECT_EQ(ints.PrintfFormat(), "%3d");
    EXPECT_EQ(ints.NullText(), "-9");
    EXPECT_EQ(ints.StatText(17), "INTEGER");
    EXPECT_EQ(ints.StatText(0), "  6");

    StatsCalculator floats(-1);
    floats.AddText("1.5");
    floats.AddText("2.25");
    EXPECT_EQ(floats.GetWidth(), 4);
    EXPECT_EQ(floats.GetDecimals(), 2);
    EXPECT_EQ(floats.FormatCode(), "F6.2");
    EXPECT_EQ(floats.NullText(), "-9.99");
    EXPECT_EQ(floats.StatText(3), "  1.88");
    EXPECT_EQ(floats.StatText(17), "FLOAT");

    StatsCalculator strings(-1);
    strings.AddText("12345");
    strings.AddText("abc");
    EXPECT_EQ(strings.FormatCode(), "A7");
    EXPECT_EQ(strings.PrintfFormat(), " %-6s");
    EXPECT_EQ(strings.NullText(), "");
    EXPECT_EQ(strings.GetFieldType().type, 1);
    EXPECT_EQ(strings.StatText(18), "unknown!");

    // A sum beyond 32 bits keeps its digits.
    StatsCalculator big(-1);
    big.AddText("2000000000");
    big.AddText("2000000000");
    EXPECT_EQ(big.StatText(0), "  4000000000");
}

// A plain running sum loses the small values next to one beyond 2^53 (53.0 for 54); the
// compensated sum keeps exact integers exact, in every order and whichever lane of the
// block loop a value falls in, and the mean follows it.
TEST(StatsCalculator, SumsOfExactIntegersStayExact) {
    const std::vector<std::vector<std::string>> orders = {
        {"+9007199254740993", "-9007199254740993", "12", "13", "14", "15"},
        {"12", "+9007199254740993", "13", "-9007199254740993", "14", "15"},
        {"12", "13", "14", "15", "+9007199254740993", "-9007199254740993"},
    };
    for (const std::vector<std::string>& order : orders) {
        StatsCalculator s(-1);
        for (const std::string& cell : order)
            s.AddText(cell);
        EXPECT_EQ(s.GetSum(), 54.0) << order.front();
        EXPECT_EQ(s.GetMean(), 9.0) << order.front();
    }
    // Across the blocks the values are summed in: many small values beside a large pair.
    StatsCalculator blocks(-1);
    blocks.Add(1e17, false);
    for (int i = 0; i < 200000; ++i)
        blocks.Add(1.0, false);
    blocks.Add(-1e17, false);
    EXPECT_EQ(blocks.GetSum(), 200000.0);
}

// A column's format is as wide as its longest written value or null, plus one blank: no field
// runs into the one before. Texts in exponent notation make an exponent format with digits
// for every text, where a fixed format of the column's decimals would write 2.058674e-02
// as 0.0; its statistics print in that format too.
TEST(StatsCalculator, FormatsHoldEveryValueOfTheColumn) {
    const struct {
        const char* name;
        std::vector<const char*> texts;
        const char* code;
        const char* null;
        const char* mean;  // the "mean" statistic as shown
    } cases[] = {
        {"exponents", {"2.058674e-02", "6.5E+12"}, "E14.6", "-9.999999E+99", "  3.250000E+12"},
        {"small exponents", {"1.5e-5", "2.5E-05"}, "E9.1", "-9.9E+99", "  2.0E-05"},
        {"three-digit exponent", {"-1.25e-120", "3.0"}, "E11.2", "-9.99E+99", "   1.50E+00"},
        // Powers of ten as programs print them, with no point: floats, not strings.
        {"exponents without a point",
         {"1e-06", "5e-05", "2.5e-05"},
         "E9.1",
         "-9.9E+99",
         "  2.5E-05"},
        {"mixed decimals", {"123.4", "0.12345", "-5"}, "F11.5", "-999.99999", "   39.50782"},
        {"negatives", {"-0.5", "-1234.56"}, "F10.2", "-99999.99", "   -617.53"},
        {"leading zeros", {"007", "-12"}, "I5", "-999", "-2.500"},
        {"one small value", {"0.5"}, "F5.1", "-9.9", "  0.5"},
    };
    for (const auto& c : cases) {
        StatsCalculator s(-1);
        for (const char* t : c.texts)
            s.AddText(t);
        EXPECT_EQ(s.FormatCode(), c.code) << c.name;
        EXPECT_EQ(s.NullText(), c.null) << c.name;
        EXPECT_EQ(s.StatText(3), c.mean) << c.name;
        EXPECT_LT(static_cast<int>(s.NullText().size()), s.FieldWidth()) << c.name;
    }

    StatsCalculator small(-1);
    for (const char* t : {"1.5e-5", "2.5E-05", "2.0e-5"})
        small.AddText(t);
    EXPECT_EQ(small.StatText(4), "  2.0E-05");  // median
    EXPECT_EQ(small.StatText(5), "  1.5E-05");  // min
    EXPECT_EQ(small.StatText(6), "  2.5E-05");  // max
    // A decimal field would round them away; a float field holds any magnitude.
    EXPECT_EQ(small.GetFieldType().type, 5);
}

TEST(StatsCalculator, DefinitionLineAndFieldType) {
    StatsCalculator s(-1);
    s.AddText("123456.78");
    s.AddText("1.5");
    EXPECT_EQ(s.DfnDefinition(1, "Easting", ""),
              "DEFN 1 ST=RECD,RT=;Easting:F11.2:NULL=-999999.99,NAME=Easting");
    EXPECT_EQ(s.DfnDefinition(2, "Depth (m)", "UNITS=m"),
              "DEFN 2 ST=RECD,RT=;Depth _m_:F11.2:NULL=-999999.99,UNITS=m,NAME=Depth _m_");
    s.SetName("Depth (m)");
    const FieldType field = s.GetFieldType();
    EXPECT_EQ(field.type, 4);
    EXPECT_EQ(field.name, "Depth__m_");
    EXPECT_EQ(field.width, 9);
    EXPECT_EQ(field.precision, 2);
    EXPECT_EQ(field.format, "");
}

// Grids and polygons give numbers, not texts: their statistics have no column format, and
// were printed as whole numbers ("mean 2" for values of 0 to 4.3), then with six digits
// ("7.01235e+06"). They print with every digit they hold: figures taken from the float
// cells as those floats, figures computed in double as that double.
TEST(StatsCalculator, NumbersWithoutTextsPrintEveryDigit) {
    const std::vector<float> values = {0.25f, 1.5f, 4.5f, 2.0f, 7012345.5f, 0.1f, 0.3f};
    struct Way {
        const char* name;
        void (*fill)(StatsCalculator&, const std::vector<float>&);
    };
    const Way ways[] = {
        {"Add",
         [](StatsCalculator& s, const std::vector<float>& v) {
             for (float x : v)
                 s.Add(x, true);
         }},
        {"AddBlock", [](StatsCalculator& s, const std::vector<float>& v) { s.AddBlock(v, true); }},
        {"CalculateCells",
         [](StatsCalculator& s, const std::vector<float>& v) { s.CalculateCells(v, true); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        StatsCalculator small(-1);
        way.fill(small, {values.begin(), values.begin() + 4});
        EXPECT_EQ(small.StatText(0), "8.25");    // sum
        EXPECT_EQ(small.StatText(3), "2.0625");  // mean
        EXPECT_EQ(small.StatText(4), "1.75");    // median
        EXPECT_EQ(small.StatText(5), "0.25");
        EXPECT_EQ(small.StatText(6), "4.5");
        EXPECT_EQ(small.StatText(7), "4.25");
        // sqrt(9.546875 / 3), to the double's last digit.
        EXPECT_EQ(small.StatText(1), "1.7838978857173038");
        EXPECT_EQ(small.StatText(9), "4");
        EXPECT_EQ(small.StatText(17), "FLOAT");

        StatsCalculator large(-1);
        way.fill(large, {values.begin() + 4, values.begin() + 5});
        EXPECT_EQ(large.StatText(3), "7012345.5");
        EXPECT_EQ(large.StatText(5), "7012345.5");

        // 0.1f is the float nearest 0.1: as a cell it prints "0.1"; the mean of 0.1f and
        // 0.3f, computed in double, is no float and prints as the double it is.
        StatsCalculator tenths(-1);
        way.fill(tenths, {values.begin() + 5, values.end()});
        EXPECT_EQ(tenths.StatText(5), "0.1");
        EXPECT_EQ(tenths.StatText(6), "0.3");
        EXPECT_EQ(tenths.StatText(4), "0.2");
        EXPECT_EQ(tenths.StatText(3), "0.20000000670552254");
    }

    // Numbers given in double print as those doubles.
    StatsCalculator doubles = FromValues(-1, {9794297.7, 9794323.57, 0.1});
    EXPECT_EQ(doubles.StatText(5), "0.1");
    EXPECT_EQ(doubles.StatText(6), "9794323.57");
    EXPECT_EQ(doubles.StatText(4), "9794297.7");
    EXPECT_EQ(FromValues(-1, {2e-6}).StatText(3), "2e-06");
    EXPECT_EQ(FromValues(-1, {2e15}).StatText(0), "2e+15");

    // A table column keeps its own format, however small its values.
    StatsCalculator column(-1);
    column.AddText("0.25");
    column.AddText("0.75");
    EXPECT_EQ(column.StatText(3), "  0.50");
    EXPECT_EQ(column.StatText(0), "  1.00");
}

TEST(StatsCalculator, ReportLines) {
    StatsCalculator s = FromValues(-1, {1, 2});
    auto shortReport = s.Report(false);
    auto fullReport = s.Report(true);
    ASSERT_EQ(shortReport->Count(), 11);
    ASSERT_EQ(fullReport->Count(), 18);
    EXPECT_EQ((*shortReport)[9], "count    :            2");
    EXPECT_EQ((*fullReport)[17], "type     :        FLOAT");
}

TEST(StatsCalculator, MedianSortsTheValues) {
    StatsCalculator s = FromValues(-1, {4, 1, 3, 2});
    EXPECT_FLOAT_EQ(s.GetMedian(), 2.5f);
    EXPECT_EQ(s.GetValues(), (std::vector<double>{1, 2, 3, 4}));

    // Large columns take the linear sort; the result must be the same.
    StatsCalculator large(-1);
    std::vector<double> expected;
    for (int i = 0; i < 5001; ++i) {
        const double v = ((i * 7919) % 5001) - 2500.5 + (i % 3) * 1e-9;
        large.Add(v, false);
        expected.push_back(v);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(large.GetMedian(), expected[2500]);
    EXPECT_EQ(large.GetValues(), expected);
}

TEST(StatsCalculator, PushKeepsTheWindow) {
    StatsCalculator s = FromValues(-1, {1, 2});
    s.Push(3);
    EXPECT_EQ(s.GetValues(), (std::vector<double>{2, 3}));
    StatsCalculator empty(-1);
    empty.Push(5);  // an empty window just grows
    EXPECT_EQ(empty.GetValues(), (std::vector<double>{5}));
}

TEST(Median, ShellMetznerOverOneBasedPositions) {
    float odd[] = {99, 3, 1, 2};
    EXPECT_FLOAT_EQ(Median(odd, 3), 2);
    EXPECT_FLOAT_EQ(odd[0], 99);  // position 0 is not read
    float even[] = {0, 4, 1, 3, 2};
    EXPECT_FLOAT_EQ(Median(even, 4), 2.5f);
    EXPECT_FLOAT_EQ(Median(even, 0), 0);
    std::vector<float> span = {5, 9, 1, 7, 3};
    EXPECT_FLOAT_EQ(Median(std::span<float>(span)), 5);
    EXPECT_EQ(span, (std::vector<float>{1, 3, 5, 7, 9}));
}

// The two middle values of an even count near the type's largest value: their sum in the
// values' own type was infinite, so the median was too.
TEST(Median, MiddleMeanNearTheLargestValues) {
    std::vector<float> floats = {3e38f, 3.4e38f};
    std::vector<double> doubles = {1.5e308, 1.7e308};
    EXPECT_EQ(median_select::Median(std::span<const float>(floats)), 3.2e38f);
    EXPECT_EQ(median_select::Median(std::span<const double>(doubles)), 1.6e308);
    EXPECT_EQ(median_select::Median(std::span<const float>(std::vector<float>{-3e38f, -3.4e38f})),
              -3.2e38f);
    EXPECT_EQ(Median(std::span<float>(floats)), 3.2e38f);
    float onePositioned[] = {0, 3.4e38f, 3e38f};
    EXPECT_EQ(Median(onePositioned, 2), 3.2e38f);
}

}  // namespace

TEST(StatsCalculator, BlocksAddAsValuesOneByOne) {
    const std::vector<float> block = {1, -99999, 2e30f, 5, 7, -1e32f};
    StatsCalculator one(3.0f);
    StatsCalculator many(3.0f);
    one.SetOwnNull(7);
    many.SetOwnNull(7);
    for (float v : block)
        one.Add(v, true);
    many.AddBlock(block, true);
    EXPECT_EQ(many.GetValues(), one.GetValues());
    EXPECT_EQ(many.GetAdded(), one.GetAdded());
    EXPECT_EQ(many.GetNulls(), one.GetNulls());
    EXPECT_EQ(many.GetFloats(), one.GetFloats());
}

namespace {

// The median of a sorted copy, as GetMedian has always given it.
float SortedMedian(std::vector<float> values) {
    StatsCalculator s(-1);
    for (float v : values)
        s.Add(v, false);
    return s.GetMedian();
}

}  // namespace

TEST(StatsCalculator, SelectedMedianEqualsTheSortedMedian) {
    struct Case {
        const char* what;
        std::vector<float> values;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"one", {7.5f}},
        {"two", {4, -2}},
        {"odd", {5, 1, 9, 3, 7}},
        {"even", {8, 2, 6, 4}},
        {"ties at the middle", {3, 3, 3, 1, 9, 3}},
        {"even with the lower middle far below", {1, 100, 100, 100, -50, -40}},
        {"signed zeros", {-0.0f, 0.0f, -0.0f, 0.0f}},
        {"negatives", {-1e20f, -3.5f, -3.25f, -1e-20f}},
        {"neighbouring floats", {1.0f, std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 0.0f)}},
    };
    // Large columns: many keys share their high bits, and halves meet in different buckets.
    for (int n : {4096, 4097, 100000, 100001}) {
        std::vector<float> values;
        std::uint32_t hash = 99;
        for (int i = 0; i < n; ++i) {
            hash = hash * 1664525u + 1013904223u;
            values.push_back(i % 3 == 0 ? 500.0f + static_cast<float>(hash % 1000) * 1e-4f
                                        : static_cast<float>(hash >> 8) * 1e-3f - 8000.0f);
        }
        cases.push_back({"large", values});
    }
    // Counted rather than copied: the two middle values far apart, then a tie.
    std::vector<float> halves(100000, -1.0f);
    std::fill(halves.begin() + 50000, halves.end(), 1e6f);
    cases.push_back({"large, middle values far apart", halves});
    // The upper middle value the least of many distinct values above a gap, found beside
    // the lower one in the same counting passes.
    std::vector<float> gap(100000, -1.0f);
    for (int i = 50000; i < 100000; ++i)
        gap[static_cast<std::size_t>(i)] = 1e6f + static_cast<float>((i * 7919) % 50000) * 0.0625f;
    cases.push_back({"large, upper middle the least above a gap", gap});
    cases.push_back({"large, all equal", std::vector<float>(70001, 2.5f)});
    for (const Case& c : cases) {
        StatsCalculator s(-1);
        for (float v : c.values)
            s.Add(v, false);
        const float selected = s.SelectMedian();
        const float sorted = SortedMedian(c.values);
        EXPECT_EQ(std::signbit(selected), std::signbit(sorted)) << c.what;
        EXPECT_EQ(selected, sorted) << c.what << " n=" << c.values.size();
        // The values keep their order, and GetMedian gives the same without sorting them.
        const std::vector<double> arrived(c.values.begin(), c.values.end());
        EXPECT_EQ(s.GetValues(), arrived) << c.what;
        EXPECT_EQ(s.GetMedian(), sorted) << c.what;
        EXPECT_EQ(s.GetValues(), arrived) << c.what;
    }
}

TEST(StatsCalculator, ChangedValuesForgetTheSelectedMedian) {
    StatsCalculator s(-1);
    for (float v : {1.0f, 2.0f, 3.0f})
        s.Add(v, false);
    EXPECT_EQ(s.SelectMedian(), 2.0f);
    s.Add(10, false);
    EXPECT_EQ(s.GetMedian(), 2.5f);
    s.Push(20);  // 2, 3, 10, 20 once the oldest is gone
    EXPECT_EQ(s.SelectMedian(), 6.5f);
    s.AddText("30");
    EXPECT_EQ(s.GetMedian(), 10.0f);
}

namespace {

// True when two figures of the same values, added in another order, agree to ten digits.
bool SameFigure(double a, double b) {
    return std::fabs(a - b) <= 1e-10 * std::max(std::fabs(a), std::fabs(b));
}

// The figures as the calculator defines them, worked out plainly: one running sum over the
// values in order, deviations about the mean in long double, then the rejection passes.
struct OnePass {
    double sum = 0;
    double mean = 0;
    double sd = 0;
    int outliers = 0;
};

double DeviationAbout(const std::vector<double>& values, double low, double high, double mean) {
    long double squares = 0;
    long double count = 0;
    for (double v : values) {
        if (low <= v && v <= high) {
            squares += (static_cast<long double>(v) - mean) * (v - mean);
            ++count;
        }
    }
    return count > 1 ? static_cast<double>(std::sqrt(squares / (count - 1))) : 0;
}

OnePass FigureInOnePass(const std::vector<double>& values, float factor) {
    OnePass r;
    double total = 0;
    double lo = 1e32;
    double hi = -1e32;
    for (double v : values) {
        total += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const auto n = static_cast<double>(values.size());
    double m = total / n;
    double deviation = 0;
    if (hi - lo > StatsCalculator::kFlatSpreadShare * std::max(std::fabs(lo), std::fabs(hi)))
        deviation = DeviationAbout(values, lo, hi, m);
    double previous = 0;
    for (int pass = 0; factor != -1.0f && pass < StatsCalculator::kMaxRejectionPasses &&
                       deviation != 0 && m != previous;
         ++pass) {
        previous = m;
        const double low = m - deviation * factor;
        const double high = m + deviation * factor;
        double s = 0;
        double count = 0;
        r.outliers = 0;
        for (double v : values) {
            if (low <= v && v <= high) {
                s += v;
                ++count;
            } else {
                ++r.outliers;
            }
        }
        m = s / count;
        deviation = DeviationAbout(values, low, high, m);
    }
    r.sum = total;
    r.mean = m;
    r.sd = deviation;
    return r;
}

}  // namespace

// Cells figured in place, in blocks on several threads, give what keeping them and one
// pass give: the same counts, extremes, outliers and median, and sums that differ only in
// digits far below any printed one.
TEST(StatsCalculator, CellsFiguredInPlaceEqualOnePass) {
    struct Case {
        const char* what;
        std::size_t cells;
        float factor;
        bool nullTest;
    };
    const Case cases[] = {
        {"a few cells", 37, 3.0f, true},
        {"one block and a bit", 70000, 3.0f, true},
        {"many blocks on threads", 3000001, 3.0f, true},
        {"many blocks, every value kept", 3000000, -1.0f, true},
        {"without the null test", 2500000, 2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> cells(c.cells);
        std::uint32_t hash = 4242;
        for (std::size_t i = 0; i < c.cells; ++i) {
            hash = hash * 1664525u + 1013904223u;
            float v = 1000.0f + static_cast<float>(hash >> 12) * 1e-3f;
            if (i % 101 == 0)
                v = NullValue;
            else if (i % 211 == 0)
                v = -5.0f;  // the calculator's own null
            else if (i % 307 == 0)
                v = 2e30f;  // no value at all
            else if (i % 1009 == 0)
                v = 1e6f + static_cast<float>(i);  // an outlier
            cells[i] = v;
        }
        StatsCalculator kept(c.factor);
        StatsCalculator inPlace(c.factor);
        kept.SetOwnNull(-5.0f);
        inPlace.SetOwnNull(-5.0f);
        kept.AddBlock(cells, c.nullTest);
        inPlace.CalculateCells(cells, c.nullTest);
        EXPECT_TRUE(inPlace.GetValues().empty());
        EXPECT_EQ(inPlace.GetCount(), kept.GetCount());
        EXPECT_EQ(inPlace.GetNulls(), kept.GetNulls());
        EXPECT_EQ(inPlace.GetAdded(), kept.GetAdded());
        EXPECT_EQ(inPlace.GetFloats(), kept.GetFloats());
        EXPECT_EQ(inPlace.GetMin(), kept.GetMin());
        EXPECT_EQ(inPlace.GetMax(), kept.GetMax());
        EXPECT_EQ(inPlace.GetOutliers(), kept.GetOutliers());
        if (c.cells > 1009 && c.factor != -1.0f) {
            EXPECT_GT(kept.GetOutliers(), 0);  // the outliers were seen
        }
        EXPECT_PRED2(SameFigure, inPlace.GetSum(), kept.GetSum());
        EXPECT_PRED2(SameFigure, inPlace.GetMean(), kept.GetMean());
        EXPECT_PRED2(SameFigure, inPlace.GetSD(), kept.GetSD());
        EXPECT_NEAR(inPlace.GetSumOfSquares(), kept.GetSumOfSquares(),
                    kept.GetSumOfSquares() * 1e-12);
        EXPECT_EQ(inPlace.GetMedian(), kept.GetMedian());
        // The figures that are cells and counts print the same; sums taken in other blocks
        // may differ in the last digits.
        const auto inPlaceReport = inPlace.Report(true);
        const auto keptReport = kept.Report(true);
        for (int line : {4, 5, 6, 7, 8, 9, 10, 11, 17})
            EXPECT_EQ((*inPlaceReport)[line], (*keptReport)[line]) << line;
        const OnePass plain = FigureInOnePass(kept.GetValues(), c.factor);
        EXPECT_PRED2(SameFigure, inPlace.GetSum(), plain.sum);
        EXPECT_PRED2(SameFigure, inPlace.GetMean(), plain.mean);
        EXPECT_PRED2(SameFigure, inPlace.GetSD(), plain.sd);
        EXPECT_EQ(inPlace.GetOutliers(), plain.outliers);
    }
}

namespace {

// Exact figures of the cell texts, as a reference the calculator is held to: sums in long
// double about the mean, the median of a sorted copy.
struct Reference {
    double min, max, mean, median, sd, sum;
};

Reference ReferenceOf(const std::vector<const char*>& texts) {
    std::vector<double> v;
    for (const char* t : texts)
        v.push_back(std::strtod(t, nullptr));
    std::sort(v.begin(), v.end());
    long double sum = 0;
    for (double x : v)
        sum += x;
    const long double n = static_cast<long double>(v.size());
    const long double mean = sum / n;
    long double squares = 0;
    for (double x : v)
        squares += (x - mean) * (x - mean);
    const std::size_t half = v.size() / 2;
    const double median = v.size() % 2 ? v[half] : (v[half - 1] + v[half]) / 2;
    return {v.front(),
            v.back(),
            static_cast<double>(mean),
            median,
            static_cast<double>(std::sqrt(squares / (n - 1))),
            static_cast<double>(sum)};
}

bool WithinNineDigits(double value, double reference) {
    return std::fabs(value - reference) <= 1e-9 * std::fabs(reference);
}

}  // namespace

// A table column's figures are those of its texts in double, and its texts keep the digits
// of the column's format. Held in floats, seven-digit northings lost their decimals (min
// 9794298.00 for 9794297.70) and values below 0.0001 lost their deviation.
TEST(StatsCalculator, TableColumnsKeepEveryDigit) {
    struct Case {
        const char* what;
        std::vector<const char*> texts;
        // Texts of min, max, mean, median, sd and sum in the column's own format.
        std::array<const char*, 6> shown;
    };
    const Case cases[] = {
        {"seven-digit northings",
         {"9794297.70", "9794301.15", "9794305.42", "9794309.88", "9794312.03", "9794316.61",
          "9794320.09", "9794323.57"},
         {"  9794297.70", "  9794323.57", "  9794310.81", "  9794310.96", "        9.10",
          " 78354486.45"}},
        {"conductivities from 1e-6 to 5e-5",
         {"0.000001", "0.0000125", "0.00002", "0.000033", "0.00005", "0.0000041"},
         {"  0.0000010", "  0.0000500", "  0.0000201", "  0.0000163", "  0.0000186",
          "  0.0001206"}},
        {"mixed signs and magnitudes",
         {"-1234.5678", "0.001", "987654.321", "-0.5", "42", "-7000000.25", "3.14159"},
         {"  -7000000.25000", "    987654.32100", "   -859076.55060", "         0.00100",
          "   2732806.20258", "  -6013535.85421"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "Value\r\n";
        for (const char* t : c.texts)
            text += std::string(t) + "\r\n";
        FileGrid table(WriteTestFile("column.csv", text));
        StatsCalculator* s = table.ColumnStats(0);
        ASSERT_NE(s, nullptr);
        const Reference r = ReferenceOf(c.texts);
        EXPECT_PRED2(WithinNineDigits, s->GetMin(), r.min);
        EXPECT_PRED2(WithinNineDigits, s->GetMax(), r.max);
        EXPECT_PRED2(WithinNineDigits, s->GetMean(), r.mean);
        EXPECT_PRED2(WithinNineDigits, s->GetMedian(), r.median);
        EXPECT_PRED2(WithinNineDigits, s->GetSD(), r.sd);
        EXPECT_PRED2(WithinNineDigits, s->GetSum(), r.sum);
        const int numbers[] = {5, 6, 3, 4, 1, 0};
        for (std::size_t k = 0; k < c.shown.size(); ++k)
            EXPECT_EQ(s->StatText(numbers[k]), c.shown[k]) << StatsKeywords[numbers[k]];
    }
}
