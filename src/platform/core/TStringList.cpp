/*
 * Keeps every item as a text and object pointer in one vector. A sorted list sends each Add
 * through AddItem, which uses Find's binary search under the list's case rule to choose the insert
 * place and apply the Duplicates policy. Ownership is checked at each entry point: an owning list
 * frees its objects through FreeObject on Delete, Clear, replacement and destruction, and it
 * throws on bare links. Splitting goes through ScanDelimited and joining through JoinDelimited, so
 * the two rules stay in step.
 */
#include "platform/core/TStringList.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"

// Copies each character and skips the one after a quote. ScanDelimited ends a quoted cell at any
// quote that is not doubled, so every quote inside the cell is the first of a pair: a""b becomes
// a"b.
std::string UndoubleQuotes(std::string_view text, char quote) {
    std::string cell;
    cell.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        cell.push_back(text[k]);
        if (text[k] == quote)
            ++k;  // the second of a doubled quote
    }
    return cell;
}

// Copies a cell with its quotes undoubled only when the scanner saw a doubled quote; other cells
// are copied as they stand.
bool SplitDelimited(std::string_view line, char delimiter, char quote, bool strict,
                    std::vector<std::string>& cells) {
    return ScanDelimited(line, delimiter, quote, strict,
                         [&](std::size_t begin, std::size_t end, bool doubled) {
                             const std::string_view text = line.substr(begin, end - begin);
                             if (doubled)
                                 cells.push_back(UndoubleQuotes(text, quote));
                             else
                                 cells.emplace_back(text);
                         });
}

bool NeedsQuoting(std::string_view text, char delimiter, char quote, bool strict) {
    for (char c : text) {
        if (c == quote || c == delimiter)
            return true;
        if (!strict && IsDelimitedBlank(c))
            return true;
    }
    return false;
}

void AppendQuoted(std::string& out, std::string_view text, char quote) {
    out.push_back(quote);
    for (char c : text) {
        if (c == quote)
            out.push_back(quote);
        out.push_back(c);
    }
    out.push_back(quote);
}

std::string JoinDelimited(const std::vector<std::string>& cells, char delimiter, char quote,
                          bool strict) {
    // An empty line splits into no cells, so one empty cell is written as two quotes, which read
    // back as one empty quoted cell. Empty cells among others are written as nothing: {"a", ""}
    // gives "a,", and the trailing delimiter reads back as the empty cell.
    if (cells.size() == 1 && cells[0].empty())
        return std::string(2, quote);
    std::string out;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > 0)
            out.push_back(delimiter);
        if (NeedsQuoting(cells[k], delimiter, quote, strict)) {
            AppendQuoted(out, cells[k], quote);
        } else {
            out.append(cells[k]);
        }
    }
    return out;
}

// m_ownsObjects is not copied, so the copy only links to the other list's objects.
TStringList::TStringList(const TStringList& other)
    : TObject(other),
      Delimiter(other.Delimiter),
      QuoteChar(other.QuoteChar),
      StrictDelimiter(other.StrictDelimiter),
      Sorted(other.Sorted),
      CaseSensitive(other.CaseSensitive),
      Duplicates(other.Duplicates),
      m_items(other.m_items) {}

// Assign copies the items and delimiter settings only; Sorted, CaseSensitive, Duplicates and
// ownership keep this list's values.
TStringList& TStringList::operator=(const TStringList& other) {
    if (this != &other)
        Assign(other);
    return *this;
}

TStringList::~TStringList() {
    Clear();
}

// Does nothing in a list that does not own its objects, so links are never deleted.
void TStringList::FreeObject(int index) {
    if (m_ownsObjects) {
        delete m_items[index].object;
        m_items[index].object = nullptr;
    }
}

// The old object is freed only when it differs from the new one, so setting the same pointer again
// does not delete it. An owning list accepts only null here, which frees its current object.
void TStringList::SetObject(int index, TObject* object) {
    if (m_ownsObjects && object)
        throw std::logic_error("An owning list takes objects only as unique_ptr");
    if (m_items[index].object != object)
        FreeObject(index);
    m_items[index].object = object;
}

