#include "foundation/TableLines.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/TextLines.h"

void TableLines::SetString(int index, std::string_view text) {
    if (index < 0 || index >= Count())
        return;
    m_lines[index] = Keep(text);
}

int TableLines::Add(std::string_view text) {
    m_lines.push_back(Keep(text));
    return Count() - 1;
}

void TableLines::Insert(int index, std::string_view text) {
    index = std::clamp(index, 0, Count());
    m_lines.insert(m_lines.begin() + index, Keep(text));
}

void TableLines::Delete(int index) {
    if (index < 0 || index >= Count())
        return;
    m_lines.erase(m_lines.begin() + index);
}

void TableLines::DeleteRange(int first, int count) {
    first = std::clamp(first, 0, Count());
    count = std::clamp(count, 0, Count() - first);
    m_lines.erase(m_lines.begin() + first, m_lines.begin() + first + count);
}

void TableLines::DeleteMarked(const std::vector<char>& drop) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i < drop.size() && drop[i])
            continue;
        m_lines[kept++] = m_lines[i];
    }
    m_lines.resize(kept);
}

void TableLines::Clear() {
    m_lines.clear();
    // Rows made from the old lines keep the old pool alive through their own link.
    m_pool = std::make_shared<TextPool>();
}

std::string TableLines::Text() const {
    std::size_t total = 0;
    for (std::string_view line : m_lines)
        total += line.size() + kCrLf.size();
    std::string out;
    out.reserve(total);
    for (std::string_view line : m_lines) {
        out.append(line);
        out.append(kCrLf);
    }
    return out;
}

void TableLines::SetText(std::string_view text) {
    Clear();
    const std::string_view kept = Keep(text);
    ForEachLine(kept, [this](std::string_view line) { m_lines.push_back(line); });
}

void TableLines::AdoptFileText(std::string text) {
    Clear();
    SplitFileText(m_pool->Keep(std::move(text)));
}

void TableLines::AdoptFileText(FileBuffer buffer) {
    Clear();
    SplitFileText(m_pool->Keep(std::move(buffer.data), buffer.size));
}

void TableLines::SplitFileText(std::string_view text) {
    const std::string_view body = StripUtf8Bom(text);
    // One line per line break is a close upper bound, and saves the regrowth copies.
    m_lines.reserve(static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n')) + 1);
    ForEachLine(body, [this](std::string_view line) { m_lines.push_back(line); });
}

void TableLines::Assign(const TStringList& list) {
    Clear();
    m_lines.reserve(static_cast<std::size_t>(list.Count()));
    for (const TStringList::Item& item : list)
        m_lines.push_back(Keep(item.text));
}

TStringList TableLines::ToList() const {
    TStringList list;
    list.Reserve(Count());
    for (std::string_view line : m_lines)
        list.Add(std::string(line));
    return list;
}

Status TableLines::LoadFromFile(const std::string& path) {
    FileBuffer buffer;
    std::string error;
    if (!ReadFileText(path, buffer, error)) {
        Clear();
        return Status::Fail(error);
    }
    AdoptFileText(std::move(buffer));
    return Status::Ok();
}

Status TableLines::SaveToFile(const std::string& path) const {
    std::string error;
    if (!WriteWholeFileAtomic(path, Text(), error))
        return Status::Fail(error);
    return Status::Ok();
}

bool ReadFileText(const std::string& path, FileBuffer& buffer, std::string& error) {
    buffer = FileBuffer();
    if (!IsReadableFile(path, error))
        return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::string("Cannot open file \"") + path + "\": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    const std::size_t expected = ::fstat(fileno(f), &info) == 0 && info.st_size > 0
                                     ? static_cast<std::size_t>(info.st_size)
                                     : 0;
    buffer.data = std::make_unique_for_overwrite<char[]>(expected);
    std::size_t used = 0;
    while (used < expected) {
        const std::size_t got = std::fread(buffer.data.get() + used, 1, expected - used, f);
        if (got == 0)
            break;
        used += got;
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        buffer = FileBuffer();
        error = std::string("Cannot read file \"") + path + "\"";
        return false;
    }
    // A file that shrank while being read keeps what was there.
    buffer.size = used;
    return true;
}
