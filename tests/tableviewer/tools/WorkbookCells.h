#pragma once

#include <map>
#include <string>

// A workbook written by the spreadsheet export, read back from its XML.

// One part of the workbook (a zip file), through the unzip tool.
std::string WorkbookPart(const std::string& book, const std::string& part);

// Each cell of the first sheet by its reference ("A1"): its text, and whether it is a number.
struct SheetCell {
    bool number = false;
    std::string text;
};
std::map<std::string, SheetCell> SheetCells(const std::string& book);
