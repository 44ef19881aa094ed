// The 3D page: bounds files, mesh tables and line files from a mesh file, the mesh drawn in
// plan and in two sections, floor copies of model files, and the table's points in space.

#include <algorithm>
#include <cmath>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "mapinfo/MITAB.h"
#include "mapinfo_ui/TProjectionChooser.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCSpinEdit.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TGroupBox.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TStatusBar.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/tools/LoadedFileGuard.h"
#include "tableviewer/tools/MapInfoFields.h"
#include "tableviewer/tools/MeshExports.h"
#include "tableviewer/tools/ObliqueView.h"

namespace {

// What an edit holds when its text is no number.
constexpr float kTopographyWhenNoNumber = 0.0f;
// An RL edit holding "abc" gives -80; the edit starts with "120".
constexpr float kLevelWhenNoNumber = -80.0f;
constexpr float kFloorWhenNoNumber = 0.0f;
// The MapInfo exports try this often before they give up.
constexpr int kMeshTableTries = 3;
// The core outline drawn over the plan cells (red in the low byte).
constexpr TColor kCoreColour = 255;
// Each point on the 3D page is a 20-pixel-wide circle around its centre.
constexpr int kShowRadius = 10;
constexpr int kEditWidth = 400;
// The edits stack 44 pixels apart from top 20: the seventh sits at 20 + 6 × 44 = 284.
constexpr int kEditStep = 44;
// The smallest mesh picture, and the tab row a page control takes above its sheets.
constexpr int kMinimumPicture = 200;
// Subtracted from the page control's height when a sheet has no size of its own yet.
constexpr int kTabHeight = 24;

const char* const kMeshDone = "Mesh to 3D Lines Completed OK!";

std::string ParentFolder(const std::string& path) {
    std::string folder, name, base, ext;
    SplitPath(path, folder, name, base, ext);
    return folder;
}

// The folder joined to the base name, or to the whole name when there is no base part.
std::string BaseOf(const std::string& path) {
    std::string folder, name, base, ext;
    SplitPath(path, folder, name, base, ext);
    return folder + (base.empty() ? name : base);
}

// Fills the whole clip rectangle with solid white.
void ClearImage(TImage* image) {
    TCanvas* canvas = image->Canvas();
    canvas->Brush.Color = clWhite;
    canvas->Brush.Style = bsSolid;
    canvas->FillRect(canvas->ClipRect());
}

}  // namespace

