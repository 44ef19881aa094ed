/*
 * Shows the names in m_directory that match the ';'-separated m_mask. Update rebuilds all items
 * from ListMasked. SetDirectory and SetMask call it only on a real change, and SetDirectory also
 * makes the folder the process's current one. ApplyFilePath turns typed text into either a new
 * mask or a file to focus.
 */
#include "platform/forms/TFileListBox.h"

#include <stdexcept>
#include <unordered_set>

#include "platform/core/FileSystem.h"
#include "platform/forms/HandlerGuard.h"

namespace {
bool HasWildcard(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}
}  // namespace

TFileListBox::TFileListBox(TComponent* owner)
    : TListBox(owner), m_directory(WithTrailingSeparator(CurrentFolder())) {
    Update();
}

std::vector<std::string> TFileListBox::ListMasked(const std::string& folder,
                                                  const std::string& mask) {
    std::vector<std::string> names;
    std::unordered_set<std::string> listed;
    std::size_t start = 0;
    // The <= reads the piece after the last ';'. For "*.grd;*.ers" (size 11), the ';' at 5 gives
    // "*.grd"; then no ';' is found, so end is 11 and the piece is "*.ers"; start 12 then stops
    // the loop. An empty mask lists nothing.
    while (start <= mask.size()) {
        std::size_t end = mask.find(';', start);
        if (end == std::string::npos)
            end = mask.size();
        const std::string pattern = mask.substr(start, end - start);
        start = end + 1;
        if (pattern.empty())
            continue;  // "*inv.grd;" lists by its one pattern
        for (std::string& name : ListFolder(folder, pattern, ListKinds::Files))
            if (listed.insert(name).second)
                names.push_back(std::move(name));
    }
    return names;
}

void TFileListBox::Update() {
    TStringList names;
    for (std::string& name : ListMasked(m_directory, m_mask))
        names.Add(std::move(name));
    Items()->Assign(names);
}

void TFileListBox::SetDirectory(const std::string& folder) {
    const std::string wanted =
        WithTrailingSeparator(IsAbsolutePath(folder) ? folder : JoinPath(m_directory, folder));
    // The shown folder is read again when something else changed the current folder since.
    if (wanted == m_directory && WithTrailingSeparator(CurrentFolder()) == wanted)
        return;
    // Throws before m_directory changes, so the items stay as they were.
    if (!FolderExists(wanted) || !SetCurrentFolder(wanted))
        throw std::runtime_error("Invalid folder - " + folder);
    m_directory = WithTrailingSeparator(CurrentFolder());
    Update();
}

void TFileListBox::SetMask(const std::string& mask) {
    if (mask == m_mask)
        return;
    m_mask = mask;
    Update();
}

std::string TFileListBox::FileName() const {
    const int index = ItemIndex();
    return index < 0 ? std::string() : m_directory + Items()->Strings(index);
}

void TFileListBox::ApplyFilePath(const std::string& text) {
    const std::string folder = FolderOfPath(text);
    const std::string name = FileNameOfPath(text);
    if (HasWildcard(name)) {
        if (!folder.empty())
            SetDirectory(folder);
        SetMask(name);
        return;
    }
    // Checked against the directory shown now, before any SetDirectory.
    const std::string path = IsAbsolutePath(text) ? text : JoinPath(m_directory, text);
    if (name.empty() || !FileExists(path))
        throw std::runtime_error("Invalid file name - " + text);
    if (!folder.empty())
        SetDirectory(folder);
    int index = -1;
    for (int i = 0; i < Items()->Count() && index < 0; ++i)
        if (Items()->Strings(i) == name)
            index = i;
    SetItemIndex(index);
    if (index >= 0)
        SetSelected(index, true);
}

void TFileListBox::UserSelected() {
    // An OnChange handler may free the control; the weak pointer then expires and the base
    // handling is skipped.
    const std::weak_ptr<const bool> alive = Alive();
    FireEvent(OnChange, this);
    if (!alive.expired())
        TListBox::UserSelected();
}
