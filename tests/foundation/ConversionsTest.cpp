#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/NumberTextShape.h"

namespace {

// --- The number grammar ------------------------------------------------------------------

struct NumberCase {
    const char* name;
    const char* text;
    bool isFloat;    // IsFloatText
    bool isInteger;  // IsIntegerText
    double value;    // TextToDouble when a number
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

class NumberGrammar : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberGrammar, ClassifiesAndReads) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(IsFloatText(c.text), c.isFloat);
    EXPECT_EQ(IsIntegerText(c.text), c.isInteger);
    const double missing = -12345.678;
    if (c.isFloat) {
        EXPECT_DOUBLE_EQ(TextToDouble(c.text, missing), c.value);
        EXPECT_EQ(TextToFloatDef(c.text, 7.0f), static_cast<float>(c.value));
    } else if (std::strcmp(c.text, "-99999") != 0 && std::strcmp(c.text, "-99999.0") != 0) {
        EXPECT_EQ(TextToDouble(c.text, missing), missing);
        EXPECT_EQ(TextToFloatDef(c.text, 7.0f), 7.0f);
        EXPECT_EQ(TextToFloat(c.text), 0.0f);
    }
}

const NumberCase kNumberCases[] = {
    {"PlainInteger", "12", true, true, 12},
    {"DecimalIsNoInteger", "12.0", true, false, 12},
    {"LeadingAndTrailingBlanks", "  -3.5  ", true, false, -3.5},
    {"BlanksAroundInteger", " 42 ", true, true, 42},
    {"PlusSign", "+7", true, true, 7},
    {"LeadingPoint", ".5", true, false, 0.5},
    {"TrailingPoint", "5.", true, false, 5},
    {"ExponentLower", "1e3", true, false, 1000},
    {"ExponentUpperSigned", "-2.5E-2", true, false, -0.025},
    {"ExponentPlus", "1E+2", true, false, 100},
    {"LargestInt", "2147483647", true, true, 2147483647.0},
    {"IntOverflowIsStillFloat", "2147483648", true, false, 2147483648.0},
    {"TinyUnderflowsToZero", "1e-400", true, false, 0},
    {"NullMarkerIsNoNumber", "-99999", false, false, 0},
    {"NullMarkerAsFloatIsNoNumber", "-99999.0", false, false, 0},
    {"NearNullIsNumber", "-99999.5", true, false, -99999.5},
    {"Empty", "", false, false, 0},
    {"OnlyBlanks", "   ", false, false, 0},
    {"Letters", "abc", false, false, 0},
    {"PointAlone", ".", false, false, 0},
    {"SignAlone", "-", false, false, 0},
    {"TwoSigns", "+-5", false, false, 0},
    {"TwoPoints", "1.2.3", false, false, 0},
    {"ExponentWithoutDigits", "1e", false, false, 0},
    {"ExponentAlone", "e5", false, false, 0},
    {"CommaDecimal", "3,5", false, false, 0},
    {"InnerBlank", "1 2", false, false, 0},
    {"TabIsNoBlank", "\t5", false, false, 0},
    {"HexC", "0x1F", false, false, 0},
    {"HexPascal", "$1F", false, false, 0},
    {"HexFloat", "0x1p3", false, false, 0},
    {"Inf", "inf", false, false, 0},
    {"Infinity", "-Infinity", false, false, 0},
    {"NaN", "nan", false, false, 0},
    {"NaNUpper", "NAN", false, false, 0},
    {"Overflow", "1e400", false, false, 0},
    {"TrailingLetter", "12a", false, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Conversions, NumberGrammar, testing::ValuesIn(kNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Conversions, DoubleKeepsWhatFloatCannotHold) {
    EXPECT_DOUBLE_EQ(TextToDouble("1e39", 0), 1e39);
    EXPECT_DOUBLE_EQ(TextToDouble("7012345.25", 0), 7012345.25);
    EXPECT_EQ(TextToDouble("1e400", -1), -1);
    EXPECT_EQ(TextToFloat("7012345.25"), 7012345.0f);  // nearest float
    EXPECT_FALSE(IsFloatText("1e39"));                 // beyond the largest float
    EXPECT_EQ(TextToFloatDef("1e-60", 7), 0.0f);
}

// The quick path for short decimals must round exactly as a full conversion does, also for
// texts that lie exactly halfway between two floats.
TEST(Conversions, RoundsCorrectlyLikeAFullConversion) {
    EXPECT_EQ(TextToFloat("16777217"), 16777216.0f);  // halfway: ties to even
    EXPECT_EQ(TextToFloat("16777219"), 16777220.0f);
    EXPECT_EQ(TextToFloat("-16777217"), -16777216.0f);
    std::mt19937_64 random(20240601);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string text = (random() % 2) ? "-" : "";
        for (int d = 0; d < digits; ++d)
            text.push_back(static_cast<char>('0' + random() % 10));
        if (random() % 2)
            text.insert(text.size() - static_cast<std::size_t>(random() % digits), ".");
        if (random() % 2)
            text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        float expectedFloat = 0;
        double expectedDouble = 0;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (std::from_chars(first, last, expectedFloat).ec == std::errc()) {
            EXPECT_EQ(TextToFloatDef(text, NullValue), expectedFloat) << text;
        }
        if (std::from_chars(first, last, expectedDouble).ec == std::errc()) {
            EXPECT_EQ(TextToDouble(text, 0), expectedDouble) << text;
        }
    }
}

// The one-scan reader of plain decimals gives the value TextToDouble gives, bit for bit, and
// the same digit counts as the general shape of a number text; what it cannot read exactly
// it leaves to the general reader.
TEST(Conversions, PlainDecimalsReadAsTheGeneralReaderReadsThem) {
    const auto check = [](const std::string& text) {
        PlainDecimal plain;
        if (!ReadPlainDecimal(text, plain))
            return false;
        const double general = TextToDouble(text, kNoNumber);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(plain.value), std::bit_cast<std::uint64_t>(general))
            << text;
        const std::size_t point = text.find('.');
        EXPECT_EQ(plain.point, point != std::string::npos) << text;
        EXPECT_EQ(plain.fractionDigits, plain.point ? static_cast<int>(text.size() - point - 1) : 0)
            << text;
        NumberTextShape byText;
        byText.Take(text);
        NumberTextShape byCounts;
        byCounts.TakeFixed(plain.negative, plain.whole, plain.zerosAfterPoint, plain.significant);
        EXPECT_EQ(byCounts.significant, byText.significant) << text;
        EXPECT_EQ(byCounts.wholeWidth, byText.wholeWidth) << text;
        EXPECT_EQ(byCounts.negative, byText.negative) << text;
        EXPECT_EQ(byCounts.wideExponent, byText.wideExponent) << text;
        EXPECT_EQ(byCounts.exponents, 0) << text;
        return true;
    };
    for (const char* text : {"0", "-0", "7", "-12.50", ".5", "-.5", "3.", "000123.0400", "0.000001",
                             "7000000.5", "9007199254740992", "0.0000000000000000000001"})
        EXPECT_TRUE(check(text)) << text;
    // Not plain, or beyond one exact step: left to the general reader.
    for (const char* text :
         {"", "-", ".", "+1", " 1", "1 ", "1e5", "1.5E-3", "1,5", "--1", "1.2.3", "nan",
          "9007199254740993", "1234567890123456789", "0.00000000000000000000001"}) {
        PlainDecimal plain;
        EXPECT_FALSE(ReadPlainDecimal(text, plain)) << text;
    }
    std::mt19937_64 random(20261212);
    for (int i = 0; i < 50000; ++i) {
        std::string text = (random() % 2) ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 19);
        for (int d = 0; d < digits; ++d)
            text.push_back(static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10)));
        if (random() % 4 != 0)
            text.insert(text.size() - static_cast<std::size_t>(random() % (digits + 1)), ".");
        check(text);
    }
}