// Builds five sheets named TabSheetMesh1 to TabSheetMesh5 in caption order, then fills the Bounds
// sheet with edits and buttons and the 3D View sheet with a button and picture.
void TCSVMainForm::Build3DPage() {
    PageControl3D = Place<TPageControl>(this, TabSheet3D, "PageControl3D", 0, 0, 800, 500);
    PageControl3D->SetAlign(alClient);
    const char* captions[] = {"Bounds", "3D View", "XY", "XZ", "YZ"};
    TTabSheet* sheets[5];
    for (int i = 0; i < 5; ++i) {
        sheets[i] = new TTabSheet(this);
        sheets[i]->SetName(std::string("TabSheetMesh") + std::to_string(i + 1));
        sheets[i]->SetCaption(captions[i]);
        sheets[i]->SetPageControl(PageControl3D);
    }
    TabSheetBounds = sheets[0];
    TabSheet3DView = sheets[1];
    TabSheetMeshXY = sheets[2];
    TabSheetMeshXZ = sheets[3];
    TabSheetMeshYZ = sheets[4];

    // Both edit lambdas capture `top` by reference; it is reset to 36 before the group box's
    // edits.
    int top = 20;
    auto edit = [&](TLabeledEdit*& target, const std::string& name, const std::string& caption,
                    const std::string& text) {
        target = Place<TLabeledEdit>(this, TabSheetBounds, name, 8, top, kEditWidth, 22);
        target->EditLabel()->SetCaption(caption);
        target->SetText(text);
        top += kEditStep;
    };
    edit(LabeledEditMesh, "LabeledEditMesh", "Mesh", "");
    edit(LabeledEditTopoGrid, "LabeledEditTopoGrid", "Topo Grid", "");
    edit(LabeledEditRLGrid, "LabeledEditRLGrid", "RL Grid separator for top and bottom Layer", "");
    edit(LabeledEditTopBounds, "LabeledEditTopBounds", "Top Layer Bounds text",
         " -2.70000E-01 -1.70000E-01");
    edit(LabeledEditBottomBounds, "LabeledEditBottomBounds", "Bottom Layer Bounds text",
         " -1.0 1.0");
    edit(LabeledEditDefaultTopo, "LabeledEditDefaultTopo", "Default  Topo", "200");
    edit(LabeledEditDefaultRL, "LabeledEditDefaultRL", "Default  RL", "120");

    // The buttons start at 432, 24 pixels right of the 400-wide edits.
    const int left = 8 + kEditWidth + 24;
    auto button = [&](TButton*& target, TWinControl* parent, const std::string& name,
                      const std::string& caption, int x, int y,
                      void (TCSVMainForm::*handler)(TObject*)) {
        target = Place<TButton>(this, parent, name, x, y, 240, 25);
        target->SetCaption(caption);
        target->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    };
    button(Button21, TabSheetBounds, "Button21", "Create Bounds File", left, 20,
           &TCSVMainForm::Button21Click);
    button(Button22, TabSheetBounds, "Button22", "Export MapInfo Bounds", left, 52,
           &TCSVMainForm::Button22Click);
    button(Button23, TabSheetBounds, "Button23", "Export 3D Lines of Cell Boundaries", left, 84,
           &TCSVMainForm::Button23Click);
    button(Button26, TabSheetBounds, "Button26", "Export XY Rectangles", left, 116,
           &TCSVMainForm::Button26Click);
    button(Button27, TabSheetBounds, "Button27", "Display Mesh -->", left, 148,
           &TCSVMainForm::Button27Click);

    GroupBoxFloorModel =
        Place<TGroupBox>(this, TabSheetBounds, "GroupBoxFloorModel", left, 190, 260, 150);
    GroupBoxFloorModel->SetCaption("Floor Model File");
    top = 36;
    auto floorEdit = [&](TLabeledEdit*& target, const std::string& name, const std::string& caption,
                         const std::string& text) {
        target = Place<TLabeledEdit>(this, GroupBoxFloorModel, name, 10, top, 120, 22);
        target->EditLabel()->SetCaption(caption);
        target->SetText(text);
        top += kEditStep;
    };
    floorEdit(LabeledEditFloorValue, "LabeledEditFloorValue", "Model Floor Value", "0.5");
    floorEdit(LabeledEditReplaceValue, "LabeledEditReplaceValue", "Replace With Value", "-1");
    button(ButtonFloorModel, GroupBoxFloorModel, "ButtonFloorModel", "Process", 140, 36,
           &TCSVMainForm::ButtonFloorModelClick);
    // The helper placed it 240 wide; 100 keeps it inside the 260-wide group box (140 + 100 = 240).
    ButtonFloorModel->SetBounds(140, 36, 100, 25);

    button(Button28, TabSheet3DView, "Button28", "Show", 4, 4, &TCSVMainForm::Button28Click);
    Button28->SetBounds(4, 4, 75, 25);
    Image3DView = new TImageView(this);
    Image3DView->SetName("Image3D");
    Image3DView->SetParent(TabSheet3DView);
    // The picture starts at y 34, below the Show button that ends at 4 + 25 = 29.
    Image3DView->Image()->SetBounds(0, 34, 800, 500);
    Image3DView->Image()->Stretch = false;
}

// Builds the bounds options from the edits, with the no-number defaults for the two default
// levels, and proposes the mesh file's folder and name with "_bounds.bnd".
void TCSVMainForm::Button21Click(TObject* Sender) {
    BoundsOptions options;
    options.meshFile = LabeledEditMesh->Text();
    options.topographyGrid = LabeledEditTopoGrid->Text();
    options.levelGrid = LabeledEditRLGrid->Text();
    options.topText = LabeledEditTopBounds->Text();
    options.bottomText = LabeledEditBottomBounds->Text();
    options.defaultTopography =
        TextToFloatDef(LabeledEditDefaultTopo->Text(), kTopographyWhenNoNumber);
    options.defaultLevel = TextToFloatDef(LabeledEditDefaultRL->Text(), kLevelWhenNoNumber);
    FileDialogOptions dialog;
    dialog.defaultExt = "bnd";
    dialog.filter = "Bounds File (*.bnd)|*.bnd";
    dialog.folder = ParentFolder(options.meshFile);
    dialog.fileName = BaseOf(options.meshFile) + "_bounds.bnd";
    std::string output;
    if (!Ui().SaveFileDialog(dialog, output)) {
        Ui().ShowMessage("Nothing Done!");
        return;
    }
    // The write is skipped when the chosen file is the loaded one; either way a single message
    // tells the outcome.
    Status status = RefuseLoadedFile(CurrentFile, output);
    if (status) {
        TBusyCursor busy;
        status = SaveBoundsFile(options, output);
    }
    Ui().ShowMessage(status ? kMeshDone : status.message());
}

