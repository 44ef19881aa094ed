#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Status.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/TStringGrid.h"

// How a line splits into fields: the delimited-text rule (SplitDelimited) with `delimiter`
// and double quotes. The default comma rule also splits at blanks; a strict rule (tab,
// strict comma, a custom delimiter) splits at the delimiter only.
struct SplitRule {
    char delimiter = ',';
    bool strict = false;
};

// Where reading opens its files: fopen unless set. Tests set a stream that fails part-way,
// which no real file can be made to do on demand; nullptr restores fopen.
using ReadStreamOpener = std::FILE* (*)(const std::string& path);
void SetReadStreamOpenerForTests(ReadStreamOpener opener);

// A text file read or written one line at a time. While reading it can split each line into
// fields (the comma-text rule of TStringList) and keeps the fields of the line before, so
// that callers can compare consecutive records.
//
// Text mode as the files have always had it: on disk a line ends in CR LF; in memory it ends
// in a line feed. Reading accepts CR LF, LF or CR and never leaves a CR in a line or field;
// a UTF-8 byte-order mark at the start of the file is dropped. Lines may be of any length.
class MyFile {
  public:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    explicit MyFile(std::string name);
    ~MyFile();
    MyFile(const MyFile&) = delete;
    MyFile& operator=(const MyFile&) = delete;

    std::string Path;
    // Set while the file is open.
    std::unique_ptr<std::FILE, FileCloser> Stream;
    // Fields of the current and of the previous line; made by opening, freed by Close.
    std::unique_ptr<TStringList> Fields;
    std::unique_ptr<TStringList> PrevFields;
    // The rule ReadLine splits by.
    SplitRule Split;
    // The last line read, ending in "\n" unless it was the file's last line without a line
    // break. Empty before the first read; no value after the end of the file and after
    // Close.
    std::optional<std::string> CurrentLine = std::string();
    // Lines read since opening; also raised by the read that meets the end of the file.
    int LineNumber = 0;
    // The line break of the last line read as the file has it ("\r\n", "\n" or "\r"), empty
    // for a last line without one; and that of the file's first line, CR LF until a line
    // with a break was read. Writers that copy lines keep the file's own line ends with them.
    std::string LineEnd;
    std::string FirstLineEnd = "\r\n";

    bool IsOpen() const { return Stream != nullptr; }
    // True when reading stopped at a read error, not at the end of the file: what was read
    // is incomplete, and a tool must not write it out as a whole. Cleared by opening.
    bool ReadFailed() const { return m_readFailed; }

    // Open failures are written to standard output, without a line break, as
    // "Error 2 opening input file: <path>" (or "Error 1 opening file: <path>" when opening
    // threw), and give false. The field lists exist afterwards either way.
    bool OpenRead();
    // Append (created when missing) or create/truncate. A name the program made up beside
    // the user's data (NameOrigin::Program, a log) is opened only where it is a plain file
    // of one name: a link there, symbolic or hard, is refused and RefusedLink says so.
    bool OpenWrite(bool append, NameOrigin origin = NameOrigin::User);
    bool RefusedLink() const { return m_refusedLink; }
    // Closes once; harmless when not open. False when buffered output could not be written
    // out, so a writer can tell a complete file from a truncated one.
    bool Close();
    // Closes a file that was read: false when a read error stopped the reading or the stream
    // reported one, so that what was read is not the whole file.
    bool FinishReading();

    // Reads the next line into CurrentLine and, with `split`, moves Fields to PrevFields and
    // splits the line into Fields. False at the end of the file or at a read error
    // (CurrentLine then has no value; ReadFailed tells the two apart) or when not open. A
    // line cut off by a read error is not given.
    bool ReadLine(bool split);

    // Field `index`; -1 gives every field followed by CR LF; "" for any other index.
    std::string Field(int index) const;
    // The field through TextToFloatDef; `defaultValue` when missing or no number.
    float FieldAsFloat(int index, float defaultValue) const;
    // The same in double precision, for coordinates.
    double FieldAsDouble(int index, double defaultValue) const;
    float PrevFieldAsFloat(int index, float defaultValue) const;
    // CurrentLine ("" when it has no value) ending in a line feed; "" when not open.
    std::string LineText() const;
    // The fields other than `index` joined by "," without quotes (empty fields keep their
    // place); for an index outside the fields, CurrentLine. Cut before the first line feed.
    std::string LineWithoutField(int index) const;

    // Writes the text with each line feed stored as CR LF. True when a non-empty text was
    // written; false when not open.
    bool Write(std::string_view text);
    // The text, then a line feed.
    bool WriteLine(std::string_view text);
    // The bytes as they are, line breaks included. True when a non-empty text was written.
    bool WriteAsIs(std::string_view bytes);
    // One TimeStampLine of the message.
    bool WriteLog(std::string_view message);

    // Reads the remaining lines into the grid, line i + 1 of the file in row i, as wide as
    // the line with the most fields (at least one column); the grid's earlier cells are
    // cleared. The file stays open, at its end, with no current line or fields. A whole file
    // is first checked as a table load checks it: a file whose bytes and rows together pass
    // the memory available (checked before it is read), binary data, or a line of more than
    // FileGrid::kMaxColumns fields fail with the table's refusal and leave the grid as it was.
    Status LoadIntoGrid(TStringGrid& grid);

    // The position of the current line: true, with its (x, y) fields, when the line has a
    // position fix. Without a fix: a field missing or no number (NullValue included), or
    // exactly (0, 0), which loggers write while they have none. A single 0 is a position:
    // local grids run lines and stations through 0.
    bool PositionFix(int xIndex, int yIndex, double& x, double& y) const;
    // The (x, y) fields of the current line when both are numbers, (0, 0) included.
    bool PositionNumbers(int xIndex, int yIndex, double& x, double& y) const;
    // The distance between the positions of the previous and the current line, computed in
    // double. 0 on the first line and when either line has no position fix: callers treat 0
    // as "no step".
    float StepDistance(int xIndex, int yIndex) const;

  private:
    bool Open(const char* mode, bool reading, bool followLinks);
    bool Refill();
    // Reads one line into `line` with its break turned into "\n"; false at the end.
    bool ReadRawLine(std::string& line);
    bool WriteBytes(std::string_view bytes);

    bool m_reading = false;
    bool m_atStart = false;  // nothing read yet: a byte-order mark may come
    bool m_atEnd = false;
    bool m_readFailed = false;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_lastWrittenCr = false;  // so that a CR LF split over two writes stays one break
    bool m_refusedLink = false;
};
