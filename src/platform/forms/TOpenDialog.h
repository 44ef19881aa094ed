#pragma once

#include <string>
#include <vector>

#include "platform/forms/TComponent.h"

// The open-file dialog, through the UI services.
//
// Filter: "Description|pattern;pattern|..."; FilterIndex counts its pairs from 1, 0 meaning
// the first. DefaultExt (with or without its dot) is added to a chosen name only when the
// name has no extension. ChangeCurrentFolder (off by default) makes the chosen file's
// folder the process's current folder after OK; otherwise the current folder stays.
//
// Events: none.
class TOpenDialog : public TComponent {
  public:
    explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}

    std::string Title;
    std::string Filter;
    int FilterIndex = 1;
    std::string InitialDir;
    // Set before Execute as the proposed name; after OK the chosen path (the first one
    // with MultiSelect).
    std::string FileName;
    std::string DefaultExt;
    bool MultiSelect = false;
    bool ChangeCurrentFolder = false;

    // After OK: every chosen path, in order.
    const std::vector<std::string>& Files() const { return m_files; }

    // Shows the dialog; true with FileName and Files set on OK, false on Cancel.
    virtual bool Execute();

  protected:
    std::string WithDefaultExt(const std::string& path) const;
    void Accepted(std::vector<std::string> files);

  private:
    std::vector<std::string> m_files;
};

// The save-file dialog: as TOpenDialog, one file, asking before it replaces one
// (OverwritePrompt, on by default).
class TSaveDialog : public TOpenDialog {
  public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}

    bool OverwritePrompt = true;

    bool Execute() override;
};
