#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <memory>

#include "FormsTestSupport.h"
#include "platform/forms/TImageView.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/TImage.h"

namespace {

constexpr TColor kBackground = clRed;

// A picture of 4 x 2 pixels: the top row blue, green, blue, green; the bottom row white
// (the bottom-left colour, the transparent one) and then yellow.
void Paint4x2(TImage& image) {
    image.Picture.Bitmap.SetSize(4, 2);
    const TColor top[] = {clBlue, clGreen, clBlue, clGreen};
    for (int x = 0; x < 4; ++x) {
        image.Picture.Bitmap.Canvas()->SetPixel(x, 0, top[x]);
        image.Picture.Bitmap.Canvas()->SetPixel(x, 1, x == 0 ? clWhite : clYellow);
    }
    image.Picture.Bitmap.Canvas()->Flush();
}

// The view's own painting over a red background, without the widget background.
QImage Render(TImageView& view, const QRect& exposed = QRect()) {
    QImage out(view.Width(), view.Height(), QImage::Format_RGB32);
    out.fill(ToQColor(kBackground));
    QWidget* widget = view.Widget();
    const QRect area = exposed.isNull() ? widget->rect() : exposed;
    // The region's top-left lands at the target offset.
    widget->render(&out, area.topLeft(), QRegion(area), QWidget::RenderFlags());
    return out;
}

TColor At(const QImage& image, int x, int y) {
    return FromQRgb(image.pixel(x, y));
}

class ImageViewTest : public testing::Test {
  protected:
    ImageViewTest() {
        view = new TImageView(&parent);
        view->SetParent(&parent);
        image = view->Image();
        Paint4x2(*image);
        image->SetBounds(0, 0, 40, 20);
    }
    TestBox parent{nullptr};
    TImageView* view;
    TImage* image;
};

}  // namespace

TEST_F(ImageViewTest, StretchScalesThePaintAndLeavesThePictureAsItIs) {
    image->Stretch = true;
    image->Refresh();
    const QImage shown = Render(*view);
    // Each picture pixel covers 10 x 10 screen pixels.
    EXPECT_EQ(At(shown, 5, 5), clBlue);
    EXPECT_EQ(At(shown, 15, 5), clGreen);
    EXPECT_EQ(At(shown, 39, 9), clGreen);
    EXPECT_EQ(At(shown, 9, 10), clWhite);
    EXPECT_EQ(At(shown, 39, 19), clYellow);
    EXPECT_EQ(image->Picture.Width(), 4);
    EXPECT_EQ(image->Picture.Height(), 2);

    // Without Stretch the picture shows at its own size; the rest is left unpainted.
    image->Stretch = false;
    image->Refresh();
    const QImage plain = Render(*view);
    EXPECT_EQ(At(plain, 1, 0), clGreen);
    EXPECT_EQ(At(plain, 3, 1), clYellow);
    EXPECT_EQ(At(plain, 5, 5), kBackground);
}

TEST_F(ImageViewTest, OnlyTheExposedPartIsPainted) {
    image->Stretch = true;
    image->Refresh();
    const QImage shown = Render(*view, QRect(10, 0, 10, 10));
    EXPECT_EQ(At(shown, 15, 5), clGreen);
    EXPECT_EQ(At(shown, 5, 5), kBackground);
    EXPECT_EQ(At(shown, 25, 5), kBackground);
    EXPECT_EQ(At(shown, 15, 15), kBackground);
}