// The null markers of a table: its own null and the missing-number marker, whatever digits
// write them, and "nan" as numpy and pandas write a missing value; other numbers, texts and
// empty cells are none.
TEST(Conversions, TableNullTextMatchesEitherNullInAnyWriting) {
    struct Case {
        const char* text;
        float tableNull;
        bool isNull;
    } cases[] = {
        {"-999.25", -999.25f, true},
        {"-999.2500", -999.25f, true},
        {" -999.25 ", -999.25f, true},
        {"-99999", -999.25f, true},
        {"-99999.0", -999.25f, true},
        {"-99999.99", -99999.99f, true},
        {"-99999.990000", -99999.99f, true},
        {"-999.26", -999.25f, false},
        {"999.25", -999.25f, false},
        {"-99999.99", -999.25f, false},
        {"0", -999.25f, false},
        {"", -999.25f, false},
        {"NULL", -999.25f, false},
        {"-999.25x", -999.25f, false},
        {"1e40", -999.25f, false},
        {"NaN", -999.25f, true},
        {"NAN", -999.25f, true},
        {" nan ", -999.25f, true},
        {"-nan", -999.25f, true},
        {"nan%", -999.25f, false},
        {"banana", -999.25f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTableNullText(c.text, c.tableNull), c.isNull)
            << "[" << c.text << "] with null " << c.tableNull;
}

TEST(Conversions, IntegerDefault) {
    EXPECT_EQ(TextToIntDef("12", 5), 12);
    EXPECT_EQ(TextToIntDef(" -99999", 5), -99999);
    EXPECT_EQ(TextToIntDef("12.5", 5), 5);
    EXPECT_EQ(TextToIntDef("", 5), 5);
    EXPECT_EQ(TextToIntDef("0x10", 5), 5);
}

// --- Hashing -------------------------------------------------------------------------------

class HashLength : public testing::Test {
  protected:
    void TearDown() override { TextHashLength = DefaultTextHashLength; }
};

TEST_F(HashLength, SumsSignedBytesOfTheLastCharacters) {
    EXPECT_EQ(TextToFloatOrHash("abc", 7, true), 294.0f);
    EXPECT_EQ(TextToFloatOrHash("Hello World", 7, true), 520.0f);  // "World"
    EXPECT_EQ(TextToFloatOrHash("", 7, true), 0.0f);
    EXPECT_EQ(TextToFloatOrHash("", 7, false), 7.0f);
    EXPECT_EQ(TextToFloatOrHash("abc", 7, false), 7.0f);
    EXPECT_EQ(TextToFloatOrHash("12.5", 7, true), 12.5f);
    // Windows-1252 bytes above 127 count negative: 'a' + 0xE9 (as -23).
    EXPECT_EQ(TextToFloatOrHash("a\xE9", 0, true), 97.0f - 23.0f);
    // The marker itself is a number to this conversion, not a hashed text.
    EXPECT_EQ(TextToFloatOrHash("-99999", 7, true), -99999.0f);
}

TEST_F(HashLength, FollowsTheProcessWideLength) {
    TextHashLength = 2;
    EXPECT_EQ(TextToFloatOrHash("Hello World", 0, true), float('l' + 'd'));
    TextHashLength = 0;
    EXPECT_EQ(TextToFloatOrHash("Hello", 0, true), 0.0f);
}

// --- Printing --------------------------------------------------------------------------------

TEST(Conversions, FloatToTextFmt) {
    EXPECT_EQ(FloatToTextFmt(3.14159f, 10, 3), "     3.142");
    EXPECT_EQ(FloatToTextFmt(3.14159f, 0, 2), "3.14");
    EXPECT_EQ(FloatToTextFmt(-1.5f, 0, 0), "-2");  // round half to even, as printf
    EXPECT_EQ(FloatToTextFmt(123456.0f, 3, 1), "123456.0");
    EXPECT_EQ(FloatToTextFmt(2.5f, -6, 1), "2.5   ");
    EXPECT_EQ(FloatToTextFmt(10.4f, 0, 10), "10.3999996185");
}

TEST(Conversions, TrimDropsCodesUpToBlankAtBothEnds) {
    struct Case {
        std::string_view text;
        std::string_view trimmed;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {{"", ""},
                          {" \t\r\n", ""},
                          {"  a b  ", "a b"},
                          {"\0x\0"sv, "x"},
                          {"\x1F"
                           "F10.3"
                           "\x7F",
                           "F10.3\x7F"},
                          {"\xA0"
                           "caf\xE9",
                           "\xA0"
                           "caf\xE9"}};
    for (const Case& c : cases)
        EXPECT_EQ(Trim(c.text), c.trimmed) << testing::PrintToString(std::string(c.text));
}

// Large listings append to one block; the text must equal FloatToTextFmt's, in doubles.
TEST(Conversions, AppendFixedTextAppendsThePrintfText) {
    struct Case {
        double value;
        int width;
        int decimals;
        const char* text;
    };
    const Case cases[] = {{500012.25, 6, 1, "500012.2"},
                          {12.5, 7, 2, "  12.50"},
                          {-0.125, -8, 3, "-0.125  "},
                          {6543210.123456789, 0, 9, "6543210.123456789"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out = "x,";
        AppendFixedText(out, c.value, c.width, c.decimals);
        EXPECT_EQ(out, std::string("x,") + c.text);
    }
}

// The text must be printf's for any value: random bit patterns of floats and doubles, values
// a little off ties and ties themselves (k + 1/2 at the last place kept), at every width and
// number of decimals the listings use and past them.
TEST(Conversions, AppendFixedTextEqualsPrintfOnRandomValues) {
    std::mt19937_64 random(20261211);
    std::vector<double> values = {0.0,  -0.0,   0.5,     -0.5,  1.5,    2.5,       0.125,     0.375,
                                  1e19, 1.8e19, -9.3e18, 1e300, 5e-324, -2.2e-308, 6700000.3, 0.05};
    for (int i = 0; i < 20000; ++i) {
        const auto bits = random();
        values.push_back(
            static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits))));
        const double d = std::bit_cast<double>(bits);
        values.push_back(d);
        // Short decimal texts as the tables hold them, through float and through double.
        const double shortText =
            static_cast<double>(static_cast<std::int64_t>(bits % 20000001) - 10000000) /
            static_cast<double>(std::uint64_t{1} << (bits >> 60));
        values.push_back(shortText);
        values.push_back(static_cast<double>(static_cast<float>(shortText)));
    }
    char expected[512];
    for (const double value : values) {
        if (!std::isfinite(value))
            continue;
        for (int decimals = 0; decimals <= 21; ++decimals) {
            const int width = decimals % 3 == 0 ? 0 : (decimals % 3 == 1 ? 12 : -9);
            std::snprintf(expected, sizeof expected, "%*.*f", width, decimals, value);
            std::string out;
            AppendFixedText(out, value, width, decimals);
            ASSERT_EQ(out, expected) << value << " with " << decimals << " decimals";
        }
    }
}

