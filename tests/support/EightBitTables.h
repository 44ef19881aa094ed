#pragma once

#include <string>
#include <vector>

// Tables written in 8-bit code pages, as Windows programs save them: names and rock types in
// Cyrillic (Windows-1251), Greek (Windows-1253) and accented Latin (ISO-8859-1). Most of
// their bytes lie above 127 and make no UTF-8, yet they are text.
struct EightBitTable {
    const char* name;
    std::string text;  // a names line and kEightBitRecords records, CR LF ended
    std::string rock;  // the second cell of every record
};

inline constexpr int kEightBitRecords = 150;

inline std::vector<EightBitTable> EightBitTables() {
    struct Parts {
        const char* name;
        const char* names;
        const char* hole;
        const char* rock;
    };
    const Parts parts[] = {
        {"Cyrillic",
         "\xD1\xEA\xE2\xE0\xE6\xE8\xED\xE0,\xCF\xEE\xF0\xEE\xE4\xE0,"
         "\xC3\xEB\xF3\xE1\xE8\xED\xE0",
         "\xD1\xCA\xC2", "\xEF\xE5\xF1\xF7\xE0\xED\xE8\xEA"},
        {"Greek",
         "\xC3\xE5\xFE\xF4\xF1\xE7\xF3\xE7,\xD0\xDD\xF4\xF1\xF9\xEC\xE1,"
         "\xC2\xDC\xE8\xEF\xF2",
         "\xC3\xD4", "\xE1\xF3\xE2\xE5\xF3\xF4\xFC\xEB\xE9\xE8\xEF\xF2"},
        {"Latin-1", "For\xEAt,\xC9l\xE9vation,D\xE9p\xF4t", "\xC7\xE0", "\xE9\xE8\xEA\xEB\xE0\xE2"},
    };
    std::vector<EightBitTable> tables;
    for (const Parts& p : parts) {
        std::string text = std::string(p.names) + "\r\n";
        for (int i = 1; i <= kEightBitRecords; ++i)
            text += p.hole + std::to_string(i) + "," + p.rock + "," + std::to_string(i) + ".5\r\n";
        tables.push_back({p.name, text, p.rock});
    }
    return tables;
}
