#pragma once

#include <string>
#include <vector>

#include "platform/forms/TListBox.h"

// The files of one folder that match a mask. The folder is the process's current folder:
// setting Directory makes it current and reads the list again (the folder it shows
// already: nothing). Mask holds patterns split at ";" ("*.grd;*.ers"); the files are
// listed pattern by pattern, each pattern's files sorted as folder listings are (by name
// ignoring case, byte order breaking ties), each file once.
//
// Which changes fire which event:
// - OnChange, then OnClick: the user choosing files (a click on an item, the arrow keys).
// - Nothing from code: Directory, Mask, Update, ItemIndex, Selected, Items.
class TFileListBox : public TListBox {
  public:
    explicit TFileListBox(TComponent* owner);

    // With a trailing '/'.
    const std::string& Directory() const { return m_directory; }
    // A folder that does not exist throws std::runtime_error and changes nothing.
    void SetDirectory(const std::string& folder);
    const std::string& Mask() const { return m_mask; }
    void SetMask(const std::string& mask);
    // Reads the folder again (files come and go).
    void Update();
    // The focused file's full path; "" when none.
    std::string FileName() const;
    // A path whose name part holds '*' or '?' sets its folder (if given) and the name
    // part as the Mask; any other text must name an existing file, which is then focused
    // and selected (after its folder became the Directory); otherwise throws
    // std::runtime_error("Invalid file name - " + text).
    void ApplyFilePath(const std::string& text);

    TNotifyEvent OnChange;

    // The names Mask lists in `folder`, in the list's order.
    static std::vector<std::string> ListMasked(const std::string& folder, const std::string& mask);

  protected:
    void UserSelected() override;

  private:
    std::string m_directory;
    std::string m_mask = "*.*";
};