struct GeneralCase {
    double value;
    const char* text;
};

TEST(Conversions, GeneralFloatTextWith15Digits) {
    const GeneralCase cases[] = {
        {0.0, "0"},           {1000.0, "1000"},
        {-12.5, "-12.5"},     {static_cast<double>(10.4f), "10.3999996185303"},
        {0.0001, "0.0001"},   {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},   {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},       {1e20, "1E20"},
        {-2.5e30, "-2.5E30"},
    };
    for (const GeneralCase& c : cases)
        EXPECT_EQ(GeneralFloatText(c.value, 15), c.text) << c.value;
}

struct CleanCase {
    const char* text;
    bool trim;
    const char* result;
};

TEST(Conversions, CleanNumberText) {
    const CleanCase cases[] = {
        {"12.5", false, "12.5"},
        {"12.5", true, "12.5"},
        {"1e3", false, "1000"},
        {"007", false, "7"},
        {"+5", true, "5"},
        {".5", false, "0.5"},
        {"1.5E3", false, "1500"},
        {"1e20", false, "1e+20"},
        {"0.00001e0", false, "1e-05"},
        {"1e300", false, "1e+300"},
        // A clean number keeps its text, trailing zeros and all: read through a float, 10.4
        // became 10.3999996185303 and a northing lost its decimals.
        {"10.4", false, "10.4"},
        {"9794297.70", true, "9794297.70"},
        {"-0.000012", false, "-0.000012"},
        {"7000000.61", false, "7000000.61"},
        {"123456789012345678901234567890", false, "123456789012345678901234567890"},
        {"-99999.5", false, "-99999.5"},
        {"abc12x3", false, "   12 3"},
        {"abc12x3", true, "123"},
        {"12.", true, "12"},
        {"F12.1", true, "12.1"},
        {"E15.6", false, " 15.6"},
        {"30E15.6", true, "3015.6"},
        {"v2.", false, " 2"},
        // The null marker is a number like any other: reduced to its digits it became the
        // reading 99999.
        {"-99999", false, "-99999"},
        {"-99999", true, "-99999"},
        {"-99999.0", true, "-99999.0"},
        {"x.", true, ""},
        {"", false, ""},
    };
    for (const CleanCase& c : cases)
        EXPECT_EQ(CleanNumberText(c.text, c.trim), c.result) << c.text << " trim " << c.trim;
}

