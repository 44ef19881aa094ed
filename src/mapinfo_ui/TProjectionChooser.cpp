/*
 * Provides a modal dialog for choosing a MapInfo projection, built over a ProjectionList that
 * holds the history, categories, members, selected CoordSys and file path. Each handler passes the
 * user's action to the list and then calls ShowList, which refills every control from the list.
 * The controls therefore keep no selection state of their own. The form is built in code at the
 * collapsed height, with the details, file and search controls below the visible area until the
 * advanced button expands it. ChooseProjection runs the dialog and hands back the trimmed clause
 * on OK.
 */
#include "mapinfo_ui/TProjectionChooser.h"

#include "foundation/Conversions.h"
#include "foundation/Registry.h"
#include "mapinfo_ui/ProjectionListQuestions.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TListBox.h"

namespace {

// The layout's sizes: lists and the long button span the dialog, the standard button and
// control heights of the form framework it was drawn with.
constexpr int kListWidth = 401;
constexpr int kHistoryHeight = 74;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kComboHeight = 21;
constexpr int kEditHeight = 21;
constexpr int kAdvancedWidth = 29;
constexpr int kSearchWidth = 140;
constexpr int kNoteWidth = 147;
constexpr int kNoteHeight = 26;

TLabel* PlaceLabel(TForm* form, const std::string& caption, int left, int top) {
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetLeft(left);
    label->SetTop(top);
    label->SetCaption(caption);
    return label;
}

void FillCombo(TComboBox* combo, const std::vector<std::string>& names, int index) {
    combo->Clear();
    for (const std::string& name : names)
        combo->Items()->Add(name);
    combo->SetItemIndex(index);
}

}  // namespace

// These three members are initialized from List's members, which relies on List being declared
// before them in the class.
TProjectionChooser::TProjectionChooser(TComponent* owner)
    : TForm(owner),
      CoordSys(List.CoordSys),
      ProjectionName(List.ProjectionName),
      ProjectionTable(List.ProjectionTable) {
    // The controls must exist before loading, because LoadProjections and LoadHistory both end in
    // ShowList, which fills them.
    Build();
    LoadProjections();
    LoadHistory();
}

TProjectionChooser::~TProjectionChooser() = default;