// Writes beside the table with a fixed suffix and no file dialog; an empty mesh edit is first
// filled with the current file's path.
void TCSVMainForm::ExportMeshTable(bool cells, const std::string& suffix) {
    if (!Table)
        return;
    if (LabeledEditMesh->Text().empty())
        LabeledEditMesh->SetText(CurrentFile);
    std::string clause;
    if (!ChooseProjection(this, clause))
        return;
    const std::string output = Table->folder + Table->baseName + suffix;
    Status status = RefuseLoadedFileAsTable(CurrentFile, output);
    if (!status) {
        Ui().ShowMessage(status.message());
        return;
    }
    TBusyCursor busy;
    // Up to three attempts: fail, fail, succeed leaves "Error No: 2" in the status bar and shows
    // "Completed OK"; three failures show the last failure's message.
    for (int attempt = 1; attempt <= kMeshTableTries; ++attempt) {
        status = SaveMeshTable(LabeledEditMesh->Text(),
                               cells ? MeshTable::CellsXY : MeshTable::Bounds, clause, output);
        if (status) {
            Ui().ShowMessage("Completed OK");
            return;
        }
        StatusBar1->SetSimpleText("Error No: " + std::to_string(attempt));
    }
    Ui().ShowMessage(status.message());
}

void TCSVMainForm::Button22Click(TObject* Sender) {
    ExportMeshTable(false, "_mesh_outline.tab");
}

void TCSVMainForm::Button26Click(TObject* Sender) {
    ExportMeshTable(true, "_mesh_XY_cells.tab");
}

void TCSVMainForm::Button23Click(TObject* Sender) {
    if (!Table)
        return;
    FileDialogOptions dialog;
    dialog.defaultExt = "csv";
    dialog.filter = "Comma Separated Values (*.csv)|*.csv";
    dialog.folder = Table->folder;
    dialog.fileName = Table->folder + Table->baseName + "_mesh_vectors.csv";
    std::string output;
    if (!Ui().SaveFileDialog(dialog, output))
        return;
    // When the output is the loaded file the shown-lines step is skipped and the refusal is shown;
    // a failure of that step ends silently.
    Status status = RefuseLoadedFile(CurrentFile, output);
    PrivateFolder scratch(Table->filePath);
    std::string mesh;
    if (status && !ShownLinesFile(scratch, mesh))
        return;
    if (status) {
        TBusyCursor busy;
        status = SaveMeshLinesFile(mesh, output);
    }
    Ui().ShowMessage(status ? kMeshDone : status.message());
}