// Strip to Numeric on readings with units: an SP of "-12.5 mV" lost its sign and
// "-1.2e-5 S/m" became 1.25. Each text is written out by hand from its reading.
TEST(Conversions, StripToNumericTextKeepsSignAndExponent) {
    const CleanCase cases[] = {
        {"-12.5 mV", true, "-12.5"},
        {"-12.5 mV", false, "-12.5   "},
        {"-0.35mV", true, "-0.35"},
        {"-3.0m", true, "-3.0"},
        {"-1.2e-5 S/m", true, "-1.2e-5"},
        {"-1.2e-5 S/m", false, "-1.2e-5    "},
        {"2.5E+3 nT", true, "2.5E+3"},
        {"+4 V", true, "+4"},
        {"x=-5", true, "-5"},
        {"(-3.2)", true, "-3.2"},
        {"1.2E-05 S/m", true, "1.2E-05"},
        // A hyphen inside an identifier is no sign.
        {"BH-07", true, "07"},
        {"L-100", true, "100"},
        {"S-12", false, "  12"},
        {"x-.5", true, ".5"},
        {"SP -7", false, "   -7"},
        // Numbers, the nulls included, come out as CleanNumberText gives them.
        {"-99999", true, "-99999"},
        {"-99999.0", false, "-99999.0"},
        {"-12.50", true, "-12.50"},
        {"1e3", true, "1000"},
        // A sign is kept only right before the number, an exponent only after its digits.
        {"10-20", false, "10 20"},
        {"12.5-", true, "12.5"},
        {"-abc5", true, "5"},
        {"e5", true, "5"},
        {"5e mV", true, "5"},
        {"5e-", true, "5"},
        {"30E15.6", false, "30 15.6"},
        {"1e5e3", false, "1 5e3"},
        {"abc12x3", false, "   12 3"},
        {"-", true, ""},
        {"", false, ""},
    };
    for (const CleanCase& c : cases)
        EXPECT_EQ(StripToNumericText(c.text, c.trim), c.result) << c.text << " trim " << c.trim;
    // The texts read back as the readings' values.
    EXPECT_DOUBLE_EQ(TextToDouble(StripToNumericText("-1.2e-5 S/m", true), 0), -1.2e-5);
    EXPECT_DOUBLE_EQ(TextToDouble(StripToNumericText("-0.35mV", true), 0), -0.35);
}

