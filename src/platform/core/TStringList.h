#pragma once

#include <cstring>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/NameOrigin.h"
#include "platform/core/Status.h"
#include "platform/core/TObject.h"

// A list of 8-bit texts, each with an optional attached object; the program's general list
// of lines, fields and names.
//
// Splitting a line into items follows the delimited-text rule every table in the program
// uses (see SetDelimitedText); joining follows the matching comma-text rule, whose quoting
// depends on whether the list was split strictly, so the list remembers that flag.
//
// A list made owning (TStringList(true)) owns its objects: they come in as unique_ptr, and
// Delete, Clear, replacing an object and destruction free them. Any other list only links
// to objects owned elsewhere. An owning list never takes a bare link, so that no object has
// two owners: Assign and AddStrings that would copy links into it throw std::logic_error.
class TStringList : public TObject {
  public:
    enum class Dup { Ignore, Accept, Error };

    TStringList() = default;
    explicit TStringList(bool ownsObjects) : m_ownsObjects(ownsObjects) {}
    TStringList(const TStringList& other);  // copies texts and object links; never owning
    TStringList& operator=(const TStringList& other);  // as Assign
    ~TStringList() override;

    // Delimited-text settings, used by SetDelimitedText.
    char Delimiter = ',';
    char QuoteChar = '"';
    bool StrictDelimiter = false;

    // Sorting settings: a sorted list keeps its items in order on Add.
    bool Sorted = false;
    bool CaseSensitive = false;  // false: order ignoring case; true: unsigned byte order
    Dup Duplicates = Dup::Accept;
    bool OwnsObjects() const { return m_ownsObjects; }

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Empty() const { return m_items.empty(); }

    const std::string& operator[](int index) const { return m_items[index].text; }
    std::string& operator[](int index) { return m_items[index].text; }
    const std::string& Strings(int index) const { return m_items[index].text; }
    void SetString(int index, std::string text) { m_items[index].text = std::move(text); }

    TObject* Objects(int index) const { return m_items[index].object; }
    // A link, in a list that does not own its objects; an owning list takes only null here.
    void SetObject(int index, TObject* object);
    // The object of an owning list, handed over: the item keeps its text and no object.
    std::unique_ptr<TObject> TakeObject(int index);

    // Returns the index of the new item; for a sorted list with Dup::Ignore/Error and an
    // equal item present, returns that item's index (Ignore) or -1 (Error) and adds nothing.
    int Add(std::string text);
    // A link, for a list that does not own its objects.
    int AddObject(std::string text, TObject* object);
    // An object for an owning list to keep.
    int AddObject(std::string text, std::unique_ptr<TObject> object);
    void Insert(int index, std::string text);
    void InsertObject(int index, std::string text, TObject* object);
    void Delete(int index);
    void Clear();
    void Exchange(int a, int b);
    void Move(int from, int to);
    void Reserve(int capacity) { m_items.reserve(static_cast<std::size_t>(capacity)); }

    // Texts and object links of `other` (objects are not copied; ownership stays there). An
    // owning list takes only items without objects.
    void Assign(const TStringList& other);
    void AddStrings(const TStringList& other);

    int IndexOf(std::string_view text) const;  // by the list's case rule
    int IndexOfObject(const TObject* object) const;
    void Sort();
    // Binary search in a sorted list: true when found; `index` is the found or insert place.
    bool Find(std::string_view text, int& index) const;

    // Name=value items.
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    int IndexOfName(std::string_view name) const;  // names compared ignoring case
    std::string Values(std::string_view name) const;
    void SetValue(std::string_view name, std::string_view value);  // empty value deletes

    // Items each followed by CR LF. Setting splits at CR LF, LF or CR, with no empty item
    // after a final line break.
    std::string Text() const;
    void SetText(std::string_view text);

    // The delimited-text rule with this list's Delimiter, QuoteChar and StrictDelimiter.
    void SetDelimitedText(std::string_view line);

    // Comma text: the rule with ',' and '"', not strict. Setting it resets the list's
    // delimiter settings to those; getting it joins with commas and quotes by this list's
    // own strict flag.
    void SetCommaText(std::string_view line);
    std::string CommaText() const;

