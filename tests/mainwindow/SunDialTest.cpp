#include <gtest/gtest.h>

#include <cstring>

#include "CommandsFixture.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"
#include "mainwindow/SunDial.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStatusBar.h"
#include "platform/graphics/TImage.h"

namespace {

TEST(SunDial, TheBearingIsTheAzimuthAndTheDistanceLowersTheInclination) {
    constexpr int kWidth = 64;  // centre (32, 32)
    const struct {
        const char* what;
        int x, y;
        int azimuth, inclination;
    } cases[] = {
        {"the centre: the sun overhead", 32, 32, 0, 90},
        {"north, half a width out", 32, 0, 0, 45},
        {"east", 64, 32, 90, 45},
        {"south", 32, 64, 180, 45},
        {"west", 0, 32, 270, 45},
        // atan2(8, 12) = 33.69 degrees; 90 - 90 x 14.42 / 64 = 69.72.
        {"truncated, not rounded", 40, 20, 33, 69},
        // Bearing -45 is 315; 90 - 90 x 45.25 / 64 = 26.36.
        {"north-west corner", 0, 0, 315, 26},
        {"just west of north stays below a full turn", 31, 0, 358, 44},
        {"beyond the dial the sun is on the horizon", 200, 32, 90, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SunAngles angles = SunDialAngles(c.x, c.y, kWidth);
        EXPECT_EQ(angles.azimuth, c.azimuth);
        EXPECT_EQ(angles.inclination, c.inclination);
    }
    EXPECT_EQ(AzimuthText(33), "Az: 033");
    EXPECT_EQ(AzimuthText(315), "Az: 315");
    EXPECT_EQ(InclinationText(5), "Inc: 005");
}

class SunDialTest : public CommandsTest {
  protected:
    void Click(int x, int y) {
        TImage* face = form->SunDial->Image();
        ASSERT_TRUE(face->OnMouseDown);
        face->OnMouseDown(face, mbLeft, 0, x, y);
    }
};

float StoredFloat(const GridHeader& header, int offset) {
    float value = 0;
    std::memcpy(&value, header.ExtraBlock.data() + offset, sizeof value);
    return value;
}

// The dial sits under the overlay buttons, its readings beside it, inside the side panel.
TEST_F(SunDialTest, TheDialSitsUnderTheButtonsWithItsReadingsBeside) {
    Make();
    const TRect dial = form->SunDial->BoundsRect();
    EXPECT_EQ(dial.Width(), TTarvexForm::kSunDialSize);
    EXPECT_GE(dial.Top, form->ButtonToggleIpd->Top() + form->ButtonToggleIpd->Height());
    EXPECT_LE(dial.Bottom, form->PanelRightTop->Height());
    EXPECT_GE(form->LabelAzimuth->Left(), dial.Right);
    EXPECT_EQ(form->LabelAzimuth->Caption(), "Az: 000");
    EXPECT_EQ(form->LabelInclination->Caption(), "Inc: 000");
}

// A click on the dial makes each selected grid's .SunAngle companion with the kernel of the
// picked azimuth: on the tiny grids (value = column + 10 x row, rows stored from the south)
// every cell with all eight neighbours valid gets the same sum; the others are null.
TEST_F(SunDialTest, AClickMakesEverySelectedGridsCompanionWithThePickedKernel) {
    ShowGrids({"a.grd", "b.grd"});
    const struct {
        const char* what;
        int x, y;
        const char* azimuth;
        const char* inclination;
        float storedAzimuth, storedInclination;
        // The sum of a cell with eight valid neighbours: east, (v(c-1) - v(c+1)) over the
        // three rows; north, (v(r-1) - v(r+1)) over the three columns (row 0 of the kernel
        // weighs the row stored before the cell).
        float sum;
    } clicks[] = {
        {"east", 63, 32, "Az: 090", "Inc: 046", 90, 46, 3 * -2.0f},
        {"north", 32, 0, "Az: 000", "Inc: 045", 0, 45, 3 * -20.0f},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.what);
        for (const char* name : {"a.SunAngle", "b.SunAngle"})
            std::remove((Data() + name).c_str());
        Click(click.x, click.y);
        // The companion is made, not drawn: the message panel says where it went.
        EXPECT_EQ(form->StatusBar1->Panels()->Items(TTarvexForm::kPanelMessage)->Text(),
                  "Saved a.SunAngle +1 (not drawn)");
        EXPECT_EQ(form->LabelAzimuth->Caption(), click.azimuth);
        EXPECT_EQ(form->LabelInclination->Caption(), click.inclination);
        for (const char* name : {"a.grd", "b.grd"}) {
            SCOPED_TRACE(name);
            GridDataDB* grid = GridOf(name);
            ASSERT_NE(grid, nullptr);
            const std::string companion = Data() + std::string(name, 1) + ".SunAngle";
            ASSERT_TRUE(FileExists(companion));
            ASSERT_TRUE(grid->SunCompanion && grid->SunCompanion->CellsLoaded);
            const GridDataDB& shade = *grid->SunCompanion;
            EXPECT_EQ(shade.FileName, companion);
            EXPECT_EQ(StoredFloat(shade.Header, 0), click.storedAzimuth);
            EXPECT_EQ(StoredFloat(shade.Header, 4), click.storedInclination);
            for (int row = 0; row < 8; ++row) {
                for (int column = 0; column < 10; ++column) {
                    bool whole = row > 0 && row < 7 && column > 0 && column < 9;
                    for (int r = row - 1; r <= row + 1; ++r)
                        for (int c = column - 1; c <= column + 1; ++c)
                            whole = whole && !(c == kNullColumn && r == kNullRow);
                    const float value = shade.Value(column, row);
                    if (whole)
                        EXPECT_EQ(value, click.sum) << column << "," << row;
                    else
                        EXPECT_FALSE(shade.IsValidCell(value)) << column << "," << row;
                }
            }
        }
    }
    // A click close to the last one keeps the companions as they are.
    std::remove((Data() + "a.SunAngle").c_str());
    Click(33, 1);
    EXPECT_EQ(form->LabelAzimuth->Caption(), "Az: 001");
    EXPECT_FALSE(FileExists(Data() + "a.SunAngle"));
}

}  // namespace