// --- Other texts -----------------------------------------------------------------------------

TEST(Conversions, SplitTextKeepsTrailingEmptyPiece) {
    const TStringList a = SplitText("a:b:", ':');
    ASSERT_EQ(a.Count(), 3);
    EXPECT_EQ(a[0], "a");
    EXPECT_EQ(a[1], "b");
    EXPECT_EQ(a[2], "");
    EXPECT_EQ(SplitText("abc", ':').Count(), 1);
    const TStringList empty = SplitText("", ':');
    ASSERT_EQ(empty.Count(), 1);
    EXPECT_EQ(empty[0], "");
    const TStringList doubled = SplitText("::", ':');
    EXPECT_EQ(doubled.Count(), 3);
}

TEST(Conversions, FormatFileSize) {
    EXPECT_EQ(FormatFileSize(WriteTestFile("a.bin", std::string(1536, 'x'))), "1.50 KB");
    EXPECT_EQ(FormatFileSize(WriteTestFile("b.bin", std::string(1023, 'x'))), "1023.00 bytes");
    EXPECT_EQ(FormatFileSize(WriteTestFile("c.bin", "")), "0.00 bytes");
    EXPECT_EQ(FormatFileSize(TestFolder() + "missing.bin"), "0.00 bytes");
    EXPECT_EQ(FormatFileSize(TestFolder()), "0.00 bytes");  // a folder has no file size
    EXPECT_EQ(GetFileSize64(WriteTestFile("d.bin", "12345")), 5);
}

