#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FileGrid.h"

// The projection list behind the projection chooser, without any window: a list file in the
// "MAPINFOW.PRJ" layout read as a text table (a row whose first cell holds "---" opens a
// category, the rows up to the next blank line are its members, each a line of comma text:
// name, projection type, datum, units code, parameters), the category and member selected,
// the CoordSys clause they give, and the history of names the chooser keeps in the settings.
// The chooser dialog shows this state; the table maker looks projections up through it.
//
// Selections follow the two drop-down lists of the dialog: selecting a category replaces the
// member list by its members and selects the first; selecting a member (or losing the member
// selection) sets CoordSys. An index outside a list leaves that list without a selection.
class ProjectionList {
  public:
    // The clause before anything is selected, and whenever the member list loses its
    // selection. Unlike clauses built from the list, it has no leading blanks.
    static constexpr const char* kDefaultCoordSys =
        "CoordSys Earth Projection 8, 74, \"m\", -111, 0, 0.9996, 500000, 0 Bounds "
        "(-7745844.29605, -9997964.94315) (8745844.29605, 9997964.94315)";
    static constexpr const char* kFileName = "MAPINFOW.PRJ";
    // The settings section and its values.
    static constexpr const char* kSection = "ProjectionChooser";
    static constexpr const char* kFileValue = "ProjectionFile";
    static constexpr const char* kCategoryValue = "CatIndex";
    static constexpr const char* kMemberValue = "CatMemberIndex";
    static constexpr int kHistorySize = 5;  // History.0 .. History.4
    static constexpr const char* kHeadingMark = "---";
    // A member line needs its name, projection type and datum to make a clause; a shorter
    // one is listed but selects nothing (it gave a bare prefix no writer accepts).
    static constexpr int kMemberCells = 3;
    // Cells after the parameters (cell 9 is the last one a clause takes).
    static constexpr int kLastClauseCell = 9;

    struct Member {
        std::string name;
        int row = -1;  // the member's row in the table; -1 when it has none usable
    };
    struct Category {
        std::string name;
        std::vector<Member> members;
    };

    ProjectionList();
    ProjectionList(const ProjectionList&) = delete;
    ProjectionList& operator=(const ProjectionList&) = delete;
    ~ProjectionList();

    std::string CoordSys = kDefaultCoordSys;
    // Name of the member last selected; empty until one is.
    std::string ProjectionName;
    // The list file read as a table; null while no list has loaded.
    std::unique_ptr<FileGrid> ProjectionTable;

    // --- Finding and reading the list ---

    // The list the program uses, searched in this order, each step only while nothing was
    // found: the settings' "ProjectionFile"; "MAPINFOW.PRJ" in the working folder, in the
    // user's data folder and in the user's settings folder (any case of the name); the list
    // shipped with the program. "" when there is none.
    static std::string LocateFile();
    // Asked when the search finds no list: the path of the list to read, "" for none. The
    // windows ask the user; without a question a missing list simply stays missing.
    using FileQuestion = std::function<std::string()>;
    // Empties the lists, finds the list (asking `askFile` when the search finds none), reads
    // it, remembers its path in the settings, then restores the stored category and member.
    void LoadProjections(const FileQuestion& askFile = {});
    // Reads the list at `path` in place of the lists held; false when it does not exist.
    bool LoadFile(const std::string& path);
    // Path of the list loaded; "" when none.
    const std::string& FilePath() const { return m_filePath; }

    // --- Selections ---

    const std::vector<Category>& Categories() const { return m_categories; }
    // The member list as the last category selection filled it.
    const std::vector<Member>& Members() const { return m_members; }
    int CategoryIndex() const { return m_categoryIndex; }
    int MemberIndex() const { return m_memberIndex; }
    void SelectCategory(int index);
    void SelectMember(int index);

    // Selects the first member line containing `text` (ignoring case) and sets CoordSys to
    // its clause. Headings, lines outside the categories and members without a usable row
    // are passed over. False when nothing matched: then CoordSys, ProjectionName and the
    // selections stay as they were (the chooser's earlier answer was a bare prefix).
    bool Find(const std::string& text);
    // Find, then the current CoordSys.
    std::string FindProjection(const std::string& text);

    // The clause of a member line's cells: "  CoordSys Earth Projection " then cell 1,
    // "," cell 2, ", \"m\"" when there is a cell 3 (the units code is not read), and ","
    // cell k for k = 4..9; cells are taken as they stand.
    static std::string Clause(const std::vector<std::string>& cells);
    std::string RowClause(int row) const;

    // --- History ---

    const std::vector<std::string>& History() const { return m_history; }
    int HistoryIndex() const { return m_historyIndex; }
    // The first entry equal to `name` ignoring case moves to the top, spelt as `name`;
    // otherwise `name` is appended.
    void AddToHistory(const std::string& name);
    // Reads History.0..4 from the settings; when there are entries, selects the first.
    void LoadHistory();
    // Selects an entry and looks its text (without surrounding blanks) up.
    void SelectHistory(int index);
    // Removes entry `index`; false when there is no such entry. No entry is selected after.
    bool RemoveHistoryEntry(int index);

    // --- Closing ---

    // Confirming: stores the category and member indexes (-1 when nothing is selected) and
    // adds the projection's name to the history.
    void Confirm();
    // Every close: adds the projection's name to the history, then stores the first five
    // entries (empty texts for missing ones).
    void StoreHistory();

  private:
    void ClearLists();

    std::string m_filePath;
    std::vector<Category> m_categories;
    std::vector<Member> m_members;
    int m_categoryIndex = -1;
    int m_memberIndex = -1;
    // Per table row: the category and member index holding it, -1 outside the categories.
    std::vector<std::pair<int, int>> m_rowOwners;
    std::vector<std::string> m_history;
    int m_historyIndex = -1;
};
