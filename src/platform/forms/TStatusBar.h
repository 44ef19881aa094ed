#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/TWinControl.h"
#include "platform/graphics/TCanvas.h"

class StatusBarWidget;
class TStatusBar;

enum TStatusPanelStyle { psText, psOwnerDraw };

// One field of a status bar.
class TStatusPanel {
  public:
    const std::string& Text() const { return m_text; }
    void SetText(const std::string& text);
    int Width() const { return m_width; }
    void SetWidth(int width);
    TStatusPanelStyle Style() const { return m_style; }
    void SetStyle(TStatusPanelStyle style);
    int Index() const { return m_index; }
    // A text too long for the panel loses its middle to "…" and shows whole as the panel's
    // tool tip; a path loses the middle of its folders, so that its file name stays whole
    // where the panel has room for it. Text() stays whole.
    bool ElideMiddle() const { return m_elideMiddle; }
    void SetElideMiddle(bool elide);

  private:
    friend class TStatusPanels;
    TStatusPanel(TStatusBar* bar, int index) : m_bar(bar), m_index(index) {}
    TStatusBar* m_bar;
    int m_index;
    std::string m_text;
    int m_width = 50;
    TStatusPanelStyle m_style = psText;
    bool m_elideMiddle = false;
};

// The panels of a status bar, left to right.
class TStatusPanels {
  public:
    int Count() const { return static_cast<int>(m_panels.size()); }
    // Throws std::out_of_range outside.
    TStatusPanel* Items(int index) const;
    TStatusPanel* operator[](int index) const { return Items(index); }
    TStatusPanel* Add();
    void Clear();

  private:
    friend class TStatusBar;
    explicit TStatusPanels(TStatusBar* bar) : m_bar(bar) {}
    TStatusBar* m_bar;
    std::vector<std::unique_ptr<TStatusPanel>> m_panels;
};

// Panel: the owner-drawn panel; Rect: its area in the bar's client coordinates. Draw on
// the bar's Canvas(), which is clipped to the panel.
using TDrawPanelEvent =
    std::function<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

// A bar of text fields at the bottom of a form, or one text across it (SimplePanel).
// SimpleText can be read and set at any time; it shows while SimplePanel is on. Controls
// may be placed inside the bar (a progress bar over an owner-drawn panel).
//
// Which changes fire which event:
// - OnDrawPanel: every paint of each owner-drawn panel (not while SimplePanel), clipped
//   to the panel; a panel's text, width or style set by code, or Refresh, paint again.
// - OnClick, OnDblClick and the mouse events as TControl; setters fire nothing else.
// A panel whose text is cut shows its whole text as a tool tip.
class TStatusBar : public TWinControl {
  public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;

    TStatusPanels* Panels() { return &m_panels; }
    const TStatusPanels* Panels() const { return &m_panels; }
    bool SimplePanel() const { return m_simplePanel; }
    void SetSimplePanel(bool simple);
    const std::string& SimpleText() const { return m_simpleText; }
    void SetSimpleText(const std::string& text);
    // The area of panel `index` in client coordinates (the last panel reaches the end).
    TRect PanelRect(int index) const;
    // The width panel `index` needs to show `text` whole in the bar's font.
    int PanelWidthFor(const std::string& text) const;
    // What panel `index` shows of its text: its text, or its middle-cut text.
    std::string ShownText(int index) const;
    // The panel at client point x; -1 outside every panel.
    int PanelAt(int x) const;
    // The canvas owner-drawn panels draw on; only valid inside OnDrawPanel.
    TCanvas* Canvas() const { return m_canvas; }

    TDrawPanelEvent OnDrawPanel;

  private:
    friend class StatusBarWidget;
    friend class TStatusPanel;
    friend class TStatusPanels;
    void PanelsChanged();
    void Paint(class QPainter& painter);

    StatusBarWidget* m_bar;
    TStatusPanels m_panels;
    bool m_simplePanel = false;
    std::string m_simpleText;
    TCanvas* m_canvas = nullptr;
};
