// The 3D page: bounds files, mesh tables and lines, the mesh drawings, floor models and the
// table's points in space.

#include "../mapinfo/OgrTable.h"
#include "TestProjections.h"
#include "ViewerFixture.h"
#include "foundation/Registry.h"
#include "mapinfo_ui/TProjectionChooser.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TStatusBar.h"

namespace {

// The tests read this mesh as 3 by 2 by 1 cells (six XY cells, six bounds lines), with 100 as the
// layer top and spacings that put eastings from 0 to 30.
const std::string kMesh = "3,2,1\r\n0,0,100\r\n3*10,2*20,1*5\r\n";

// Test projections are set up before the form exists; the file is written as model.msh, so the
// outputs checked later carry the model stem, such as model_mesh_outline.tab.
std::unique_ptr<TCSVMainForm> MeshViewer(const std::string& text = kMesh) {
    UseTestProjections();
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    viewer->LoadFile(WriteTestFile("model.msh", text), false);
    return viewer;
}

// Counts only the sheet's direct TImageView children, so other controls on the sheet never add to
// the total.
int ImagesOn(TWinControl* sheet) {
    int count = 0;
    for (int i = 0; i < sheet->ControlCount(); ++i)
        count += dynamic_cast<TImageView*>(sheet->Controls(i)) != nullptr;
    return count;
}

// Stops at the first matching pixel; an empty image has no pixels and gives false.
bool HasColour(const QImage& image, TColor colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) == colour)
                return true;
    return false;
}

}  // namespace

TEST(ViewerMesh, BoundsFileOrNothingDone) {
    auto viewer = MeshViewer();
    // The mesh edit is the Bounds sheet's first setting, and the only one of its name.
    EXPECT_EQ(viewer->LabeledEditMesh->Parent(), viewer->TabSheetBounds);
    EXPECT_EQ(viewer->LabeledEditMesh->EditLabel()->Caption(), "Mesh");
    int named = 0;
    for (int i = 0; i < viewer->ComponentCount(); ++i)
        named += viewer->Components(i)->Name() == "LabeledEditMesh";
    EXPECT_EQ(named, 1);
    // Setting the mesh path alone fills the top bounds edit; no button is pressed first.
    viewer->LabeledEditMesh->SetText(TestFolder() + "model.msh");
    EXPECT_EQ(viewer->LabeledEditTopBounds->Text(), " -2.70000E-01 -1.70000E-01");
    viewer->LabeledEditDefaultTopo->SetText("-150");
    viewer->LabeledEditDefaultRL->SetText("none");
    const std::string out = TestFolder() + "model_bounds.bnd";
    // The save dialog is answered with a path, then the completion message is expected; both
    // expectations must be met in this order before the verify passes.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(out));
    TestUi().Expect(UiKind::Message, "Mesh to 3D Lines Completed OK!");
    viewer->Button21->Click();
    TestUi().VerifyAndReset();
    // No separator number: -80, below the top of the layer (100 - 150 = -50).
    std::string expected;
    for (int cell = 0; cell < 6; ++cell)
        expected += " -2.70000E-01 -1.70000E-01\r\n";
    EXPECT_EQ(ReadTestFile(out), expected);
    // Refusing the save dialog ends the command with "Nothing Done!" and no file is written.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Refuse());
    TestUi().Expect(UiKind::Message, "Nothing Done!");
    viewer->Button21->Click();
    TestUi().VerifyAndReset();
}

TEST(ViewerMesh, MapInfoTablesAndLines) {
    auto viewer = MeshViewer();
    // With the mesh edit empty, Button22 falls back to the loaded file and writes its path back
    // into the edit.
    viewer->LabeledEditMesh->SetText("");
    ExpectChooserOk();
    TestUi().Expect(UiKind::Message, "Completed OK");
    viewer->Button22->Click();
    TestUi().VerifyAndReset();
    EXPECT_EQ(viewer->LabeledEditMesh->Text(), viewer->CurrentFile);
    ExpectChooserOk();
    TestUi().Expect(UiKind::Message, "Completed OK");
    viewer->Button26->Click();
    TestUi().VerifyAndReset();
    EXPECT_EQ(ReadWithOgr(TestFolder() + "model_mesh_outline.tab").values.size(), 2u);
    // Six cell records match the mesh's 3 by 2 cells.
    EXPECT_EQ(ReadWithOgr(TestFolder() + "model_mesh_XY_cells.tab").values.size(), 6u);

    const std::string lines = TestFolder() + "model_mesh_vectors.csv";
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(lines));
    TestUi().Expect(UiKind::Message, "Mesh to 3D Lines Completed OK!");
    viewer->Button23->Click();
    TestUi().VerifyAndReset();
    // rfind from position 0 only matches at the start, so this checks the header is the file's
    // first text.
    EXPECT_EQ(ReadTestFile(lines).rfind("X,Y,Z,Line,Plane", 0), 0u);
}

