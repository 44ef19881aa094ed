#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mapinfo/ProjectionList.h"
#include "platform/forms/TForm.h"

class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TListBox;

// The modal dialog "Choose Projection/Datum": a history of projection names, the categories
// and members of the projection list, and (enlarged with ">>") the clause chosen, the list
// file and a search. Every handler hands its control's value to the ProjectionList it shows
// and then shows the list's state again; the dialog keeps no state of its own besides the
// controls.
//
// Which changes fire which event: the controls' handlers run from the user's actions only;
// construction loads the list (it asks for the file when the search finds none) and the
// history.
class TProjectionChooser : public TForm {
  public:
    // Height of the window frame in the height limits the dialog was laid out with: the
    // client area is 454 x 229 collapsed, up to 328 enlarged (outer heights 257 and 356).
    static constexpr int kClientWidth = 454;
    static constexpr int kCollapsedHeight = 229;
    static constexpr int kExpandedHeight = 328;

    explicit TProjectionChooser(TComponent* owner);
    ~TProjectionChooser() override;

    ProjectionList List;
    // The list's state under its documented names.
    std::string& CoordSys;
    std::string& ProjectionName;
    std::unique_ptr<FileGrid>& ProjectionTable;

    std::string GetCoordSys() const { return CoordSys; }
    std::string FindProjection(const std::string& text);
    void LoadProjections();
    std::string AskProjectionFile();
    void AddToHistory(const std::string& name);
    void LoadHistory();

    // Handlers, wired to the controls.
    void ComboBoxCatChange(TObject* Sender);
    void ComboBoxCatMembersChange(TObject* Sender);
    void ButtonOKClick(TObject* Sender);
    void ButtonSelectProjFileClick(TObject* Sender);
    void ButtonAdvancedClick(TObject* Sender);
    void ListBoxHistoryClick(TObject* Sender);
    void ListBoxHistoryDblClick(TObject* Sender);
    void ButtonSearchClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);

    TLabel* Label3 = nullptr;
    TListBox* ListBoxHistory = nullptr;
    TLabel* Label1 = nullptr;
    TComboBox* ComboBoxCat = nullptr;
    TLabel* Label2 = nullptr;
    TComboBox* ComboBoxCatMembers = nullptr;
    TButton* ButtonOK = nullptr;
    TButton* ButtonCancel = nullptr;
    TButton* ButtonAdvanced = nullptr;
    TLabel* LabelProjDetails = nullptr;
    TButton* ButtonSelectProjFile = nullptr;
    TLabel* LabelProjectionFile = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* EditSearch = nullptr;
    TButton* ButtonSearch = nullptr;

  private:
    void Build();
    // Shows the list's history, categories, members, selections and clause.
    void ShowList();
};

// Shows the chooser modally over `owner`; on OK gives its clause without surrounding blanks
// in `clause` and returns true. The main window and the table viewer call only this. A
// `startName` the list finds (FindProjection) is selected when the chooser opens; otherwise
// it opens as it was left.
bool ChooseProjection(TForm* owner, std::string& clause, const std::string& startName = "");
