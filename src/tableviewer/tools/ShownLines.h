#pragma once

#include <string>
#include <vector>

#include "platform/core/Status.h"
#include "platform/core/WriteTogether.h"

class FileGrid;

// A log's lines go out under its header as read: a column added since has no curve there,
// and a LAS reader would drop its values. Fails, naming the first such column.
Status LasColumnsHaveCurves(const FileGrid& table);

// The table's file as the rows now stand, for the tools that read a table line by line: the
// raw lines, each ended by `lineEnd`, a name row taken from a definition left out (it stands
// in no line of the file); a LAS table's header lines through "~A" above its data lines and
// the sections that followed the data below them. Fails, naming the value and its column,
// when a record of a fixed-width definition cannot hold a value, and naming the column when
// a LAS log holds one its header declares no curve for.
Status ShownLinesText(const FileGrid& table, const std::string& lineEnd, std::string& text);

// A file to write beside an output, and what it holds.
struct DefinitionCopy {
    std::string target;
    std::string contents;
};

// The definition file of a table read with one (and the ".des" and ".ddf" beside it) as
// copies to write beside `output` under its base name, appended to `copies`, so that the
// output reads as the table did. Nothing is added for a table without a definition file.
Status DefinitionCopies(const FileGrid& table, const std::string& output,
                        std::vector<DefinitionCopy>& copies);

// The copies as files to write together with others: names beside `output` follow it.
void AddDefinitionCopies(const std::vector<DefinitionCopy>& copies, const std::string& output,
                         std::vector<FileToWrite>& files);

// DefinitionCopies written beside each of `outputs`.
Status CopyDefinitionBeside(const FileGrid& table, const std::vector<std::string>& outputs);