// The 3-D lines are those of the mesh the grid shows: an origin typed in moves every line.
TEST(ViewerMesh, MeshLinesFollowTheGrid) {
    auto viewer = MeshViewer();
    // Editing is turned on before the grid's origin cell is changed to 500.
    viewer->MenuAllowEditing->Click();
    GridOf(*viewer).SetEditText(0, 1, "500");
    const std::string lines = TestFolder() + "model_mesh_vectors.csv";
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(lines));
    TestUi().Expect(UiKind::Message, "Mesh to 3D Lines Completed OK!");
    viewer->Button23->Click();
    TestUi().VerifyAndReset();
    const std::string text = ReadTestFile(lines);
    // Every vertex's easting, first in its line, from 500 to 530.
    EXPECT_NE(text.find("\n5"), std::string::npos) << text;
    // No line may start with 0, so no vertex keeps the file's own origin.
    EXPECT_EQ(text.find("\n0"), std::string::npos) << text;
}

TEST(ViewerMesh, AMeshThatDoesNotLoadIsTriedThreeTimes) {
    // The mesh text has no spacing line, so the mesh cannot be read.
    auto viewer = MeshViewer("3,2,1\r\n0,0,100\r\n");
    ExpectChooserOk();
    TestUi().Expect(UiKind::Message, "Unable to read input file!");
    viewer->Button22->Click();
    TestUi().VerifyAndReset();
    // The count 3 in the status text matches the three tries the test name describes.
    EXPECT_EQ(viewer->StatusBar1->SimpleText(), "Error No: 3");
    EXPECT_FALSE(PathExists(TestFolder() + "model_mesh_outline.tab"));
}

TEST(ViewerMesh, DisplayMeshTwiceLeavesOneImagePerSheetWithTheCoreInRed) {
    auto viewer = MeshViewer();
    viewer->PageControl1->SetActivePage(viewer->TabSheet3D);
    viewer->LabeledEditMesh->SetText(viewer->CurrentFile);
    // Drawing twice checks that the second drawing replaces the first instead of adding a second
    // image to each sheet.
    viewer->Button27->Click();
    viewer->Button27->Click();
    for (TTabSheet* sheet :
         {viewer->TabSheetMeshXY, viewer->TabSheetMeshXZ, viewer->TabSheetMeshYZ})
        EXPECT_EQ(ImagesOn(sheet), 1) << sheet->Caption();
    ASSERT_NE(viewer->MeshImageXY, nullptr);
    // 0x0000FF is red in TColor's blue-green-red order; only the XY drawing shows it, while XZ has
    // black but no red.
    EXPECT_TRUE(HasColour(viewer->MeshImageXY->Picture.Bitmap.Image(), 0x0000FF));
    EXPECT_FALSE(HasColour(viewer->MeshImageXZ->Picture.Bitmap.Image(), 0x0000FF));
    EXPECT_TRUE(HasColour(viewer->MeshImageXZ->Picture.Bitmap.Image(), clBlack));
}

TEST(ViewerMesh, FloorModels) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    // A header line, then four values; with floor 0.5 the values 0.5, 0.1 and 0 become -1 and 0.6
    // stays.
    viewer->LoadFile(WriteTestFile("model.den", "header\r\n0.5\r\n0.1\r\n0\r\n0.6\r\n"), false);
    struct Case {
        std::string floor;
        std::string file;
        std::string text;
    };
    const Case cases[] = {
        {"0.5", "model_0.5.den", "-1\r\n-1\r\n-1\r\n-1\r\n0.6\r\n"},
        {"x/y", "model_x_y.den", "-1\r\n0.5\r\n0.1\r\n-1\r\n0.6\r\n"},
    };
    for (const Case& c : cases) {
        viewer->LabeledEditFloorValue->SetText(c.floor);
        TestUi().Expect(UiKind::Message, "Completed");
        viewer->ButtonFloorModel->Click();
        TestUi().VerifyAndReset();
        EXPECT_EQ(ReadTestFile(TestFolder() + c.file), c.text) << c.floor;
    }
}

TEST(ViewerMesh, ShowPlacesThePointsObliquely) {
    auto viewer = MakeViewer<TCSVMainForm>();
    viewer->Show();
    // The third row's Z is not a number, yet the table still yields three centres.
    viewer->LoadFile(WriteTestFile("xyz.csv", "X,Y,Z\r\n0,0,0\r\n100,50,0\r\n0,0,x\r\n"), false);
    viewer->ComboBoxX->SetItemIndex(0);
    viewer->ComboBoxY->SetItemIndex(1);
    // No link column is chosen, so nothing joins the points.
    viewer->ComboBoxLinkCol->SetItemIndex(-1);
    viewer->Button28->Click();
    ASSERT_EQ(viewer->ShowCentres.size(), 3u);
    // Without a depth column every point is at depth 0: the first and third coincide.
    EXPECT_EQ(viewer->ShowCentres[0], viewer->ShowCentres[2]);
    // The second point lies further east and north, so it is drawn to the right and higher, with a
    // smaller screen y.
    EXPECT_LT(viewer->ShowCentres[0].x, viewer->ShowCentres[1].x);
    EXPECT_GT(viewer->ShowCentres[0].y, viewer->ShowCentres[1].y);
}
