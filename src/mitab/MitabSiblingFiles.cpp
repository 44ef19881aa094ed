#include "mitab/MitabSiblingFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

#include "mitab/MitabStyle.h"
#include "mitab/mitab_c.h"

namespace fs = std::filesystem;

namespace {

// The files the driver reads for a table whose name it was given: a .mif's data stand in
// its .mid; a native table keeps its records in a .dat or, when its header says so in any of
// the ways the driver reads it, in a .dbf.
constexpr const char* kMifExtensions[] = {".mif", ".mid"};
constexpr const char* kDbfExtension = ".dbf";
constexpr const char* kTabExtension = ".tab";

// How the driver splits a header line into words; text in double quotes is one word.
constexpr std::string_view kHeaderSeparators = " \t(),;";
// The separators, and the quote that may open a header's first word.
constexpr std::string_view kBeforeFirstWord = " \t(),;\"";

std::vector<std::string_view> SetExtensions(const fs::path& path) {
    if (SameAscii(path.extension().string(), ".mif"))
        return {std::begin(kMifExtensions), std::end(kMifExtensions)};
    std::vector<std::string_view> extensions(std::begin(kMitabTableExtensions),
                                             std::end(kMitabTableExtensions));
    extensions.push_back(kDbfExtension);
    return extensions;
}

bool StartsWithAscii(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && SameAscii(text.substr(0, start.size()), start);
}

// The first entry of `folder` named `stem` plus an extension, in any case, that the driver
// must not be given: which extensions it opens depends on header spellings and versions, so
// a pipe, device or socket under any of them is refused, for open() on it blocks or reads
// what is no table. A folder is refused only in the place of a file the driver reads, so
// that a folder such as "survey.old" beside a table leaves the table readable.
std::string FirstUnreadable(const fs::path& folder, const std::string& stem,
                            const std::vector<std::string_view>& extensions) {
    const std::string start = stem + ".";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == start.size() || !StartsWithAscii(name, start))
            continue;
        // Followed as the driver follows it; a link to nothing is no file it could open.
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) != 0 || S_ISREG(info.st_mode))
            continue;
        bool read = false;
        for (const std::string_view extension : extensions)
            read = read || SameAscii(name, stem + std::string(extension));
        if (S_ISDIR(info.st_mode) && !read)
            continue;
        return "Cannot read \"" + (folder / name).string() + "\": it is not a regular file";
    }
    return "";
}

// A header line split into words as the driver splits it.
std::vector<std::string> HeaderWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (quoted && c == '\\' && i + 1 < line.size() &&
                   (line[i + 1] == '"' || line[i + 1] == '\\')) {
            word += line[++i];
        } else if (!quoted && kHeaderSeparators.find(c) != std::string_view::npos) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

// `path` as the driver finds it where file names tell case apart: a part of it that is not
// there as spelt is taken in another case when the folder holds one.
fs::path InAnyCase(const fs::path& path) {
    std::error_code error;
    if (fs::exists(path, error))
        return path;
    fs::path found;
    for (const fs::path& part : path) {
        fs::path next = found / part;
        if (!found.empty() && !fs::exists(next, error)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(found, error)) {
                if (SameAscii(entry.path().filename().string(), part.string())) {
                    next = entry.path();
                    break;
                }
            }
        }
        found = next;
    }
    return found;
}

// A table's path as the driver makes it from a name another table holds: the folder of
// that table, then the name as written, any case. Versions of the driver differ on whether
// a '\\' in the name separates folders, so both readings are taken.
void AddNamedTable(std::vector<fs::path>& tables, const fs::path& folder, std::string name) {
    // Joined as text: a name that starts with '/' still lies below the folder.
    tables.push_back(InAnyCase(fs::path(folder.string() + "/" + name)));
    if (name.find('\\') == std::string::npos)
        return;
    std::replace(name.begin(), name.end(), '\\', '/');
    tables.push_back(InAnyCase(fs::path(folder.string() + "/" + name)));
}

// What a table's header says of other tables the driver opens with it.
struct HeaderLinks {
    // The tables a view names ("Open Table" lines, the name one word or quoted, ".tab"
    // added where it is not written).
    std::vector<fs::path> viewed;
    // A table of tables ("\IsSeamless" in its metadata) lists them in its records.
    bool seamless = false;
};

// Whether a header line can name another table as the driver reads it: its first word is
// "Open", or it starts with the "\IsSeamless" of a table of tables' metadata. Every line of a
// large text file named .tab passes here, so the words are split only for these.
bool MayNameTables(std::string_view line) {
    const std::size_t first = line.find_first_not_of(kBeforeFirstWord);
    if (first == std::string_view::npos)
        return false;
    line.remove_prefix(first);
    constexpr std::string_view kOpen = "open";
    constexpr std::string_view kSeamless = "\\IsSeamless";
    return (line.size() >= kOpen.size() && SameAscii(line.substr(0, kOpen.size()), kOpen)) ||
           (line.size() >= kSeamless.size() &&
            SameAscii(line.substr(0, kSeamless.size()), kSeamless));
}

