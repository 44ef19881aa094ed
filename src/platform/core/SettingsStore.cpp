/*
 * Keeps named settings under backslash-separated keys in one INI-style file in the user's
 * configuration folder. Every public call loads the whole file into a Document of sections and
 * entries and finds or changes what it needs. For a change, it formats and writes the whole
 * document back atomically, so nothing is kept between calls. Keys compare by SameText after
 * NormaliseKey, and lines the parser does not understand are kept as raw entries and written back
 * in place. A value can only be written under a key that already exists, so CreateKey comes first.
 */
#include "platform/core/SettingsStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"

namespace {

constexpr std::string_view kFileName = "registry.ini";
constexpr std::string_view kStringTag = "sz";
constexpr std::string_view kMultiStringTag = "multi_sz";
constexpr std::string_view kFileComment =
    "; Tarvex settings. Values: name=sz:text or name=multi_sz:text%00...; "
    "%XX stands for the byte XX.";
constexpr char kKeySeparator = '\\';

// --- escaping -----------------------------------------------------------------------

// MultiText: one text of a multi-string value, where "%00" ends the text.
enum class Field { Key, Name, Value, MultiText };

bool MustEscape(unsigned char c, Field field) {
    // A NUL byte inside one text of a list cannot be written "%00", which ends the text; a
    // raw NUL byte, which the reader keeps inside the text, is the one form that reads back
    // as the same texts.
    if (c == 0 && field == Field::MultiText)
        return false;
    // Control bytes, DEL and '%' are escaped in every field, so that each line stays one line and
    // '%' always begins an escape. A key's brackets and a name's '=', '[' and ';' are escaped so
    // that the parser cannot mistake them for structure.
    if (c < 0x20 || c == 0x7F || c == '%')
        return true;
    switch (field) {
        case Field::Key:
            return c == ']' || c == '[';
        case Field::Name:
            return c == '=' || c == '[' || c == ';';
        case Field::Value:
        case Field::MultiText:
            return false;
    }
    return false;
}

void AppendEscaped(std::string& out, std::string_view text, Field field) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // For example, a name holding "a=b" is written as "a%3Db", with the two hex digits in
        // upper case.
        if (MustEscape(c, field)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += ch;
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A '%' needs two more characters: "%4" at the end of the text, or a non-hex digit as in
        // "%G1", makes the whole text unreadable rather than half decoded.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// --- the file's model ----------------------------------------------------------------

struct Entry {
    std::string name;
    SettingValue value;
    std::string raw;  // a line kept as it was; `name` is empty then
};

struct Section {
    std::string key;  // normalised: components joined by '\\'
    std::vector<Entry> entries;
};

struct Document {
    std::vector<std::string> leading;  // raw lines before the first section
    std::vector<Section> sections;
};

// "\\Software\\Zandrel\\" and "Software\\Zandrel" name the same key.
std::string NormaliseKey(std::string_view key) {
    std::string out;
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t end = key.find(kKeySeparator, start);
        if (end == std::string_view::npos)
            end = key.size();
        // Empty components from leading, trailing or doubled separators are dropped. For an empty
        // key, the single pass finds no separator and the result is empty, which is the root.
        if (end > start) {
            if (!out.empty())
                out += kKeySeparator;
            out.append(key.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

bool ParseValue(std::string_view text, SettingValue& value) {
    // The tag runs up to the first ':', so the body may hold further colons; a text without a
    // colon, or with an unknown tag, is not a value.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view tag = text.substr(0, colon);
    const std::string_view body = text.substr(colon + 1);
    if (tag == kStringTag) {
        const auto decoded = Unescape(body);
        if (!decoded)
            return false;
        value.type = SettingType::String;
        value.text = *decoded;
        return true;
    }
    if (tag == kMultiStringTag) {
        value.type = SettingType::MultiString;
        value.texts.clear();
        // Each text is followed by an escaped NUL ("%00"); a body that does not end with
        // one has its last text unterminated, which a hand edit may leave.
        std::size_t start = 0;
        while (start < body.size()) {
            std::size_t end = body.find("%00", start);
            const bool last = end == std::string_view::npos;
            if (last)
                end = body.size();
            // For example, the body "a%00b%00" gives "a" then "b" and ends with start at the
            // body's size; "%00" alone gives one empty text, and an empty body gives an empty
            // list.
            const auto decoded = Unescape(body.substr(start, end - start));
            if (!decoded)
                return false;
            value.texts.push_back(*decoded);
            start = last ? end : end + 3;
        }
        return true;
    }
    return false;
}

Document ParseDocument(std::string_view data) {
    Document doc;
    Section* current = nullptr;
    // `current` is the section that the following lines belong to; lines before any header go to
    // `leading`.
    ForEachLine(StripUtf8Bom(data), [&](std::string_view line) {
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            // A bracketed line whose key does not unescape falls through and is kept as a raw
            // line.
            const auto key = Unescape(line.substr(1, line.size() - 2));
            if (key) {
                const std::string normalised = NormaliseKey(*key);
                current = nullptr;
                // A header repeated later in the file reopens the section already made, so its
                // entries join those of the first one.
                for (Section& s : doc.sections) {
                    if (SameText(s.key, normalised))
                        current = &s;
                }
                if (!current) {
                    doc.sections.push_back({normalised, {}});
                    // `current` is taken again after push_back because growing the vector may move
                    // the sections it pointed into.
                    current = &doc.sections.back();
                }
                return;
            }
        }
        Entry entry;
        const std::size_t eq = line.find('=');
        bool parsed = false;
        // Lines starting with ';', and lines before any section, are never entries, even when they
        // hold '='.
        if (current && eq != std::string_view::npos && !line.starts_with(";")) {
            const auto name = Unescape(line.substr(0, eq));
            if (name && ParseValue(line.substr(eq + 1), entry.value)) {
                entry.name = *name;
                // An empty name after unescaping, as in "=sz:x", leaves the line raw.
                parsed = !entry.name.empty();
            }
        }
        if (!parsed) {
            if (line.starts_with(kFileComment))
                return;  // our own header, written afresh
            entry = Entry{};
            entry.raw = std::string(line);
        }
        if (current)
            current->entries.push_back(std::move(entry));
        else
            doc.leading.push_back(entry.raw);
    });
    return doc;
}

std::string FormatDocument(const Document& doc) {
    std::string out;
    // The header is always written first, which is why the parser drops any line that starts with
    // it.
    out.append(kFileComment);
    out += '\n';
    for (const std::string& line : doc.leading) {
        out += line;
        out += '\n';
    }
    for (const Section& s : doc.sections) {
        out += '[';
        AppendEscaped(out, s.key, Field::Key);
        out += "]\n";
        for (const Entry& e : s.entries) {
            if (e.name.empty()) {
                out += e.raw;
                out += '\n';
                continue;
            }
            AppendEscaped(out, e.name, Field::Name);
            out += '=';
            if (e.value.type == SettingType::String) {
                out.append(kStringTag);
                out += ':';
                AppendEscaped(out, e.value.text, Field::Value);
            } else {
                // Any type other than String is written as a multi-string, with each text closed
                // by "%00", so that an empty text still leaves a mark.
                out.append(kMultiStringTag);
                out += ':';
                for (const std::string& t : e.value.texts) {
                    AppendEscaped(out, t, Field::MultiText);
                    out += "%00";
                }
            }
            out += '\n';
        }
    }
    return out;
}

// Reads the store; a missing file is an empty store. False (with `error`) only when a file
// is there but cannot be read: writing then would destroy what it holds.
bool LoadDocument(const std::string& path, Document& doc, std::string& error) {
    // The document is reset first, so that a missing file or a failed read never leaves earlier
    // content in it.
    doc = Document{};
    if (!PathExists(path))
        return true;
    std::string data;
    if (!ReadWholeFile(path, data, error))
        return false;
    doc = ParseDocument(data);
    return true;
}

// A settings file kept elsewhere and linked into place stays linked, as every saved file
// does: the atomic writer replaces the file the link names.
Status SaveDocument(const std::string& path, const Document& doc) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        // Make the folders on the way, as `mkdir -p` would.
        const std::string folder = path.substr(0, slash);
        // Every prefix ending at a '/' is made in turn, starting from p = 1 so that a leading '/'
        // is skipped. For a folder "/a/b/c" this makes "/a", "/a/b" and "/a/b/c"; one that already
        // exists is passed over.
        for (std::size_t p = 1; p <= folder.size(); ++p) {
            if (p == folder.size() || folder[p] == '/') {
                const std::string part = folder.substr(0, p);
                // New folders get mode 0700 at most, after the umask.
                if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                    return Status::Fail("Cannot create folder \"" + part +
                                        "\": " + std::strerror(errno));
            }
        }
    }
    std::string error;
    if (!WriteWholeFileAtomic(path, FormatDocument(doc), error))
        return Status::Fail(error);
    return Status::Ok();
}

Section* FindSection(Document& doc, const std::string& key) {
    for (Section& s : doc.sections) {
        if (SameText(s.key, key))
            return &s;
    }
    return nullptr;
}

// A key exists when it has a section of its own or some section lies below it.
bool HasKey(const Document& doc, const std::string& key) {
    // The empty key is the root and always exists.
    if (key.empty())
        return true;
    for (const Section& s : doc.sections) {
        if (SameText(s.key, key))
            return true;
        // For example, key "A" exists when a section "A\B" is there, since the character after the
        // prefix is the separator; a section "AB" does not count.
        if (s.key.size() > key.size() && s.key[key.size()] == kKeySeparator &&
            SameText(std::string_view(s.key).substr(0, key.size()), key)) {
            return true;
        }
    }
    return false;
}

Entry* FindEntry(Section& section, std::string_view name) {
    for (Entry& e : section.entries) {
        // Raw lines have an empty name and are never matched.
        if (!e.name.empty() && SameText(e.name, name))
            return &e;
    }
    return nullptr;
}

}  // namespace

std::string SettingsStore::DefaultFilePath() {
    return UserConfigFolder() + std::string(kFileName);
}

std::string SettingsStore::FilePath() const {
    // An empty m_filePath means the default file in the user's configuration folder.
    return m_filePath.empty() ? DefaultFilePath() : m_filePath;
}

Status SettingsStore::CreateKey(const std::string& key) const {
    const std::string path = FilePath();
    const std::string normalised = NormaliseKey(key);
    Document doc;
    std::string error;
    if (!LoadDocument(path, doc, error))
        return Status::Fail(error);
    // The empty key needs no section, and a key that already has one is left as it is, without
    // writing the file.
    if (normalised.empty() || FindSection(doc, normalised))
        return Status::Ok();
    doc.sections.push_back({normalised, {}});
    return SaveDocument(path, doc);
}

bool SettingsStore::KeyExists(const std::string& key) const {
    Document doc;
    std::string error;
    return LoadDocument(FilePath(), doc, error) && HasKey(doc, NormaliseKey(key));
}

Status SettingsStore::WriteValue(const std::string& key, const std::string& name,
                                 const SettingValue& value) const {
    const std::string path = FilePath();
    const std::string normalised = NormaliseKey(key);
    Document doc;
    std::string error;
    if (!LoadDocument(path, doc, error))
        return Status::Fail(error);
    // The key must already exist, by a section of its own or one below it; a key that exists only
    // as a parent gets its own section here.
    if (!HasKey(doc, normalised))
        return Status::Fail("The settings key \"" + normalised + "\" does not exist");
    if (name.empty())
        return Status::Fail("A setting needs a name");
    Section* section = FindSection(doc, normalised);
    if (!section) {
        doc.sections.push_back({normalised, {}});
        section = &doc.sections.back();
    }
    if (Entry* entry = FindEntry(*section, name)) {
        // Rewriting the file (and waiting for the disk) for a value it already holds would
        // only stall the caller: a recent-file list is written back on every load.
        if (entry->value.type == value.type && entry->value.text == value.text &&
            entry->value.texts == value.texts)
            return Status::Ok();
        entry->value = value;
    } else {
        // A new name goes at the end of the section, after any raw lines in it.
        section->entries.push_back(Entry{name, value, {}});
    }
    return SaveDocument(path, doc);
}

Status SettingsStore::WriteString(const std::string& key, const std::string& name,
                                  const std::string& text) const {
    SettingValue value;
    value.type = SettingType::String;
    value.text = text;
    return WriteValue(key, name, value);
}

Status SettingsStore::WriteMultiString(const std::string& key, const std::string& name,
                                       const std::vector<std::string>& texts) const {
    SettingValue value;
    value.type = SettingType::MultiString;
    value.texts = texts;
    return WriteValue(key, name, value);
}

SettingLookup SettingsStore::ReadValue(const std::string& key, const std::string& name,
                                       SettingValue& value) const {
    Document doc;
    std::string error;
    // Each result names the first check that failed: the file is unreadable, then the key is
    // missing, then no entry has this name in the key's own section.
    if (!LoadDocument(FilePath(), doc, error))
        return SettingLookup::Unreadable;
    const std::string normalised = NormaliseKey(key);
    if (!HasKey(doc, normalised))
        return SettingLookup::NoKey;
    Section* section = FindSection(doc, normalised);
    // A key that exists only as a parent has no section, so any name under it gives NoValue.
    Entry* entry = section ? FindEntry(*section, name) : nullptr;
    if (!entry)
        return SettingLookup::NoValue;
    value = entry->value;
    return SettingLookup::Found;
}
