/*
 * Tests TStringList and the delimited-text helpers from TextLines. The cell rules of
 * SplitDelimited and JoinDelimited are checked through a table run as a parameterized suite. Other
 * tests cover line text and name=value access, sorted insertion with duplicates, ownership of
 * attached objects, and loading and saving files. The object tests count Owned destructor calls to
 * see which list frees what, and when.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <stdexcept>

#include "TestEnvironment.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextLines.h"

namespace {

// One row of the split table. strict picks the rule where only the delimiter separates cells and
// blanks stay in them.
struct SplitCase {
    const char* name;
    std::string line;
    char delimiter;
    bool strict;
    std::vector<std::string> cells;
};

// gtest prints a failing case by its name rather than by its fields.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class DelimitedSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(DelimitedSplit, FollowsTheTableRule) {
    const SplitCase& c = GetParam();
    std::vector<std::string> cells;
    // The quote character is '"' in every case.
    SplitDelimited(c.line, c.delimiter, '"', c.strict, cells);
    EXPECT_EQ(cells, c.cells);
}

// A loose split treats blanks as separators and trims them, while a strict split keeps them. For
// example, "a b,c" loose gives a, b, c, and " a , b " strict gives " a " and " b ".
const SplitCase kSplitCases[] = {
    {"EmptyLineGivesNoCells", "", ',', false, {}},
    {"BlanksOnlyGiveNoCellsWhenLoose", "   \t ", ',', false, {}},
    {"BlanksOnlyAreOneCellWhenStrict", "   ", ',', true, {"   "}},
    {"BlankSeparatesLikeComma", "a b,c", ',', false, {"a", "b", "c"}},
    {"BlanksAroundDelimiterDropped", "  a ,  b  ", ',', false, {"a", "b"}},
    {"TwoDelimitersGiveEmptyCell", "a,,b", ',', false, {"a", "", "b"}},
    {"TrailingDelimiterAddsEmptyCell", "a,b,", ',', false, {"a", "b", ""}},
    {"TrailingDelimiterThenBlanksAddsNothing", "a,b, ", ',', false, {"a", "b"}},
    {"QuotedCellKeepsBlanksAndCommas", "\"a b, c\",d", ',', false, {"a b, c", "d"}},
    {"DoubledQuoteIsOneQuote", "\"say \"\"hi\"\"\",x", ',', false, {"say \"hi\"", "x"}},
    {"MissingClosingQuoteRunsToEnd", "\"abc,def", ',', false, {"abc,def"}},
    {"TextAfterClosingQuoteStartsNewCell", "\"ab\"cd,e", ',', false, {"ab", "cd", "e"}},
    {"StrictKeepsBlanks", " a , b ", ',', true, {" a ", " b "}},
    {"StrictTrailingDelimiter", "a,", ',', true, {"a", ""}},
    {"TabsTwoInARowGiveEmptyCell", "a\t\tb", '\t', true, {"a", "", "b"}},
    {"TabTrailingGivesEmptyCell", "a\tb\t", '\t', true, {"a", "b", ""}},
    {"TabWithBlanksInsideCell", "Sample ID\tValue", '\t', true, {"Sample ID", "Value"}},
    {"CustomDelimiter", "a;b c;", ';', true, {"a", "b c", ""}},
    {"HighBytesAreNotBlanks", "caf\xE9 \xA0x", ',', false, {"caf\xE9", "\xA0x"}},
    {"LoneDelimiterGivesTwoEmptyCells", ",", ',', true, {"", ""}},
};

// Each instance is named after its case, so names must be unique and valid as gtest names.
INSTANTIATE_TEST_SUITE_P(Cases, DelimitedSplit, testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DelimitedJoin, QuotesByTheListsOwnStrictFlag) {
    TStringList loose;
    loose.SetCommaText("\"a b\",c");
    // The loose list quotes the cell that holds a blank, so the text comes back as it went in.
    EXPECT_EQ(loose.CommaText(), "\"a b\",c");

    TStringList strict;
    strict.Delimiter = '\t';
    strict.StrictDelimiter = true;
    // With a strict split on tab, the comma inside "c,d" does not separate cells, which gives
    // three cells.
    strict.SetDelimitedText("a b\tc,d\te\"f");
    ASSERT_EQ(strict.Count(), 3);
    // A strictly split list quotes only cells with a comma or a quote.
    EXPECT_EQ(strict.CommaText(), "a b,\"c,d\",\"e\"\"f\"");
}

TEST(DelimitedJoin, EmptyAndSingleEmptyCell) {
    TStringList list;
    EXPECT_EQ(list.CommaText(), "");
    list.Add("");
    // A lone empty cell is written as "" because an empty line splits into no cells. Two empty
    // cells need only the comma.
    EXPECT_EQ(list.CommaText(), "\"\"");
    list.Add("");
    EXPECT_EQ(list.CommaText(), ",");
}

TEST(DelimitedJoin, RoundTripsThroughSplit) {
    const std::vector<std::string> cells = {"plain",   "with blank", "with,comma",
                                            "q\"uote", "",           "tab\there"};
    // A loose join must quote blanks, tabs, commas and quotes, since a loose split would otherwise
    // cut or trim them.
    const std::string line = JoinDelimited(cells, ',', '"', false);
    std::vector<std::string> back;
    SplitDelimited(line, ',', '"', false, back);
    EXPECT_EQ(back, cells);
}

TEST(StringListText, JoinsWithCrLfAndSplitsAnyLineEnd) {
    TStringList list;
    // Three kinds of break give four lines, and the final break adds no empty fifth line. Text
    // ends every line with CR LF, the last one included.
    list.SetText("a\r\nb\nc\rd\n");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[3], "d");
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
    // An empty line between two breaks is kept, so x, an empty line and y make three lines.
    list.SetText("x\n\ny");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1], "");
}

TEST(StringListNames, ValuesIgnoreCaseOfNames) {
    TStringList list;
    list.Add("Width=12");
    list.Add("novalue");
    EXPECT_EQ(list.Values("WIDTH"), "12");
    EXPECT_EQ(list.Names(0), "Width");
    EXPECT_EQ(list.Values("novalue"), "");
    // The name is stored as passed, so the line takes the new spelling.
    list.SetValue("width", "14");
    EXPECT_EQ(list[0], "width=14");
    list.SetValue("Height", "3");
    EXPECT_EQ(list.Count(), 3);
    // An empty value removes the entry, which takes Count from 3 to 2.
    list.SetValue("height", "");
    EXPECT_EQ(list.Count(), 2);
}

TEST(StringListSorted, KeepsOrderAndHonoursDuplicates) {
    TStringList list;
    list.Sorted = true;
    list.Duplicates = TStringList::Dup::Ignore;
    for (const char* s : {"b", "A", "c", "a"})
        list.Add(s);
    ASSERT_EQ(list.Count(), 3);  // "a" equals "A" ignoring case
    // The later "a" is the one dropped, so the first spelling "A" stays in place.
    EXPECT_EQ(list[0], "A");
    EXPECT_EQ(list[2], "c");

    TStringList bytes;
    bytes.Sorted = true;
    // With case counting, order follows bytes: "B" is 0x42 and sorts before "a", which is 0x61.
    bytes.CaseSensitive = true;
    for (const char* s : {"b", "\xE9", "B", "a"})
        bytes.Add(s);
    EXPECT_EQ(bytes.CommaText(), "B,a,b,\xE9");  // unsigned byte order
}

// Counts its own destruction, so a test sees exactly when a list frees it.
struct Owned : TObject {
    explicit Owned(int* c) : counter(c) {}
    ~Owned() override { ++*counter; }
    int* counter;
};

TEST(StringListObjects, OwnedObjectsFreedOnDeleteAndClear) {
    int freed = 0;
    {
        TStringList list(true);
        list.AddObject("a", std::make_unique<Owned>(&freed));
        list.AddObject("b", std::make_unique<Owned>(&freed));
        list.AddObject("c", std::make_unique<Owned>(&freed));
        // Deleting an owned entry frees its object at once.
        list.Delete(1);
        EXPECT_EQ(freed, 1);
        // TakeObject hands the object out and leaves a null in its place, so the list no longer
        // frees it.
        const std::unique_ptr<TObject> taken = list.TakeObject(0);
        EXPECT_EQ(list.Objects(0), nullptr);
        EXPECT_EQ(list[0], "a");
        EXPECT_EQ(freed, 1);
    }
    // The list freed "c" when it went out of scope and taken freed "a", which makes three.
    EXPECT_EQ(freed, 3);

    // A copy only links: freeing stays with the owner.
    int linked = 0;
    TStringList owner(true);
    owner.AddObject("x", std::make_unique<Owned>(&linked));
    {
        TStringList copy;
        // Assign into a list that does not own copies the object pointers only.
        copy.Assign(owner);
        EXPECT_EQ(copy.Objects(0), owner.Objects(0));
        // A list made by copying does not own either, so the temporary frees nothing.
        EXPECT_FALSE(TStringList(owner).OwnsObjects());
    }
    EXPECT_EQ(linked, 0);
}

// No object ever has two owners, which would free it twice: an owning list takes no bare
// link, and refuses to copy another list's links.
TEST(StringListObjects, AnOwningListSharesNoObjects) {
    int freed = 0;
    TStringList first(true);
    first.AddObject("x", std::make_unique<Owned>(&freed));
    TStringList second(true);
    // Assign, AddStrings and copy assignment from a list that holds objects all throw when the
    // target owns.
    EXPECT_THROW(second.Assign(first), std::logic_error);
    EXPECT_THROW(second.AddStrings(first), std::logic_error);
    EXPECT_THROW(second = first, std::logic_error);
    Owned loose(&freed);
    // A bare pointer is refused, or the owning list would later free an object that belongs to
    // someone else.
    EXPECT_THROW(second.AddObject("y", &loose), std::logic_error);
    // None of the refusals changed the list.
    EXPECT_EQ(second.Count(), 0);

    TStringList texts;
    texts.Add("plain");
    second.Assign(texts);  // texts without objects are no one's
    EXPECT_EQ(second.Count(), 1);
    // Once the list owns, a bare pointer is refused through SetObject too.
    EXPECT_THROW(second.SetObject(0, &loose), std::logic_error);

    TStringList links;
    // A list that does not own refuses a unique_ptr. The object is still destroyed, and the
    // counter records it.
    EXPECT_THROW(links.AddObject("z", std::make_unique<Owned>(&freed)), std::logic_error);
    EXPECT_EQ(freed, 1);  // the refused object was not lost
    // TakeObject needs an owning list and throws here.
    EXPECT_THROW(links.TakeObject(0), std::logic_error);
}

TEST(StringListFiles, LoadDropsBomAndSaveWritesCrLf) {
    // The file starts with a UTF-8 byte order mark, mixes CR LF and lone CR breaks, and has no
    // final break.
    const std::string path = WriteTestFile("in.txt", "\xEF\xBB\xBFone\r\ntwo\rthree");
    TStringList list;
    ASSERT_TRUE(list.LoadFromFile(path).ok());
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], "one");
    EXPECT_EQ(list[2], "three");

    ASSERT_TRUE(list.SaveToFile(TestFolder() + "out.txt").ok());
    // On save every line ends in CR LF, the last one included.
    EXPECT_EQ(ReadTestFile(TestFolder() + "out.txt"), "one\r\ntwo\r\nthree\r\n");
}

TEST(StringListFiles, FailuresCarryAMessage) {
    TStringList list;
    list.Add("kept?");
    const Status load = list.LoadFromFile(TestFolder() + "missing.txt");
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.message().find("missing.txt"), std::string::npos);
    // A failed load still empties the list, so no old lines survive it.
    EXPECT_EQ(list.Count(), 0);

    list.Add("x");
    const Status save = list.SaveToFile(TestFolder() + "no/such/folder/out.txt");
    EXPECT_FALSE(save.ok());
    EXPECT_FALSE(save.message().empty());
}

// Guards against a save that changes who may read a file, or puts a plain file in the
// place of a device.
TEST(StringListFiles, SavingKeepsPermissionsAndLeavesDevicesAlone) {
    const std::string path = WriteTestFile("private.txt", "old\r\n");
    // An unusual mode makes a save that resets permissions easy to see.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    TStringList list;
    list.Add("new");
    ASSERT_TRUE(list.SaveToFile(path).ok());
    EXPECT_EQ(ReadTestFile(path), "new\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    const std::string pipe = TestFolder() + "pipe-out.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Saving to a FIFO fails, and the node stays a FIFO rather than being replaced by a regular
    // file.
    EXPECT_FALSE(list.SaveToFile(pipe).ok());
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    std::remove(pipe.c_str());
}

TEST(StringListFiles, ZeroAndOneByteFilesLoad) {
    // An empty file gives no lines, and a single byte with no break gives one line.
    for (const std::string& text : {std::string(), std::string("x")}) {
        TStringList list;
        EXPECT_TRUE(list.LoadFromFile(WriteTestFile("small.txt", text)).ok());
        EXPECT_EQ(list.Count(), text.empty() ? 0 : 1);
    }
}

// Guards against a settings or text file name that is a pipe: reading it would block.
TEST(StringListFiles, APipeIsRefusedWithoutWaiting) {
    const std::string path = TestFolder() + "pipe.txt";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    TStringList list;
    const Status load = list.LoadFromFile(path);
    EXPECT_FALSE(load.ok());
    // The message names the cause, not only the path.
    EXPECT_NE(load.message().find("not a regular file"), std::string::npos);
    std::remove(path.c_str());
}

}  // namespace
