#include "tableviewer/tools/Gravity.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"

namespace {

// The header the survey files lack; "  Drift" keeps the blanks it was delivered with.
constexpr const char* kGravityHeader =
    "Pt,Line,Stn,Date,Day,Time,Lat,Long,WGS84_Ht,East,North,AHD_Ht,Meter_Ser_No,Meter_Rdg,"
    "Meter_Error,ETC,  Drift,Corr_Meter,dg,Obs_g,Anom,Freeair,Bouguer_dens,Bouguer_Anom,DecLat,"
    "DecLong,StrLatDMS,StrLongDMS";
constexpr int kLatField = 6;
constexpr int kLongField = 7;
constexpr int kFirstAddedField = 24;
// Seconds are rounded to this fraction before printing.
constexpr double kSecondSteps = 10000.0;

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

bool IsSouthOrWest(char c) {
    return c == 'W' || c == 'w' || c == 'S' || c == 's';
}

// A byte of a character written in more than one byte (a UTF-8 degree sign).
bool IsWideCharacterByte(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

std::string DecimalText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%11.7f", value);
    return text;
}

}  // namespace

double DMSToDecimal(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty())
        return 0.0;
    // Loggers write the hemisphere in either case and on either side: "10.5s" and
    // "S33 25 10.5" are as south as "10.5S".
    const bool negative =
        IsSouthOrWest(trimmed.back()) || IsSouthOrWest(trimmed.front()) || trimmed.front() == '-';
    std::string numbers(trimmed);
    for (char& c : numbers) {
        if (!IsNumberChar(c))
            c = ' ';
    }
    double parts[3] = {0.0, 0.0, 0.0};
    const char* p = numbers.data();
    const char* end = p + numbers.size();
    for (double& part : parts) {
        while (p < end && *p == ' ')
            ++p;
        if (p == end)
            break;
        const auto [next, error] = std::from_chars(p, end, part);
        if (error != std::errc()) {
            part = 0.0;
            break;
        }
        p = next;
    }
    const double value = parts[0] + (parts[1] + parts[2] / 60.0) / 60.0;
    return negative ? -value : value;
}

std::string DecimalToDMS(double degrees, int decimals) {
    const bool negative = degrees < 0.0;
    const double x = std::fabs(degrees);
    double d = std::trunc(x);
    const double minutes = (x - d) * 60.0;
    double m = std::trunc(minutes);
    double s = RoundHalfUp((minutes - m) * 60.0 * kSecondSteps) / kSecondSteps;
    if (s >= 60.0) {
        m += 1.0;
        s -= 60.0;
    }
    if (m >= 60.0) {
        d += 1.0;
        m -= 60.0;
    }
    const int width = decimals > 0 ? decimals + 3 : 2;
    char text[128];
    std::snprintf(text, sizeof text, "%s%.0f:%02.0f:%0*.*f", negative ? "-" : "", d, m, width,
                  std::max(decimals, 0), s);
    return text;
}

std::string ColonDMSText(std::string_view field) {
    constexpr std::size_t kFirstSeparator = 3;   // character 4
    constexpr std::size_t kSecondSeparator = 6;  // character 7
    // A separator cut out of a wide character ("33°25'...", the degree sign in UTF-8) would
    // leave the rest of the character behind: such fields are rewritten by their numbers.
    if (field.size() > kSecondSeparator && !IsNumberChar(field[kFirstSeparator]) &&
        !IsNumberChar(field[kSecondSeparator]) && !IsWideCharacterByte(field[kFirstSeparator]) &&
        !IsWideCharacterByte(field[kSecondSeparator])) {
        return std::string(field.substr(0, 3)) + ":" + std::string(field.substr(4, 2)) + ":" +
               std::string(field.substr(7));
    }
    std::vector<std::pair<std::size_t, std::size_t>> numbers;
    for (std::size_t i = 0; i < field.size() && numbers.size() < 3;) {
        if (!IsNumberChar(field[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < field.size() && IsNumberChar(field[i]))
            ++i;
        numbers.emplace_back(start, i);
    }
    if (numbers.size() < 3)
        return std::string(field);
    std::string text(field.substr(0, numbers[0].first));
    for (std::size_t k = 0; k < 3; ++k) {
        if (k > 0)
            text += ":";
        text += field.substr(numbers[k].first, numbers[k].second - numbers[k].first);
    }
    text += field.substr(numbers[2].second);
    return text;
}

bool FixGravityFile(const std::string& path, const std::string& output, NameOrigin origin) {
    // Strictly at commas: the DMS fields hold blanks between their numbers.
    FileGrid table;
    table.strictComma = true;
    table.LoadFile(path);
    if (!table.rawLines)
        return false;
    table.rawLines->Insert(0, kGravityHeader);
    table.Parse();
    for (int r = 1; r < table.rowCount; ++r) {
        const std::string lat = table.GetCell(kLatField, r);
        const std::string lon = table.GetCell(kLongField, r);
        table.SetCell(kLatField, r, ColonDMSText(lat));
        table.SetCell(kLongField, r, ColonDMSText(lon));
        const double decLat = DMSToDecimal(lat);
        const double decLong = DMSToDecimal(lon);
        table.PutCells(kFirstAddedField, r,
                       {DecimalText(decLat), DecimalText(decLong), DecimalToDMS(decLat, 5),
                        DecimalToDMS(decLong, 5)});
    }
    return table.SaveAsCsv(output, "", false, origin);
}