int TStringList::Compare(std::string_view a, std::string_view b) const {
    return CaseSensitive ? CompareBytes(a, b) : CompareTextIgnoreCase(a, b);
}

int TStringList::Add(std::string text) {
    return AddItem(std::move(text), nullptr);
}

std::unique_ptr<TObject> TStringList::TakeObject(int index) {
    if (!m_ownsObjects)
        throw std::logic_error("Only an owning list hands over its objects");
    return std::unique_ptr<TObject>(std::exchange(m_items[index].object, nullptr));
}

// AddItem may keep an existing equal item (Ignore) or add nothing (-1, Error). Then the item does
// not hold the new pointer, and the unique_ptr deletes it on return.
int TStringList::AddObject(std::string text, std::unique_ptr<TObject> object) {
    if (!m_ownsObjects)
        throw std::logic_error("A list that does not own its objects takes only links");
    const int index = AddItem(std::move(text), object.get());
    if (index >= 0 && m_items[index].object == object.get())
        object.release();  // the list has it now; an ignored duplicate is freed here
    return index;
}

int TStringList::AddObject(std::string text, TObject* object) {
    if (m_ownsObjects && object)
        throw std::logic_error("An owning list takes objects only as unique_ptr");
    return AddItem(std::move(text), object);
}

// An unsorted list appends at Count(). A sorted list inserts at Find's place, the first of any
// equal items, so an accepted duplicate goes before its equals: adding b to a,b,b,c inserts at
// index 1.
int TStringList::AddItem(std::string text, TObject* object) {
    int index = Count();
    if (Sorted) {
        if (Find(text, index)) {
            if (Duplicates == Dup::Ignore)
                return index;
            if (Duplicates == Dup::Error)
                return -1;
        }
    }
    m_items.insert(m_items.begin() + index, Item{std::move(text), object});
    return index;
}

void TStringList::Insert(int index, std::string text) {
    InsertObject(index, std::move(text), nullptr);
}

// The index is clamped to 0..Count(), and Sorted is not consulted, so inserting can leave a sorted
// list out of order.
void TStringList::InsertObject(int index, std::string text, TObject* object) {
    if (m_ownsObjects && object)
        throw std::logic_error("An owning list takes objects only as unique_ptr");
    index = std::clamp(index, 0, Count());
    m_items.insert(m_items.begin() + index, Item{std::move(text), object});
}

// An index out of range is ignored.
void TStringList::Delete(int index) {
    if (index < 0 || index >= Count())
        return;
    FreeObject(index);
    m_items.erase(m_items.begin() + index);
}

void TStringList::Clear() {
    if (m_ownsObjects) {
        for (int i = 0; i < Count(); ++i)
            FreeObject(i);
    }
    m_items.clear();
}

void TStringList::Exchange(int a, int b) {
    std::swap(m_items[a], m_items[b]);
}

// After the erase, `to` counts in the shortened vector: moving 0 to 2 in a,b,c gives b,c,a.
void TStringList::Move(int from, int to) {
    if (from == to)
        return;
    Item item = std::move(m_items[from]);
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, std::move(item));
}

// Assign calls this before Clear, so a throw leaves the list unchanged.
void TStringList::RefuseLinks(const TStringList& other) const {
    if (!m_ownsObjects)
        return;
    for (const Item& item : other.m_items) {
        if (item.object)
            throw std::logic_error("An owning list cannot share another list's objects");
    }
}

void TStringList::Assign(const TStringList& other) {
    if (this == &other)
        return;
    RefuseLinks(other);
    Clear();
    Delimiter = other.Delimiter;
    QuoteChar = other.QuoteChar;
    StrictDelimiter = other.StrictDelimiter;
    m_items = other.m_items;
}

// Each item goes through AddItem, so a sorted list places it and applies Duplicates.
void TStringList::AddStrings(const TStringList& other) {
    RefuseLinks(other);
    for (const Item& item : other.m_items)
        AddItem(item.text, item.object);
}

// A sorted list is searched by Find and gives the first equal item. An unsorted list is scanned
// from the start.
int TStringList::IndexOf(std::string_view text) const {
    if (Sorted) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i) {
        if (Compare(m_items[i].text, text) == 0)
            return i;
    }
    return -1;
}

