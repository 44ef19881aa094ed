#include "foundation/TableLines.h"

#include <algorithm>

#include "platform/core/TextLines.h"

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
    if (!ReadWholeFile(path, buffer, error)) {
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
