/*
 * The list loads a table of projection rows grouped under heading rows and keeps the selected
 * category, member and CoordSys clause. It remembers the file path, the selection and a history of
 * names in the registry. LoadProjections clears state, locates or asks for the file, parses it and
 * then restores the stored selection. Find and SelectHistory reselect by searching the row text.
 * Confirm and StoreHistory write the state back for the next load.
 */
#include "mapinfo/ProjectionList.h"

#include "foundation/Conversions.h"
#include "foundation/Registry.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"

namespace {

// The names run History.0 to History.kHistorySize - 1.
std::string HistoryValueName(int index) {
    return "History." + std::to_string(index);
}

int StoredIndex(const char* name) {
    return TextToIntDef(RegReadString(name, ProjectionList::kSection), 0);
}

std::string HeadingName(std::string cell) {
    // The mark is removed wherever it occurs, ignoring case, leaving the category name.
    ReplaceAllIgnoreCase(cell, ProjectionList::kHeadingMark, "");
    return cell;
}

bool IsHeading(std::string_view firstCell) {
    return firstCell.find(ProjectionList::kHeadingMark) != std::string_view::npos;
}

}  // namespace

ProjectionList::ProjectionList() = default;
ProjectionList::~ProjectionList() = default;

std::string ProjectionList::LocateFile() {
    // Candidates are tried in order: the stored path, then the current, user data, user config and
    // program folders. The first one that FindSibling resolves to an existing file wins.
    std::vector<std::string> candidates;
    if (std::string stored = RegReadString(kFileValue, kSection); !stored.empty())
        candidates.push_back(std::move(stored));
    candidates.push_back(CurrentFolder() + kFileName);
    candidates.push_back(UserDataFolder() + kFileName);
    candidates.push_back(UserConfigFolder() + kFileName);
    candidates.push_back(ProgramFilePath(kFileName));
    for (const std::string& candidate : candidates) {
        const std::string found = FindSibling(candidate);
        if (!found.empty() && FileExists(found))
            return found;
    }
    return "";
}

void ProjectionList::ClearLists() {
    // History, ProjectionName and CoordSys survive a clear.
    ProjectionTable.reset();
    m_filePath.clear();
    m_categories.clear();
    m_members.clear();
    m_rowOwners.clear();
    m_categoryIndex = -1;
    m_memberIndex = -1;
}

void ProjectionList::LoadProjections(const FileQuestion& askFile) {
    ClearLists();
    std::string path = LocateFile();
    // The callback is asked only when no file was located.
    if (path.empty() && askFile)
        path = askFile();
    if (!path.empty() && LoadFile(path)) {
        // Storing the path makes it the first candidate for LocateFile next time.
        RegWriteString(kFileValue, path, kSection);
        if (!m_categories.empty())
            SelectCategory(0);
    }
    // The stored selection is applied even when loading failed. With no categories this leaves
    // nothing selected, and a stored -1 category becomes 0.
    SelectCategory(std::max(StoredIndex(kCategoryValue), 0));
    SelectMember(StoredIndex(kMemberValue));
}

bool ProjectionList::LoadFile(const std::string& path) {
    ClearLists();
    if (!FileExists(path))
        return false;
    ProjectionTable = std::make_unique<FileGrid>(path);
    m_filePath = path;
    const FileGrid& table = *ProjectionTable;
    // Rows that are not members, such as headings, blank rows and rows before the first heading,
    // keep {-1, -1}.
    m_rowOwners.assign(static_cast<std::size_t>(std::max(table.rowCount, 0)), {-1, -1});
    int row = 0;
    // The row counter moves past the heading as its first cell is read, so the inner loop starts
    // at the first member. The member run ends at a row whose first cell is empty.
    while (row < table.rowCount) {
        const std::string first = table.GetCell(0, row++);
        if (!IsHeading(first))
            continue;
        Category category{HeadingName(first), {}};
        const int categoryIndex = static_cast<int>(m_categories.size());
        // A heading straight after a member, without the blank line, is one more member.
        for (; row < table.rowCount && !table.GetCell(0, row).empty(); ++row) {
            // A short row is still listed by name but has row -1, so selecting it leaves the
            // default clause.
            const bool usable = table.rows[row].Count() >= kMemberCells;
            m_rowOwners[static_cast<std::size_t>(row)] = {
                categoryIndex, static_cast<int>(category.members.size())};
            category.members.push_back({table.GetCell(0, row), usable ? row : -1});
        }
        m_categories.push_back(std::move(category));
    }
    return true;
}

void ProjectionList::SelectCategory(int index) {
    if (index < 0 || index >= static_cast<int>(m_categories.size())) {
        // Without a selected category the member list keeps what it holds.
        m_categoryIndex = -1;
        return;
    }
    m_categoryIndex = index;
    // The member list is a copy of the category's members. Selecting member 0 loads its clause at
    // once.
    m_members = m_categories[static_cast<std::size_t>(index)].members;
    m_memberIndex = -1;
    if (!m_members.empty())
        SelectMember(0);
}