void TProjectionChooser::Build() {
    SetName("ProjectionChooser");
    SetCaption("Choose Projection/Datum");
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetKeyPreview(true);
    // ButtonAdvancedClick switches between the constraint heights, so these must stay the
    // collapsed and expanded heights.
    SetConstraints({kClientWidth, kCollapsedHeight, kClientWidth, kExpandedHeight});
    SetClientWidth(kClientWidth);
    SetClientHeight(kCollapsedHeight);

    // Created in tab order: the history first.
    Label3 = PlaceLabel(this, "History", 22, 4);
    ListBoxHistory = Place<TListBox>(this, this, 22, 19, kListWidth, kHistoryHeight);
    Label1 = PlaceLabel(this, "Category", 22, 99);
    ComboBoxCat = Place<TComboBox>(this, this, 22, 118, kListWidth, kComboHeight);
    ComboBoxCat->SetStyle(csDropDownList);
    Label2 = PlaceLabel(this, "Category Members", 22, 147);
    ComboBoxCatMembers = Place<TComboBox>(this, this, 22, 166, kListWidth, kComboHeight);
    ComboBoxCatMembers->SetStyle(csDropDownList);
    ButtonOK = Place<TButton>(this, this, 22, 193, kButtonWidth, kButtonHeight);
    ButtonOK->SetCaption("OK");
    ButtonOK->SetDefault(true);
    ButtonOK->SetModalResult(mrOk);
    ButtonCancel = Place<TButton>(this, this, 294, 193, kButtonWidth, kButtonHeight);
    ButtonCancel->SetCaption("Cancel");
    ButtonCancel->SetCancel(true);
    ButtonCancel->SetModalResult(mrCancel);
    ButtonAdvanced = Place<TButton>(this, this, 394, 193, kAdvancedWidth, kButtonHeight);
    ButtonAdvanced->SetCaption(">>");
    // Tag 0 means collapsed and 1 expanded; ButtonAdvancedClick reads and flips it.
    ButtonAdvanced->SetTag(0);

    // Below the collapsed client area.
    LabelProjDetails = PlaceLabel(this, "", 22, 234);
    ButtonSelectProjFile = Place<TButton>(this, this, 22, 253, kListWidth, kButtonHeight);
    ButtonSelectProjFile->SetCaption("Select MapInfo Projection File...");
    ButtonSelectProjFile->SetTabStop(false);
    LabelProjectionFile = PlaceLabel(this, "", 22, 284);
    Label4 = Place<TLabel>(this, this, 268, 298, kNoteWidth, kNoteHeight);
    Label4->SetAutoSize(false);
    Label4->SetWordWrap(true);
    TFont italic = Label4->Font();
    italic.Italic = true;
    Label4->SetFont(italic);
    Label4->SetCaption("Note: Use Shift+Del to remove items from history");
    EditSearch = Place<TEdit>(this, this, 27, 303, kSearchWidth, kEditHeight);
    ButtonSearch = Place<TButton>(this, this, 179, 301, kButtonWidth, kButtonHeight);
    ButtonSearch->SetCaption("Search");

    ComboBoxCat->OnChange = [this](TObject* sender) { ComboBoxCatChange(sender); };
    ComboBoxCatMembers->OnChange = [this](TObject* sender) { ComboBoxCatMembersChange(sender); };
    ButtonOK->OnClick = [this](TObject* sender) { ButtonOKClick(sender); };
    ButtonSelectProjFile->OnClick = [this](TObject* sender) { ButtonSelectProjFileClick(sender); };
    ButtonAdvanced->OnClick = [this](TObject* sender) { ButtonAdvancedClick(sender); };
    ListBoxHistory->OnClick = [this](TObject* sender) { ListBoxHistoryClick(sender); };
    ListBoxHistory->OnDblClick = [this](TObject* sender) { ListBoxHistoryDblClick(sender); };
    ButtonSearch->OnClick = [this](TObject* sender) { ButtonSearchClick(sender); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    // Because of the key preview set above, the form sees Shift+Del before the focused list does.
    OnKeyDown = [this](TObject* sender, std::uint16_t& key, TShiftState shift) {
        FormKeyDown(sender, key, shift);
    };
}

void TProjectionChooser::ShowList() {
    // Each control is refilled on every call, and the selections come from the list's indexes, not
    // from the controls.
    ListBoxHistory->Clear();
    for (const std::string& entry : List.History())
        ListBoxHistory->Items()->Add(entry);
    ListBoxHistory->SetItemIndex(List.HistoryIndex());

    std::vector<std::string> names;
    for (const ProjectionList::Category& category : List.Categories())
        names.push_back(category.name);
    FillCombo(ComboBoxCat, names, List.CategoryIndex());
    names.clear();
    for (const ProjectionList::Member& member : List.Members())
        names.push_back(member.name);
    FillCombo(ComboBoxCatMembers, names, List.MemberIndex());

    LabelProjDetails->SetCaption(CoordSys);
    LabelProjectionFile->SetCaption(List.FilePath());
}

// The list's search result is returned as it is, after the controls are redrawn to show its
// selection.
std::string TProjectionChooser::FindProjection(const std::string& text) {
    const std::string clause = List.FindProjection(text);
    ShowList();
    return clause;
}

void TProjectionChooser::LoadProjections() {
    // The question is handed to the list as a callback instead of being asked here; the list
    // decides when to call it.
    List.LoadProjections([this] { return AskProjectionFile(); });
    ShowList();
}

std::string TProjectionChooser::AskProjectionFile() {
    // The :: reaches the free function of the same name instead of recursing into this member.
    return ::AskProjectionFile();
}

void TProjectionChooser::AddToHistory(const std::string& name) {
    List.AddToHistory(name);
    ShowList();
}

void TProjectionChooser::LoadHistory() {
    List.LoadHistory();
    ShowList();
}

void TProjectionChooser::ComboBoxCatChange(TObject*) {
    List.SelectCategory(ComboBoxCat->ItemIndex());
    ShowList();
}

void TProjectionChooser::ComboBoxCatMembersChange(TObject*) {
    List.SelectMember(ComboBoxCatMembers->ItemIndex());
    ShowList();
}

void TProjectionChooser::ButtonOKClick(TObject*) {
    List.Confirm();
}

void TProjectionChooser::ButtonSelectProjFileClick(TObject*) {
    // The chosen path, or an empty string when cancelled, is written to the registry value before
    // the list is reloaded.
    RegWriteString(ProjectionList::kFileValue, AskProjectionFile(), ProjectionList::kSection);
    LoadProjections();
}

void TProjectionChooser::ButtonAdvancedClick(TObject*) {
    const bool expand = ButtonAdvanced->Tag() == 0;
    SetClientHeight(expand ? Constraints().MaxHeight : Constraints().MinHeight);
    ButtonAdvanced->SetCaption(expand ? "<<" : ">>");
    ButtonAdvanced->SetTag(expand ? 1 : 0);
}

void TProjectionChooser::ListBoxHistoryClick(TObject*) {
    List.SelectHistory(ListBoxHistory->ItemIndex());
    ShowList();
}

void TProjectionChooser::ListBoxHistoryDblClick(TObject*) {
    // A double click closes the dialog with mrOk only when an item is selected; on empty space
    // ItemIndex is -1.
    if (ListBoxHistory->ItemIndex() >= 0)
        SetModalResult(mrOk);
}

void TProjectionChooser::ButtonSearchClick(TObject*) {
    if (!EditSearch->Text().empty())
        FindProjection(EditSearch->Text());
}

void TProjectionChooser::FormClose(TObject*, TCloseAction&) {
    // History is stored on every close, whether by OK or Cancel.
    List.StoreHistory();
}

void TProjectionChooser::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState Shift) {
    // Only Shift+Del acts here; the key value is left unchanged for every other key.
    if (Key != VK_DELETE || !Shift.Contains(ssShift))
        return;
    // The list reports whether it removed an entry, so an index of -1 or a failed removal skips
    // the redraw.
    if (List.RemoveHistoryEntry(ListBoxHistory->ItemIndex()))
        ShowList();
}

bool ChooseProjection(TForm* owner, std::string& clause, const std::string& startName) {
    // The unique_ptr frees the form when the function returns, after GetCoordSys has been read.
    std::unique_ptr<TProjectionChooser> chooser(MakeForm<TProjectionChooser>(owner));
    if (!startName.empty())
        chooser->FindProjection(startName);
    if (chooser->ShowModal() != mrOk)
        return false;
    // clause is changed only when the user confirms.
    clause = std::string(Trim(chooser->GetCoordSys()));
    return true;
}