    // Reads lines (CR LF, LF or CR; a UTF-8 byte-order mark dropped). On failure the list
    // is left empty and the status carries the reason.
    Status LoadFromFile(const std::string& path);
    // Writes every item followed by CR LF; on failure the status carries the reason.
    // `origin` says whose name `path` is (see NameOrigin).
    Status SaveToFile(const std::string& path, NameOrigin origin = NameOrigin::User) const;

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    struct Item {
        std::string text;
        TObject* object = nullptr;
    };

  private:
    int Compare(std::string_view a, std::string_view b) const;
    void FreeObject(int index);
    void RefuseLinks(const TStringList& other) const;
    int AddItem(std::string text, TObject* object);

    bool m_ownsObjects = false;
    std::vector<Item> m_items;
};

// Codes 1..32 are the blanks of the non-strict delimited-text rule (NUL is not one of them).
inline bool IsDelimitedBlank(char c) {
    return static_cast<unsigned char>(c) - 1u < 32u;
}

// The one scanner of the delimited-text rule (see SplitDelimited). Calls `cell(begin, end,
// doubled)` for each cell in order: the cell's text is line[begin, end), for a quoted cell
// the text inside its quotes, where `doubled` says it holds doubled quotes standing for one
// (see UndoubleQuotes). Returns true when the last cell's quote was left open.
template <typename CellSink>
bool ScanDelimited(std::string_view line, char delimiter, char quote, bool strict,
                   CellSink&& cell) {
    const char* p = line.data();
    const std::size_t n = line.size();
    std::size_t i = 0;
    bool open = false;
    const auto skipBlanks = [&] {
        if (!strict)
            while (i < n && IsDelimitedBlank(p[i]))
                ++i;
    };
    skipBlanks();
    while (i < n) {
        if (p[i] == quote) {
            const std::size_t begin = ++i;
            bool doubled = false;
            open = true;
            while (i < n) {
                if (p[i] == quote) {
                    if (i + 1 < n && p[i + 1] == quote) {
                        doubled = true;
                        i += 2;
                        continue;
                    }
                    open = false;
                    break;
                }
                ++i;
            }
            const std::size_t end = i;
            if (i < n)
                ++i;  // the closing quote
            cell(begin, end, doubled);
        } else {
            std::size_t j = i;
            if (strict) {
                const void* hit = std::memchr(p + i, delimiter, n - i);
                j = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - p) : n;
            } else {
                while (j < n && p[j] != delimiter && !IsDelimitedBlank(p[j]))
                    ++j;
            }
            cell(i, j, false);
            i = j;
        }
        skipBlanks();
        if (i < n && p[i] == delimiter) {
            if (i == n - 1)
                cell(n, n, false);
            ++i;
            skipBlanks();
        }
    }
    return open;
}

// The text of a quoted cell with each doubled quote made one.
std::string UndoubleQuotes(std::string_view text, char quote);

// The delimited-text rule on its own: splits `line` into `cells` (appended).
//  - Without `strict`, characters with codes 1..32 at the start are skipped, end a cell and
//    are skipped around delimiters, so a blank separates cells like the delimiter does.
//  - A cell starting with the quote runs to the closing quote, two quotes standing for one;
//    without a closing quote it runs to the end of the line.
//  - A delimiter that is the last character of the line adds one more, empty, cell.
// Returns true when the last cell's quote was left open (the text ends inside a quoted cell).
bool SplitDelimited(std::string_view line, char delimiter, char quote, bool strict,
                    std::vector<std::string>& cells);

// The joining rule: cells joined by `delimiter`; a cell is quoted (its quotes doubled) when
// it holds the quote or the delimiter or, for a list not split strictly, a code 1..32.
// One empty cell gives two quotes; no cells give an empty line.
std::string JoinDelimited(const std::vector<std::string>& cells, char delimiter, char quote,
                          bool strict);

// True when `text` needs quoting under the joining rule.
bool NeedsQuoting(std::string_view text, char delimiter, char quote, bool strict);
// Appends `text` quoted by the joining rule.
void AppendQuoted(std::string& out, std::string_view text, char quote);