void ProjectionList::SelectMember(int index) {
    m_memberIndex = index >= 0 && index < static_cast<int>(m_members.size()) ? index : -1;
    CoordSys = kDefaultCoordSys;
    if (m_memberIndex < 0)
        return;
    const Member& member = m_members[static_cast<std::size_t>(m_memberIndex)];
    // For an unusable member, CoordSys stays the default and ProjectionName keeps its earlier
    // value.
    if (member.row < 0)
        return;
    ProjectionName = member.name;
    CoordSys = RowClause(member.row);
}

bool ProjectionList::Find(const std::string& text) {
    if (!ProjectionTable || text.empty())
        return false;
    const FileGrid& table = *ProjectionTable;
    // Rows are searched in file order, so the first usable row whose line contains the text,
    // ignoring case, is selected.
    for (int row = 0; row < static_cast<int>(m_rowOwners.size()); ++row) {
        const auto [category, member] = m_rowOwners[static_cast<std::size_t>(row)];
        if (category < 0)
            continue;
        if (m_categories[static_cast<std::size_t>(category)]
                .members[static_cast<std::size_t>(member)]
                .row < 0)
            continue;
        if (FindIgnoreCase(table.GetLine(row), text) == std::string::npos)
            continue;
        // SelectCategory first selects member 0, and SelectMember then moves to the found one.
        SelectCategory(category);
        SelectMember(member);
        return true;
    }
    return false;
}

// When nothing matches, the clause returned is the current selection's.
std::string ProjectionList::FindProjection(const std::string& text) {
    Find(text);
    return CoordSys;
}

// Cell 0 holds the name and cell 3 the units. For example, {"A", "8", "104", "u"} gives "
// CoordSys Earth Projection 8,104, \"m\"".
std::string ProjectionList::Clause(const std::vector<std::string>& cells) {
    const std::size_t n = cells.size();
    std::string clause = "  CoordSys Earth Projection ";
    if (n > 1)
        clause += cells[1];
    if (n > 2)
        clause += "," + cells[2];
    // The units cell is not read: every clause says metres.
    if (n > 3)
        clause += ", \"m\"";
    for (std::size_t k = 4; k <= kLastClauseCell && k < n; ++k)
        clause += "," + cells[k];
    return clause;
}

std::string ProjectionList::RowClause(int row) const {
    std::vector<std::string> cells;
    // A missing table or row gives only the clause prefix.
    if (ProjectionTable && ProjectionTable->IsRow(row)) {
        const TableRow tableRow = ProjectionTable->rows[row];
        for (int c = 0; c < tableRow.Count(); ++c)
            cells.emplace_back(tableRow[c]);
    }
    return Clause(cells);
}

void ProjectionList::AddToHistory(const std::string& name) {
    for (auto it = m_history.begin(); it != m_history.end(); ++it) {
        // A repeated name moves to the front and clears the history selection. A new name is
        // appended at the end.
        if (SameText(*it, name)) {
            m_history.erase(it);
            m_history.insert(m_history.begin(), name);
            m_historyIndex = -1;
            return;
        }
    }
    m_history.push_back(name);
}

void ProjectionList::LoadHistory() {
    for (int i = 0; i < kHistorySize; ++i) {
        // Slots are read in order, so a name stored twice is moved to the front.
        const std::string entry = RegReadMultiString(HistoryValueName(i), kSection);
        if (!entry.empty())
            AddToHistory(entry);
    }
    if (!m_history.empty())
        SelectHistory(0);
}

void ProjectionList::SelectHistory(int index) {
    if (index < 0 || index >= static_cast<int>(m_history.size())) {
        m_historyIndex = -1;
        return;
    }
    m_historyIndex = index;
    Find(std::string(Trim(m_history[static_cast<std::size_t>(index)])));
}

bool ProjectionList::RemoveHistoryEntry(int index) {
    if (index < 0 || index >= static_cast<int>(m_history.size()))
        return false;
    m_history.erase(m_history.begin() + index);
    m_historyIndex = -1;
    return true;
}

void ProjectionList::Confirm() {
    // These indices are what LoadProjections restores, and -1 is stored when nothing is selected.
    RegWriteString(kCategoryValue, std::to_string(m_categoryIndex), kSection);
    RegWriteString(kMemberValue, std::to_string(m_memberIndex), kSection);
    AddToHistory(ProjectionName);
}

void ProjectionList::StoreHistory() {
    // The current name goes into the list before the slots are written.
    AddToHistory(ProjectionName);
    for (int i = 0; i < kHistorySize; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // Slots past the list's end are written empty, so older entries do not return. Entries
        // beyond kHistorySize are not stored.
        RegWriteMultiString(HistoryValueName(i), at < m_history.size() ? m_history[at] : "",
                            kSection);
    }
}
