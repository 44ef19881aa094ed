/*
 * Reads a table's file again line by line and writes its records out by runs of equal line values:
 * either one file per run, or one file with each run cut to its first kRecordsPerLineLimit
 * records. Both tools take the header block first, then compare each line's value with the one
 * before, ignoring case. A new run therefore starts wherever the value changes, even back to a
 * value seen earlier. Text of the tools' own gets the file's first line end, and a line passed
 * through keeps its own.
 */
#include "tableviewer/tools/SplitByLine.h"

#include "foundation/Conversions.h"
#include "foundation/Helpers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {

Status OpenInput(MyFile& input, const SplitByLineOptions& options) {
    // Set before opening, so the fields of every line are split as the grid's columns were.
    input.Split = options.rule;
    if (!input.OpenRead())
        return Status::Fail("Unable to read input file!");
    return Status::Ok();
}

// Writes the line as it goes to an output: as read, or without the line field.
void WriteOutputLine(ToolStream& output, const MyFile& input, const SplitByLineOptions& options) {
    if (!options.dropLineField) {
        WriteLineAsRead(output, input);
        return;
    }
    // The rebuilt line's line feed is written as the file's first line end, not as the line's own.
    WriteWithFileLineEnds(output, input, input.LineWithoutField(options.lineColumn) + "\n");
}

// The line field of the line just read, without a copy ("" when the line has none).
std::string_view LineValue(const MyFile& input, int column) {
    // A negative column, or a line too short for it, gives the empty value, so such lines run
    // together under "". The view lives only until the next read, which is why callers copy it
    // into `previous`.
    if (column < 0 || column >= input.Fields->Count())
        return {};
    return (*input.Fields)[column];
}

}  // namespace

std::string HeaderBlock(MyFile& file, int count, int dropField, const std::string& prefix) {
    std::string block;
    // An empty line still uses up one of the `count` lines, and reading stops early at the end of
    // the file: "A\r\n", "\r\n", "B\n" with count 3 give "A\nB\n".
    for (int i = 0; i < count && file.ReadLine(true); ++i) {
        std::string line = dropField >= 0 ? file.LineWithoutField(dropField) : *file.CurrentLine;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (line.empty())
            continue;
        if (!block.empty())
            block += "\n";
        block += prefix + line;
    }
    // No header is no line at all: an empty first line would be read as a record.
    const std::string_view trimmed = Trim(block);
    return trimmed.empty() ? std::string() : std::string(trimmed) + "\n";
}

void WriteWithFileLineEnds(ToolStream& output, const MyFile& input, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos;
         lf = text.find('\n', start)) {
        output.WriteAsIs(text.substr(start, lf - start));
        output.WriteAsIs(input.FirstLineEnd);
        start = lf + 1;
    }
    output.WriteAsIs(text.substr(start));
}

void WriteLineAsRead(ToolStream& output, const MyFile& input) {
    std::string_view line = *input.CurrentLine;
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    output.WriteAsIs(line);
    output.WriteAsIs(input.LineEnd);
}

Status SplitFileByLine(const SplitByLineOptions& options, std::vector<std::string>* written) {
    MyFile input(options.path);
    if (Status opened = OpenInput(input, options); !opened)
        return opened;
    // The header loses the same field as the records, so its columns stay above theirs.
    const int dropField = options.dropLineField ? options.lineColumn : -1;
    const std::string header = HeaderBlock(input, options.headerLines, dropField, "");
    const std::string fileName = FileNameOfPath(options.path);
    std::unique_ptr<ToolStream> output;
    std::string previous;
    bool first = true;
    int run = 0;
    int clashes = 0;
    while (input.ReadLine(true)) {
        const std::string_view value = LineValue(input, options.lineColumn);
        if (first || !SameText(value, previous)) {
            if (output) {
                if (Status closed = output->Close(); !closed)
                    return closed;
            }
            first = false;
            run = 0;
            previous.assign(value);
            const std::string part = CleanFileNamePart(value);
            std::string path = options.outputFolder + part + "_" + fileName;
            // The outputs' names are the program's: a link at one counts as taken, and is
            // replaced, never written through.
            const bool exists = EntryExists(path);
            if (exists && !options.append)
                path =
                    options.outputFolder + part + "_" + std::to_string(++clashes) + "_" + fileName;
            if (Status refused = RefuseInputFile(path, options.inputs); !refused)
                return refused;
            output = std::make_unique<ToolStream>(path, NameOrigin::Program);
            if (Status opened = output->Open(options.append); !opened)
                return opened;
            if (written)
                written->push_back(path);
            // When appending to a file that already existed, its header is already there.
            if (!options.append || !exists)
                WriteWithFileLineEnds(*output, input, header);
        }
        // `run` counts every line of the run, so lines past the limit are read but not written.
        if (!options.limitRecords || run < kRecordsPerLineLimit)
            WriteOutputLine(*output, input, options);
        ++run;
    }
    // The output being written is dropped unfinished.
    if (!input.FinishReading())
        return InputReadFailure(options.path);
    // There is no output only when the file has no data lines.
    return output ? output->Close() : Status::Ok();
}

Status SaveRecordsPerLine(const SplitByLineOptions& options, std::string* written) {
    MyFile input(options.path);
    if (Status opened = OpenInput(input, options); !opened)
        return opened;
    const std::string header = HeaderBlock(input, options.headerLines, -1, "");
    const std::string fileName = FileNameOfPath(options.path);
    const std::size_t dot = fileName.rfind('.');
    // The name is split at its last dot: "a.b.csv" gives "a.b_100recPerLine.csv", and a name
    // without a dot gets no extension.
    const std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : fileName.substr(dot);
    const std::string path = options.outputFolder + base + "_100recPerLine" + ext;
    if (Status refused = RefuseInputFile(path, options.inputs); !refused)
        return refused;
    ToolStream output(path, NameOrigin::Program);
    if (Status opened = output.Open(false); !opened)
        return opened;
    if (written)
        *written = path;
    // Written once the first data line is read: a file without header lines shows its line
    // end only there.
    bool headerWritten = false;
    std::string previous;
    bool first = true;
    int run = 0;
    while (input.ReadLine(true)) {
        if (!headerWritten) {
            WriteWithFileLineEnds(output, input, header);
            headerWritten = true;
        }
        const std::string_view value = LineValue(input, options.lineColumn);
        if (first || !SameText(value, previous)) {
            first = false;
            run = 0;
            previous.assign(value);
        }
        // Here the limit always holds and the line field is always kept, whatever the options say.
        if (run < kRecordsPerLineLimit)
            WriteLineAsRead(output, input);
        ++run;
    }
    if (!input.FinishReading())
        return InputReadFailure(options.path);
    // A file with no data lines still gets its header.
    if (!headerWritten)
        WriteWithFileLineEnds(output, input, header);
    return output.Close();
}