TEST_F(ImageViewTest, TransparentLeavesOutTheBottomLeftColour) {
    image->Stretch = true;
    image->Transparent = true;
    image->Refresh();
    const QImage shown = Render(*view);
    EXPECT_EQ(At(shown, 5, 15), kBackground);  // white, the key
    EXPECT_EQ(At(shown, 15, 15), clYellow);
    EXPECT_EQ(At(shown, 5, 5), clBlue);
    // Unstretched too.
    image->Stretch = false;
    image->Refresh();
    const QImage plain = Render(*view);
    EXPECT_EQ(At(plain, 0, 1), kBackground);
    EXPECT_EQ(At(plain, 1, 1), clYellow);
    EXPECT_EQ(image->Picture.Bitmap.Image().pixel(0, 1) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ImageViewTest, ProportionalAndAutoSize) {
    struct Case {
        const char* name;
        bool stretch;
        int width, height;
        TRect expected;
    };
    const Case cases[] = {
        {"stretched in a square keeps 2:1", true, 40, 40, {0, 0, 40, 20}},
        {"stretched in a tall box", true, 10, 40, {0, 0, 10, 5}},
        {"a smaller picture keeps its size unstretched", false, 40, 40, {0, 0, 4, 2}},
        {"a larger picture shrinks unstretched", false, 2, 10, {0, 0, 2, 1}},
    };
    image->Proportional = true;
    for (const Case& c : cases) {
        image->Stretch = c.stretch;
        image->SetBounds(0, 0, c.width, c.height);
        EXPECT_EQ(view->PictureRect(), c.expected) << c.name;
    }
    image->Stretch = true;
    image->SetBounds(0, 0, 40, 40);
    const QImage shown = Render(*view);
    EXPECT_EQ(At(shown, 15, 5), clGreen);
    EXPECT_EQ(At(shown, 15, 30), kBackground);

    image->AutoSize = true;
    image->Picture.Bitmap.SetSize(7, 5);
    image->Refresh();
    EXPECT_EQ(view->Width(), 7);
    EXPECT_EQ(view->Height(), 5);
}

TEST_F(ImageViewTest, TheModelHoldsGeometryVisibilityAlignAndHint) {
    image->SetBounds(3, 4, 50, 60);
    EXPECT_EQ(view->BoundsRect(), (TRect{3, 4, 53, 64}));
    EXPECT_EQ(view->Widget()->geometry(), QRect(3, 4, 50, 60));

    view->SetBounds(7, 8, 30, 20);
    EXPECT_EQ(image->BoundsRect(), (TRect{7, 8, 37, 28}));

    parent.SetBounds(0, 0, 200, 100);
    image->Align = alClient;
    image->Hint = "map";
    image->ShowHint = true;
    image->Refresh();
    EXPECT_EQ(view->Align(), alClient);
    EXPECT_EQ(view->Hint(), "map");
    EXPECT_TRUE(view->ShowHint());
    // The parent placed the view; the model knows where.
    EXPECT_EQ(image->BoundsRect(), (TRect{0, 0, 200, 100}));
    EXPECT_EQ(image->ParentClientRect, (TRect{0, 0, 200, 100}));

    image->Visible = false;
    image->Refresh();
    EXPECT_FALSE(view->Visible());
    view->SetVisible(true);
    EXPECT_TRUE(image->Visible);
}

TEST_F(ImageViewTest, ControlPropertiesAreTheModelsWithoutARefresh) {
    parent.SetBounds(0, 0, 200, 100);
    auto* other = new TImageView(&parent);
    other->SetParent(&parent);
    other->SetBounds(0, 0, 10, 10);

    // Written through the control, held by the model.
    view->SetTag(42);
    view->SetHint("depth");
    view->SetShowHint(true);
    view->SetAlign(alTop);
    EXPECT_EQ(image->Tag, 42);
    EXPECT_EQ(image->Hint, "depth");
    EXPECT_TRUE(image->ShowHint);
    EXPECT_EQ(image->Align, alTop);
    EXPECT_EQ(image->BoundsRect(), (TRect{0, 0, 200, 20}));

    // Changed on the model, read through the control at once.
    image->Tag = -1;
    image->Hint = "changed";
    image->ShowHint = false;
    EXPECT_EQ(view->Tag(), -1);
    EXPECT_EQ(view->Hint(), "changed");
    EXPECT_FALSE(view->ShowHint());

    // The tool tip asks the model when it shows.
    image->ShowHint = true;
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), view->Widget()->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(view->Widget(), &help);
    EXPECT_EQ(QToolTip::text(), "changed");

    // A model's Align taken back: the parent places its controls again at the refresh, so
    // a client-aligned sibling grows into the freed room.
    other->SetAlign(alClient);
    EXPECT_EQ(other->BoundsRect(), (TRect{0, 20, 200, 100}));
    image->Align = alNone;
    image->Refresh();
    EXPECT_EQ(other->BoundsRect(), (TRect{0, 0, 200, 100}));
}

TEST_F(ImageViewTest, MouseEventsComeFromTheModelAndCanBeRepointed) {
    EventLog log;
    image->OnMouseDown = [&](TObject* sender, TMouseButton, TShiftState shift, int x, int y) {
        EXPECT_EQ(sender, image);
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y) +
                      (shift.Contains(ssCtrl) ? " ctrl" : ""));
    };
    image->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
    image->OnClick = [&](TObject*) { log.push_back("click"); };
    image->OnDblClick = [&](TObject*) { log.push_back("double"); };
    QWidget* w = view->Widget();
    SendMouse(w, QEvent::MouseButtonPress, 5, 6, Qt::LeftButton, Qt::LeftButton,
              Qt::ControlModifier);
    SendMouse(w, QEvent::MouseButtonRelease, 5, 6, Qt::LeftButton, Qt::NoButton);
    SendMouse(w, QEvent::MouseButtonDblClick, 5, 6, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(log, (EventLog{"down 5,6 ctrl", "up", "click", "double", "down 5,6"}));

    log.clear();
    image->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        log.push_back("other");
    };
    SendMouse(w, QEvent::MouseButtonPress, 1, 1, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(log, (EventLog{"other"}));
}

TEST(ImageView, AViewWhoseModelWasDeletedStaysSafe) {
    TestBox parent(nullptr);
    auto image = std::make_unique<TImage>();
    Paint4x2(*image);
    image->Stretch = true;
    int downs = 0;
    image->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    auto* view = new TImageView(&parent, image.get());
    view->SetParent(&parent);
    EXPECT_EQ(view->Width(), TImage::kDefaultSize);
    SendMouse(view->Widget(), QEvent::MouseButtonPress, 1, 1, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(downs, 1);

    image.reset();
    EXPECT_EQ(view->Image(), nullptr);
    SendMouse(view->Widget(), QEvent::MouseButtonRelease, 1, 1, Qt::LeftButton, Qt::NoButton);
    SendMouse(view->Widget(), QEvent::MouseButtonPress, 1, 1, Qt::LeftButton, Qt::LeftButton);
    view->SetBounds(0, 0, 30, 30);
    view->SetVisible(false);
    view->Click();
    EXPECT_EQ(view->PictureRect(), TRect{});
    const QImage shown = Render(*view);
    EXPECT_EQ(At(shown, 5, 5), kBackground);
    EXPECT_EQ(downs, 1);

    // The other way round: a view deleted first leaves its model without a dangling hook.
    TImage kept;
    auto* other = new TImageView(&parent, &kept);
    delete other;
    kept.Refresh();
}