void TCSVMainForm::Button27Click(TObject* Sender) {
    // The fields are references to the form's members, so assigning through them replaces the
    // form's view, image and dragger attachment for each sheet.
    struct Sheet {
        TTabSheet* sheet;
        TImageView*& view;
        TImage*& image;
        ControlDragHelper& dragger;
    };
    Sheet sheets[] = {{TabSheetMeshXY, MeshImageViewXY, MeshImageXY, MeshDraggerXY},
                      {TabSheetMeshXZ, MeshImageViewXZ, MeshImageXZ, MeshDraggerXZ},
                      {TabSheetMeshYZ, MeshImageViewYZ, MeshImageYZ, MeshDraggerYZ}};
    for (Sheet& s : sheets) {
        // Each click discards the previous views and builds new ones.
        delete s.view;
        s.view = new TImageView(this);
        s.view->SetName(s.sheet->Name() + "Image");
        s.view->SetParent(s.sheet);
        s.image = s.view->Image();
        // A sheet not shown yet has no size of its own: the page control's then.
        s.image->SetBounds(
            0, 0, std::max({s.sheet->ClientWidth(), PageControl3D->ClientWidth(), kMinimumPicture}),
            std::max({s.sheet->ClientHeight(), PageControl3D->ClientHeight() - kTabHeight,
                      kMinimumPicture}));
        s.image->Stretch = false;
        s.image->Visible = true;
        s.dragger.Attach(s.view, false, false);
    }
    TBusyCursor busy;
    MITAB writer;
    writer.Load(LabeledEditMesh->Text(), true);
    writer.Fields = {MakeField("X", kFieldChar), MakeField("Y", kFieldChar)};
    // The writer draws the rectangle lists it makes, not a table it read.
    writer.featuresInList = true;
    writer.isVector = true;
    writer.loaded = true;
    ClearImage(MeshImageXY);
    // The XY sheet gets the cells first, then the bounds features drawn over them with the second
    // feature recoloured; with one feature or fewer nothing is recoloured or redrawn.
    if (writer.MakeMeshCellsXY()) {
        writer.Draw(MeshImageXY);
        if (writer.MakeMeshBounds() && writer.features.size() > 1) {
            writer.features[1]->Colour = kCoreColour;
            writer.Draw(MeshImageXY);
        }
    }
    ClearImage(MeshImageXZ);
    if (writer.MakeMeshCellsXZ())
        writer.Draw(MeshImageXZ);
    ClearImage(MeshImageYZ);
    if (writer.MakeMeshCellsYZ())
        writer.Draw(MeshImageYZ);
    // All three pictures are refreshed, so a section whose cells could not be made shows plain
    // white.
    for (TImage* image : {MeshImageXY, MeshImageXZ, MeshImageYZ})
        image->Refresh();
}

void TCSVMainForm::ButtonFloorModelClick(TObject* Sender) {
    if (!Table)
        return;
    TBusyCursor busy;
    const std::string floorText = LabeledEditFloorValue->Text();
    // The output name is derived from the current file and the floor value's text, with no file
    // dialog.
    const std::string output = FloorModelPath(CurrentFile, floorText);
    Status status = RefuseLoadedFile(CurrentFile, output);
    PrivateFolder scratch(Table->filePath);
    std::string model;
    if (status && !ShownLinesFile(scratch, model))
        return;
    // The floor value falls back to 0 when its text is no number; the replacement value is passed
    // as text.
    if (status)
        status = SaveFloorModel(model, TextToFloatDef(floorText, kFloorWhenNoNumber),
                                LabeledEditReplaceValue->Text(), output);
    Ui().ShowMessage(status ? "Completed" : status.message());
}

// Plots the grid's rows as points in space: X and Y from their combos, Z from the link column's
// combo.
void TCSVMainForm::Button28Click(TObject* Sender) {
    TStringGrid* grid = StringGrid->Grid();
    const int xColumn = ComboBoxX->ItemIndex();
    const int yColumn = ComboBoxY->ItemIndex();
    const int zColumn = ComboBoxLinkCol->ItemIndex();
    std::vector<SpacePoint> points;
    // A value is truncated toward zero: "12.7" gives 12 and "-3.9" gives -3; no column, no number
    // or a non-finite value gives 0.
    auto whole = [&](int column, int row) {
        if (column < 0)
            return 0;
        const float value = TextToFloatDef(grid->Cell(column, row), 0.0f);
        return std::isfinite(value) ? static_cast<int>(value) : 0;
    };
    // Rows start at the first-data spin minus 1, never below row 0.
    for (int r = std::max(CSpinEditFirstData->Value() - 1, 0); r < grid->RowCount(); ++r)
        points.push_back({whole(xColumn, r), whole(yColumn, r), whole(zColumn, r)});
    TImage* image = Image3DView->Image();
    // The picture fills the sheet below the 34-pixel button strip, at least 1×1.
    image->SetBounds(0, 34, std::max(TabSheet3DView->ClientWidth(), 1),
                     std::max(TabSheet3DView->ClientHeight() - 34, 1));
    // The centres are kept on the form.
    ShowCentres = ObliqueCentres(points, image->Width, image->Height);
    ClearImage(image);
    TCanvas* canvas = image->Canvas();
    canvas->Pen.Color = clBlack;
    canvas->Brush.Style = bsClear;
    // Circles are drawn as black outlines only, since the brush is clear.
    for (const TPoint& c : ShowCentres)
        canvas->Ellipse(c.x - kShowRadius, c.y - kShowRadius, c.x + kShowRadius, c.y + kShowRadius);
    image->Refresh();
}
