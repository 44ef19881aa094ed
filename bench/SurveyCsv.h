#pragma once

// The survey-like CSV the table and viewer benchmarks load: a name row and `rows` records
// of twenty numeric columns with three decimals, some negative, column 1 a run of large
// northings. 2,000,000 rows make about 320 MB.

#include <charconv>
#include <cstdio>
#include <random>
#include <string>

constexpr int kSurveyColumns = 20;

inline bool WriteSurveyCsv(const std::string& path, int rows) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::string line;
    for (int c = 0; c < kSurveyColumns; ++c)
        line += (c ? ",col" : "col") + std::to_string(c);
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), f);
    // A fixed seed, so that every run reads the same file.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> value(-200.0, 1000.0);
    char buffer[32];
    for (int r = 0; r < rows; ++r) {
        line.clear();
        for (int c = 0; c < kSurveyColumns; ++c) {
            if (c)
                line.push_back(',');
            const double v = c == 1 ? 7000000.0 + r * 0.5 : value(random);
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, v,
                                              std::chars_format::fixed, c == 1 ? 1 : 3);
            line.append(buffer, result.ptr);
        }
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), f);
    }
    return std::fclose(f) == 0;
}