TEST(Conversions, WideAndPlainCharacters) {
    EXPECT_EQ(NewWideText("Stra\xDF"
                          "e"),
              QString::fromUtf8("Straße"));                    // Windows-1252
    EXPECT_EQ(NewWideText("\xC2\xB2"), QString(QChar(0xB2)));  // UTF-8
    const std::string text = "abc";
    EXPECT_EQ(TextToChars(text), text.c_str());
}

// --- Dates -----------------------------------------------------------------------------------

struct JulianCase {
    int year, month, day;
    int julianDay;
    int dayOfYear;
};

TEST(Conversions, DateToJulianDay) {
    const JulianCase cases[] = {
        {2000, 1, 1, 2451545, 1},     {2000, 3, 1, 2451605, 61},     // leap year
        {2001, 12, 31, 2452275, 365}, {1582, 10, 15, 2299161, 278},  // first Gregorian day
        {1582, 10, 14, 2299170, 287},  // the Julian formula still applies
        {1582, 10, 4, 2299160, 277},   // last day of the Julian calendar, historically
        {1900, 3, 1, 2415080, 60},     // 1900 is no leap year
    };
    for (const JulianCase& c : cases) {
        const QDate date(c.year, c.month, c.day);
        EXPECT_EQ(DateToJulianDay(date), c.julianDay) << date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(DateDayOfYear(date), c.dayOfYear) << date.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(DateToJulianDay(QDate()), DateToJulianDay(QDate(1900, 1, 1)));
}

TEST(Conversions, JulianDayToDateIsTheInverseOfDateToJulianDay) {
    EXPECT_EQ(JulianDayToDate(2451545), QDate(2000, 1, 1));
    EXPECT_EQ(JulianDayToDate(2299161), QDate(1582, 10, 15));
    // The day before the reform is a Julian-calendar date, as DateToJulianDay counts it.
    EXPECT_EQ(JulianDayToDate(2299160), QDate(1582, 10, 4));
    for (int day = 2299161; day < 2299161 + 800 * 366; day += 97)
        EXPECT_EQ(DateToJulianDay(JulianDayToDate(day)), day);
}

TEST(Conversions, ImpossibleJulianDayGivesInvalidDate) {
    EXPECT_FALSE(JulianDayToDate(0).isValid());  // in 4714 BC
    EXPECT_FALSE(JulianDayToDate(-5).isValid());
    EXPECT_FALSE(JulianDayToDate(std::numeric_limits<int>::max()).isValid());
    EXPECT_FALSE(JulianDayToDate(std::numeric_limits<int>::min()).isValid());
    EXPECT_TRUE(JulianDayToDate(1721426).isValid());   // 1 January of year 1
    EXPECT_FALSE(JulianDayToDate(5373485).isValid());  // 1 January 10000
}

}  // namespace
