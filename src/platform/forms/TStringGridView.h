#pragma once

#include <cstdint>
#include <memory>

#include "platform/forms/TWinControl.h"
#include "platform/graphics/TStringGrid.h"

class QKeyEvent;
class QPainter;
class QRect;
class StringGridArea;
class StringGridEditor;

// A string grid on screen: a scroll area that shows one TStringGrid model, owned by the view
// or by someone else, and turns the user's input into the model's moves and events. It keeps
// no copy of what the model holds: cells, sizes, Font, Options, Tag, Hint, the client size
// and the grid's events are the model's (the control's own Hint, Font, Tag and event members
// are not used by the view). When the model is deleted first, the view shows nothing and
// ignores input.
//
// It scrolls by whole rows and columns (the model's TopRow and LeftCol); fixed rows and
// columns stay in place. Only the visible cells are painted, each clipped to itself: with
// DefaultDrawing the background and the text first, then OnDrawCell on the grid's Canvas,
// then the focus rectangle of the current cell; grid lines as the options ask.
//
// Which input fires which of the model's events (all guarded):
// - left press on a cell: OnSelectCell, the move (Shift with goRangeSelect stretches the
//   selection from its anchor), OnMouseDown; dragging stretches the selection (goRangeSelect)
//   or moves the current cell, OnSelectCell for each new cell; release: OnMouseUp, OnClick.
// - in the fixed rows with goColSizing, dragging a column's right edge sizes it; with
//   goColMoving, dragging a cell there moves the column (cells and width) where it is let go.
// - keys: OnKeyDown, then arrows, Page Up/Down, Home/End (Ctrl: first/last row) move the
//   current cell (Shift stretches with goRangeSelect), OnSelectCell then OnClick; characters
//   give OnKeyPress.
// - with goEditing, F2 or a typed character opens the in-place editor (the character
//   replacing the text); EditorMode opens it by code with the text selected. Enter commits
//   (the cell takes the text, OnSetEditText when it changed), closes it and still reaches
//   OnKeyPress as 13; Esc closes it with the text restored; moving to another cell (by
//   key, mouse or code) or the focus leaving the grid commits and closes it. When code
//   changes the edited cell while the editor is open, the editor shows the cell's new text,
//   all selected (what was typed is dropped).
// - OnDblClick, OnMouseMove, OnMouseWheelDown/Up (unhandled, the grid scrolls three rows per
//   notch), OnContextPopup (unhandled, the control's PopupMenu opens).
// - A Hint changed while the mouse rests over the grid shows as the tool tip at once.
class TStringGridView : public TWinControl {
  public:
    // A view with a grid of its own.
    explicit TStringGridView(TComponent* owner);
    // A view of `grid`, which stays its owner's.
    TStringGridView(TComponent* owner, TStringGrid* grid);
    ~TStringGridView() override;

    // The model; null once a grid owned elsewhere was deleted.
    TStringGrid* Grid() const { return m_grid; }

    QWidget* ClientWidget() const override;
    int ClientWidth() const override;
    int ClientHeight() const override;

    // As the user's click on the current cell: the model's OnClick.
    void Click() override;

    bool KeyDown(std::uint16_t& key, TShiftState shift) override;
    bool KeyPress(char16_t& key) override;

    // The in-place editor while it is open, else null (for tests and key routing).
    QWidget* Editor() const;

  protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, const TPoint& mousePos) override;
    bool DoContextPopup(const TPoint& mousePos) override;

  private:
    friend class StringGridArea;
    friend class StringGridEditor;
    enum class Drag { None, Selecting, Sizing, Moving };

    TStringGridView(TComponent* owner, TStringGrid* grid, std::unique_ptr<TStringGrid> owned);
    void GridChanged(unsigned changes);
    void ClientResized(int width, int height);
    void SyncScrollBars();
    void SetScrollBars();
    void ScrollBarMoved();
    void Paint(QPainter& painter, const QRect& exposed);
    void PaintLines(QPainter& painter, int right, int bottom);
    // The column whose right edge lies within reach of x in the fixed rows, or -1.
    int SizingColumn(int x, int y) const;
    bool MoveByKey(std::uint16_t key, TShiftState shift);
    // A key event that reached the grid's widget or its editor: runs KeyDown and KeyPress
    // unless the layer's key dispatch did already; false when the key was swallowed.
    bool KeyFromWidget(const QKeyEvent& event);
    void OpenEditor(bool selectAll, const QString* typed);
    void CommitEditor();
    void CancelEditor();
    void CloseEditor();
    void PlaceEditor();
    // The open editor takes its cell's text when code has changed the cell under it.
    void RefreshEditor();
    void ShowHintNow();

    std::unique_ptr<TStringGrid> m_ownedGrid;
    TStringGrid* m_grid = nullptr;
    int m_hookId = 0;
    StringGridArea* m_area = nullptr;      // the control's widget
    StringGridEditor* m_editor = nullptr;  // a child of the viewport, made when first used
    bool m_syncingScrollBars = false;
    bool m_syncAgain = false;
    bool m_editorOpen = false;
    Drag m_drag = Drag::None;
    int m_dragCol = -1;
    int m_dragStartX = 0;
    int m_dragStartWidth = 0;
    bool m_mouseInside = false;
    TPoint m_lastMouse;
};
