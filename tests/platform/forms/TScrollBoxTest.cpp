#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "ShownForm.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TScrollBox.h"

namespace {

class ScrollBoxTest : public testing::Test {
  protected:
    void SetUp() override {
        box = new TScrollBox(shown.form.get());
        box->SetParent(shown.form.get());
        box->SetBounds(0, 0, 200, 100);
        banner = new TPanel(box);
        banner->SetParent(box);
        banner->SetAlign(alTop);
        banner->SetHeight(30);
        QApplication::processEvents();
    }
    QScrollBar* VerticalBar() const {
        return static_cast<QScrollArea*>(box->Widget())->verticalScrollBar();
    }
    ShownForm shown;
    TScrollBox* box = nullptr;
    TPanel* banner = nullptr;  // aligned along the top: it follows the client width
};

TEST_F(ScrollBoxTest, ChildrenPastTheBottomScrollAndNarrowTheClientArea) {
    EXPECT_FALSE(box->VertScrollBarVisible());
    EXPECT_EQ(box->ClientWidth(), 200);
    EXPECT_EQ(banner->Width(), 200);

    // A child reaching below the box: a vertical bar, the aligned child one bar narrower.
    auto* tall = new TPanel(box);
    tall->SetParent(box);
    tall->SetBounds(0, 30, 150, 250);
    QApplication::processEvents();
    EXPECT_TRUE(box->VertScrollBarVisible());
    EXPECT_FALSE(box->HorzScrollBarVisible());
    EXPECT_EQ(box->RangeHeight(), 280);
    EXPECT_LT(box->ClientWidth(), 200);
    EXPECT_EQ(banner->Width(), box->ClientWidth());
    EXPECT_EQ(box->ClientWidget()->height(), 280);
    EXPECT_TRUE(VerticalBar()->isVisible());
    EXPECT_EQ(VerticalBar()->maximum(), 280 - box->ClientHeight());

    // Scrolling moves the children's widgets, not the children.
    box->SetVertPosition(50);
    EXPECT_EQ(box->VertPosition(), 50);
    EXPECT_EQ(tall->Top(), 30);
    EXPECT_EQ(box->ClientWidget()->y(), -50);

    // Back inside: no bar, the full width again.
    tall->SetHeight(40);
    QApplication::processEvents();
    EXPECT_FALSE(box->VertScrollBarVisible());
    EXPECT_EQ(banner->Width(), 200);
    EXPECT_EQ(box->RangeHeight(), 100);
    // Gone altogether: likewise.
    tall->SetHeight(500);
    delete tall;
    QApplication::processEvents();
    EXPECT_FALSE(box->VertScrollBarVisible());
}

TEST_F(ScrollBoxTest, ChildrenPastTheRightEdgeScrollSideways) {
    auto* wide = new TPanel(box);
    wide->SetParent(box);
    wide->SetBounds(0, 30, 500, 40);
    QApplication::processEvents();
    EXPECT_TRUE(box->HorzScrollBarVisible());
    EXPECT_FALSE(box->VertScrollBarVisible());
    EXPECT_EQ(box->RangeWidth(), 500);
    EXPECT_EQ(box->ClientWidth(), 200);
    EXPECT_LT(box->ClientHeight(), 100);
    // The aligned child stays as wide as the part in view.
    EXPECT_EQ(banner->Width(), 200);
}

}  // namespace