int TStringList::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i) {
        if (m_items[i].object == object)
            return i;
    }
    return -1;
}

void TStringList::Sort() {
    std::stable_sort(m_items.begin(), m_items.end(),
                     [this](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; });
}

// Finds the lower bound and assumes the items are ordered by this same Compare. For a,b,b,c and b:
// mid 1 is equal, so hi becomes 0; mid 0 is less, so lo becomes 1; index is 1 and found is true.
// When the text is missing, lo ends at the place that keeps the order.
bool TStringList::Find(std::string_view text, int& index) const {
    int lo = 0;
    int hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int c = Compare(m_items[mid].text, text);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0)
                found = true;  // keep going left: the first of equal items
        }
    }
    index = lo;
    return found;
}

// Splits at the first '=', so a value may hold '='. An item without '=' has an empty name.
std::string TStringList::Names(int index) const {
    const std::string& s = m_items[index].text;
    const std::size_t eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
    const std::string& s = m_items[index].text;
    const std::size_t eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

// Always ignores case, whatever CaseSensitive says.
int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = m_items[i].text;
        const std::size_t eq = s.find('=');
        if (eq != std::string::npos && SameText(std::string_view(s).substr(0, eq), name))
            return i;
    }
    return -1;
}

std::string TStringList::Values(std::string_view name) const {
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

// An existing item is rewritten in place, even in a sorted list, and takes the new name's
// spelling. A new item goes through Add, so a sorted list places it.
void TStringList::SetValue(std::string_view name, std::string_view value) {
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    std::string item = std::string(name) + "=" + std::string(value);
    if (i >= 0) {
        m_items[i].text = std::move(item);
    } else {
        Add(std::move(item));
    }
}

// Adds up the size first so the output grows once.
std::string TStringList::Text() const {
    std::size_t total = 0;
    for (const Item& item : m_items)
        total += item.text.size() + kCrLf.size();
    std::string out;
    out.reserve(total);
    for (const Item& item : m_items) {
        out.append(item.text);
        out.append(kCrLf);
    }
    return out;
}

// Each line goes through Add, so Sorted and Duplicates apply to the loaded lines.
void TStringList::SetText(std::string_view text) {
    Clear();
    ForEachLine(text, [this](std::string_view line) { Add(std::string(line)); });
}

// The cells go through Add, so a sorted list orders them and Duplicates can drop some.
void TStringList::SetDelimitedText(std::string_view line) {
    Clear();
    std::vector<std::string> cells;
    SplitDelimited(line, Delimiter, QuoteChar, StrictDelimiter, cells);
    m_items.reserve(cells.size());
    for (std::string& cell : cells)
        Add(std::move(cell));
}

void TStringList::SetCommaText(std::string_view line) {
    Delimiter = ',';
    QuoteChar = '"';
    StrictDelimiter = false;
    SetDelimitedText(line);
}

// Always joins with ',' and '"' but quotes blanks by the list's own StrictDelimiter.
std::string TStringList::CommaText() const {
    std::vector<std::string> cells;
    cells.reserve(m_items.size());
    for (const Item& item : m_items)
        cells.push_back(item.text);
    return JoinDelimited(cells, ',', '"', StrictDelimiter);
}

// The list is cleared before the read, so a failed read leaves it empty. Only a sorted list pays
// for Add; other lines are appended directly.
Status TStringList::LoadFromFile(const std::string& path) {
    Clear();
    std::string contents;
    std::string error;
    if (!ReadWholeFile(path, contents, error))
        return Status::Fail(error);
    ForEachLine(StripUtf8Bom(contents), [this](std::string_view line) {
        if (Sorted) {
            Add(std::string(line));
        } else {
            m_items.push_back(Item{std::string(line), nullptr});
        }
    });
    return Status::Ok();
}

// Writes exactly what Text() gives: every item followed by CR LF.
Status TStringList::SaveToFile(const std::string& path, NameOrigin origin) const {
    std::string error;
    if (!WriteWholeFileAtomic(path, Text(), error, origin))
        return Status::Fail(error);
    return Status::Ok();
}
