/*
 * Draws a status bar of panels on its own widget and shows cut panel text as tool tips. Each panel
 * setter and each change to the panel list only asks the widget to repaint. The paint event then
 * calls Paint, which lays the panels out left to right by their widths, with the last one
 * stretched to the bar's right edge. Each panel's text is drawn, middle-cut if asked; owner-drawn
 * panels go to OnDrawPanel with a canvas valid only during that call. In simple mode one text
 * fills the bar instead.
 */
#include "platform/forms/TStatusBar.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <stdexcept>

#include "platform/core/QtText.h"
#include "platform/forms/HandlerGuard.h"
#include "platform/forms/ToolTipText.h"

namespace {
// The framework's status bar height; it docks at the bottom of its form.
constexpr int kDefaultStatusBarHeight = 19;
// Space between panels and from a panel's edge to its text.
constexpr int kPanelGap = 2;
constexpr int kTextIndent = 3;
}  // namespace

class StatusBarWidget : public QWidget {
  public:
    explicit StatusBarWidget(TStatusBar* bar) : m_owner(bar) {}
    TStatusBar* m_owner;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_owner->Paint(painter);
    }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::ToolTip)
            return QWidget::event(e);
        // The whole text of a cut panel; else the bar's own hint, if any.
        const auto* help = static_cast<QHelpEvent*>(e);
        // PanelAt works in client x; -1 falls through to the default handling.
        const int index = m_owner->PanelAt(help->pos().x());
        if (index >= 0 && !m_owner->SimplePanel()) {
            const TStatusPanel* panel = m_owner->Panels()->Items(index);
            // A panel counts as cut when what it shows differs from its whole text; a panel
            // without ElideMiddle shows its text uncut, so it gets no tool tip here.
            if (m_owner->ShownText(index) != panel->Text()) {
                QToolTip::showText(help->globalPos(), ToolTipText(panel->Text()), this);
                return true;
            }
        }
        return QWidget::event(e);
    }
};

void TStatusPanel::SetText(const std::string& text) {
    m_text = text;
    m_bar->PanelsChanged();
}

void TStatusPanel::SetWidth(int width) {
    m_width = width;
    m_bar->PanelsChanged();
}

void TStatusPanel::SetStyle(TStatusPanelStyle style) {
    m_style = style;
    m_bar->PanelsChanged();
}

void TStatusPanel::SetElideMiddle(bool elide) {
    m_elideMiddle = elide;
    m_bar->PanelsChanged();
}

TStatusPanel* TStatusPanels::Items(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return m_panels[static_cast<std::size_t>(index)].get();
}

TStatusPanel* TStatusPanels::Add() {
    // The new panel's index is the list length at the time it is added, so after Clear indices
    // start again from 0.
    m_panels.push_back(std::unique_ptr<TStatusPanel>(new TStatusPanel(m_bar, Count())));
    m_bar->PanelsChanged();
    return m_panels.back().get();
}

void TStatusPanels::Clear() {
    m_panels.clear();
    m_bar->PanelsChanged();
}

TStatusBar::TStatusBar(TComponent* owner)
    : TWinControl(owner, new StatusBarWidget(this)),
      m_bar(static_cast<StatusBarWidget*>(Widget())),
      m_panels(this) {
    m_bar->setAutoFillBackground(true);
    SetTabStop(false);
    // Keeps the present width; the bottom alignment set next sizes the bar across its parent.
    SetBounds(0, 0, Width(), kDefaultStatusBarHeight);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool simple) {
    m_simplePanel = simple;
    m_bar->update();
}

// The text is stored even while panels show; a repaint is only needed while simple mode displays
// it.
void TStatusBar::SetSimpleText(const std::string& text) {
    m_simpleText = text;
    if (m_simplePanel)
        m_bar->update();
}

void TStatusBar::PanelsChanged() {
    m_bar->update();
}