// Every line of the header counts, ended by LF, CR LF or CR alone, wherever it stands.
HeaderLinks ReadHeaderLinks(const fs::path& tab, const fs::path& folder) {
    HeaderLinks links;
    const auto take = [&](std::string_view line) {
        if (!MayNameTables(line))
            return;
        const std::vector<std::string> words = HeaderWords(line);
        for (const std::string& word : words)
            links.seamless = links.seamless || SameAscii(word, "\\IsSeamless");
        if (words.size() < 3 || !SameAscii(words[0], "open") || !SameAscii(words[1], "table"))
            return;
        std::string name = words[2];
        if (name.size() > std::string_view(kTabExtension).size() &&
            SameAscii(fs::path(name).extension().string(), kTabExtension))
            name.resize(name.size() - std::string_view(kTabExtension).size());
        AddNamedTable(links.viewed, folder, name + kTabExtension);
    };
    // Read in blocks, the part of a line a block ends in carried to the next.
    constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
    std::ifstream in(tab, std::ios::binary);
    std::string text;
    std::vector<char> block(kBlockBytes);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        text.append(block.data(), static_cast<std::size_t>(in.gcount()));
        // The next LF and the next CR, each found once with the library's byte search.
        std::size_t from = 0, lf = text.find('\n'), cr = text.find('\r');
        for (std::size_t end; (end = std::min(lf, cr)) != std::string::npos; from = end + 1) {
            take(std::string_view(text).substr(from, end - from));
            if (end == lf)
                lf = text.find('\n', end + 1);
            else
                cr = text.find('\r', end + 1);
        }
        text.erase(0, from);
    }
    take(text);
    return links;
}

// The texts of the field `field` in the records of a dBase file (a native table's .dat),
// blanks at their end dropped; none when the file has no such field. Its layout: a 32-byte
// head (record count at 4, head length at 8, record length at 10, little-endian), then
// 32-byte field entries (name at 0, 11 bytes; width at 16) up to a 0x0D, then the records,
// each a flag byte and the fields in order.
std::vector<std::string> DbaseTexts(const fs::path& dat, std::string_view field) {
    constexpr std::size_t kHeadBytes = 32;
    constexpr std::size_t kHeadLengthAt = 8;
    constexpr std::size_t kRecordLengthAt = 10;
    constexpr std::size_t kEntryBytes = 32;
    constexpr std::size_t kNameBytes = 11;
    constexpr std::size_t kWidthAt = 16;
    constexpr char kEntriesEnd = 0x0D;
    constexpr char kDeleted = '*';
    std::ifstream in(dat, std::ios::binary);
    unsigned char head[kHeadBytes] = {};
    if (!in.read(reinterpret_cast<char*>(head), kHeadBytes))
        return {};
    const auto twoBytes = [&head](std::size_t at) {
        return static_cast<std::size_t>(head[at] | (head[at + 1] << 8));
    };
    const std::size_t headLength = twoBytes(kHeadLengthAt);
    const std::size_t recordLength = twoBytes(kRecordLengthAt);
    std::size_t offset = 1;  // past the flag byte
    std::size_t width = 0;
    bool found = false;
    for (std::size_t at = kHeadBytes; !found && at + kEntryBytes <= headLength; at += kEntryBytes) {
        char entry[kEntryBytes] = {};
        if (!in.read(entry, kEntryBytes) || entry[0] == kEntriesEnd)
            return {};
        const std::string name(entry, strnlen(entry, kNameBytes));
        width = static_cast<unsigned char>(entry[kWidthAt]);
        found = SameAscii(name, field);
        if (!found)
            offset += width;
    }
    // A record holds the flag byte at least, so that the reading below moves on.
    if (!found || offset + width > recordLength)
        return {};
    std::vector<std::string> texts;
    std::string record(recordLength, '\0');
    in.seekg(static_cast<std::streamoff>(headLength));
    while (in.read(record.data(), static_cast<std::streamsize>(recordLength))) {
        if (record[0] == kDeleted)
            continue;
        std::string text = record.substr(offset, width);
        text.erase(text.find_last_not_of(std::string(" \0", 2)) + 1);
        if (!text.empty())
            texts.push_back(text);
    }
    return texts;
}

// Why a table another names must not be opened ("" when it may).
std::string UnreadableNamedTable(const fs::path& table) {
    const fs::path folder = table.has_parent_path() ? table.parent_path() : fs::path(".");
    return FirstUnreadable(folder, table.stem().string(), SetExtensions(table));
}

}  // namespace

std::string UnreadableTableFile(const fs::path& path) {
    const std::string stem = path.stem().string();
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (std::string refusal = FirstUnreadable(folder, stem, SetExtensions(path)); !refusal.empty())
        return refusal;
    std::error_code error;
    if (SameAscii(path.extension().string(), ".mif") || !fs::is_regular_file(path, error))
        return "";
    const HeaderLinks links = ReadHeaderLinks(path, folder);
    std::vector<fs::path> tables = links.viewed;
    // An index of type DBF keeps its records in the .dbf; the set's files were found regular
    // above, so reading either is safe.
    if (links.seamless)
        for (const char* records : {".dat", ".dbf"})
            for (const std::string& name :
                 DbaseTexts(InAnyCase(folder / (stem + records)), "Table"))
                AddNamedTable(tables, folder, name);
    for (const fs::path& table : tables)
        if (std::string refusal = UnreadableNamedTable(table); !refusal.empty())
            return refusal;
    return "";
}
