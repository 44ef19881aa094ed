/*
 * Draws a panel as a frame subclass that holds a pointer back to its TPanel and paints the caption
 * centred over the frame. SetCaption stores the text and asks for a repaint. SetBevelOuter turns
 * the bevel into a frame style.
 */
#include "platform/forms/TPanel.h"

#include <QFrame>
#include <QPainter>

#include "platform/core/QtText.h"

namespace {
// The framework's panel size before one is set.
constexpr int kDefaultPanelWidth = 185;
constexpr int kDefaultPanelHeight = 41;
}  // namespace

class PanelWidget : public QFrame {
  public:
    // The pointer is given during TPanel's construction and read only in paintEvent.
    explicit PanelWidget(const TPanel* panel) : m_panel(panel) {}
    const TPanel* m_panel;

  protected:
    void paintEvent(QPaintEvent* event) override {
        // The frame paints first, so the caption lands on top of it inside the contents rectangle,
        // clear of the bevel.
        QFrame::paintEvent(event);
        if (m_panel->m_caption.empty())
            return;
        QPainter painter(this);
        painter.drawText(contentsRect(), Qt::AlignCenter, ToQString(m_panel->m_caption));
    }
};

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new PanelWidget(this)) {
    SetBevelOuter(bvRaised);
    SetBounds(0, 0, kDefaultPanelWidth, kDefaultPanelHeight);
}

void TPanel::SetCaption(const std::string& caption) {
    m_caption = caption;
    // update only schedules a paint; the new caption shows on the next paint event.
    Widget()->update();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
    auto* frame = static_cast<QFrame*>(Widget());
    // A value outside the three cases leaves the frame style unchanged.
    switch (bevel) {
        case bvNone:
            frame->setFrameStyle(QFrame::NoFrame);
            break;
        case bvLowered:
            frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            break;
        case bvRaised:
            frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
            break;
    }
}