// The widths of the panels before index add up to its left edge; the last panel runs to
// ClientWidth whatever its own width. Each rect stops kPanelGap short of the next. Example: widths
// 50 and 80 in a bar 300 wide give panel 0 from 0 to 48 and panel 1 from 50 to 298.
TRect TStatusBar::PanelRect(int index) const {
    int left = 0;
    for (int i = 0; i < index && i < m_panels.Count(); ++i)
        left += m_panels.Items(i)->Width();
    const bool last = index == m_panels.Count() - 1;
    const int right = last ? ClientWidth() : left + m_panels.Items(index)->Width();
    return TRect{left, 0, right - kPanelGap, ClientHeight()};
}

// Example: a text 40 pixels wide needs 40 + 6 + 2 + 1 = 49.
int TStatusBar::PanelWidthFor(const std::string& text) const {
    // The text's indent on the left, and the gap to the next panel plus the same indent on
    // the right, so that the text never touches the frame.
    return m_bar->fontMetrics().horizontalAdvance(ToQString(text)) + 2 * kTextIndent + kPanelGap +
           1;
}

std::string TStatusBar::ShownText(int index) const {
    const TStatusPanel* panel = m_panels.Items(index);
    if (!panel->ElideMiddle())
        return panel->Text();
    // The text's room is the panel rect less the indent on both sides.
    const int room = PanelRect(index).Width() - 2 * kTextIndent;
    const QFontMetrics metrics = m_bar->fontMetrics();
    const QString text = ToQString(panel->Text());
    if (metrics.horizontalAdvance(text) <= room)
        return panel->Text();
    // A path loses the middle of its folders first: its file name stays whole while it
    // leaves room for a little of the folders.
    const qsizetype slash = text.lastIndexOf('/');
    // Needs a slash past the first character; a text whose only slash leads it has no folder part
    // to shorten, so the whole text is cut.
    if (slash > 0) {
        const QString name = text.mid(slash);
        const int folderRoom = room - metrics.horizontalAdvance(name);
        // The folder part is cut only if it keeps room for at least "/…/"; otherwise the whole
        // text, file name included, loses its middle.
        if (folderRoom >= metrics.horizontalAdvance(QStringLiteral("/…/")))
            return FromQString(metrics.elidedText(text.left(slash), Qt::ElideMiddle, folderRoom) +
                               name);
    }
    return FromQString(metrics.elidedText(text, Qt::ElideMiddle, room));
}

int TStatusBar::PanelAt(int x) const {
    for (int i = 0; i < m_panels.Count(); ++i) {
        const TRect r = PanelRect(i);
        // Each panel's hit range takes in the gap after it, so a gap belongs to the panel on its
        // left; the last panel's range ends exactly at ClientWidth.
        if (x >= r.Left && x < r.Right + kPanelGap)
            return i;
    }
    return -1;
}

void TStatusBar::Paint(QPainter& painter) {
    painter.setFont(m_bar->font());
    painter.setPen(m_bar->palette().color(QPalette::WindowText));
    if (m_simplePanel) {
        painter.drawText(QRect(kTextIndent, 0, ClientWidth() - kTextIndent, ClientHeight()),
                         Qt::AlignLeft | Qt::AlignVCenter, ToQString(m_simpleText));
        return;
    }
    for (int i = 0; i < m_panels.Count(); ++i) {
        TStatusPanel* panel = m_panels.Items(i);
        const TRect r = PanelRect(i);
        const QRect rect(r.Left, r.Top, r.Width(), r.Height());
        // Saved and restored per panel, so one panel's clip and pen never carry over to the next
        // or to an owner-draw handler.
        painter.save();
        painter.setClipRect(rect);
        painter.setPen(m_bar->palette().color(QPalette::Mid));
        // Shrunk by one pixel so the outline's right and bottom lines fall inside the clip.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.setPen(m_bar->palette().color(QPalette::WindowText));
        if (panel->Style() == psOwnerDraw) {
            // The canvas lives on the stack for this one handler call; m_canvas points at it only
            // while OnDrawPanel runs, which is why Canvas() is valid only there. The frame is
            // already drawn when the handler starts.
            TCanvas canvas(&painter, r);
            m_canvas = &canvas;
            FireEvent(OnDrawPanel, this, panel, r);
            m_canvas = nullptr;
        } else {
            painter.drawText(rect.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             ToQString(ShownText(i)));
        }
        painter.restore();
    }
}
