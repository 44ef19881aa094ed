/*
 * Displays a TStringGrid in a Qt scroll area and turns widget input into grid actions.
 * StringGridArea forwards viewport paint, resize, tool-tip and leave events and scroll-bar moves
 * to the view. The view paints the visible fixed and scrolling cells and the grid lines from the
 * grid's layout, turns mouse presses into selection, column sizing and column moving, and turns
 * keys into cell moves or in-place editing. The grid reports its own changes through a change hook
 * that resyncs the scroll bars, opens, commits or places the editor, and repaints. The grid may be
 * owned by the view or supplied from outside; its destruction comes through the same hook, after
 * which the methods that need it do nothing or defer to TWinControl.
 */
#include "platform/forms/TStringGridView.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/QtText.h"
#include "platform/core/ShownText.h"
#include "platform/forms/FormEvents.h"
#include "platform/forms/HandlerGuard.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/ToolTipText.h"
#include "platform/graphics/QtColor.h"

namespace {

// The classic desktop colours a grid paints with by default.
constexpr TColor kWindowColour = 0xFFFFFF;
constexpr TColor kWindowTextColour = 0x000000;
constexpr TColor kFixedColour = 0xF0F0F0;      // button face
constexpr TColor kHighlightColour = 0xD77800;  // RGB 0, 120, 215
constexpr TColor kHighlightTextColour = 0xFFFFFF;
constexpr TColor kFixedLineColour = 0xA0A0A0;
constexpr TColor kLineColour = 0xC0C0C0;  // silver
// Where default drawing puts a cell's text, from the cell's top-left corner.
constexpr int kTextIndent = 2;
// F2, which opens the in-place editor (function keys count on from F1).
constexpr std::uint16_t kKeyF2 = VK_F1 + 1;
// Scroll bars appearing shrink the client area, which can call for the other bar in turn.
constexpr int kSyncPasses = 3;
// How near (pixels) to a column's right edge a press in the fixed rows grabs it for sizing.
constexpr int kSizingReach = 3;

// One visible column or row and where it starts, listed in drawing order: fixed ones first, then
// scrolling ones from LeftCol or TopRow.
struct VisibleLine {
    int index;
    int position;  // left (columns) or top (rows) in client pixels
};

// Hands the view's canvas to the grid while it paints, and takes it back however painting
// ends.
class PaintCanvasScope {
  public:
    PaintCanvasScope(TStringGrid& grid, TCanvas* canvas) : m_grid(grid) {
        m_grid.SetPaintCanvas(canvas);
    }
    ~PaintCanvasScope() { m_grid.SetPaintCanvas(nullptr); }
    PaintCanvasScope(const PaintCanvasScope&) = delete;
    PaintCanvasScope& operator=(const PaintCanvasScope&) = delete;

  private:
    TStringGrid& m_grid;
};

}  // namespace

// The control's widget: paints through the view and passes sizes and scrolling on.
class StringGridArea : public QAbstractScrollArea {
  public:
    // Qt's own background fill is off and the viewport is opaque because Paint fills the exposed
    // rectangle itself.
    StringGridArea() {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // Events reach the view only once it is whole.
    void Attach(TStringGridView* view) { m_view = view; }
    void Detach() { m_view = nullptr; }

  protected:
    // After Detach in the view's destructor, events get only the default handling as well.
    bool viewportEvent(QEvent* event) override {
        if (!m_view)
            return QAbstractScrollArea::viewportEvent(event);
        switch (event->type()) {
            case QEvent::Paint: {
                QPainter painter(viewport());
                // The event is consumed here, so the base class paints nothing over the grid.
                m_view->Paint(painter, static_cast<QPaintEvent*>(event)->rect());
                return true;
            }
            case QEvent::Resize:
                // Tells the grid its new client size, then still passes the event on to the base
                // handler.
                m_view->ClientResized(viewport()->width(), viewport()->height());
                break;
            case QEvent::ToolTip: {
                TStringGrid* grid = m_view->Grid();
                const auto* help = static_cast<QHelpEvent*>(event);
                // The grid's hint covers the whole viewport; with no hint, any tool tip already
                // showing is hidden, and the event is taken either way.
                if (grid && grid->ShowHint() && !grid->Hint().empty())
                    QToolTip::showText(help->globalPos(), ToolTipText(ShownPart(grid->Hint())),
                                       viewport());
                else
                    QToolTip::hideText();
                return true;
            }
            case QEvent::Leave:
                // Cleared so ShowHintNow pops no hint after the mouse has left.
                m_view->m_mouseInside = false;
                break;
            default:
                break;
        }
        return QAbstractScrollArea::viewportEvent(event);
    }
    // The grid scrolls by whole rows and columns and repaints itself, so the pixel offsets Qt
    // passes are ignored; ScrollBarMoved reads the bars' values instead.
    void scrollContentsBy(int, int) override {
        if (m_view)
            m_view->ScrollBarMoved();
    }
    // The grid moves by its own keys; the scroll area's key scrolling would move again.
    void keyPressEvent(QKeyEvent* event) override {
        event->accept();
        if (m_view)
            m_view->KeyFromWidget(*event);
    }
    // Repaints because the focus rectangle is drawn only while the area has focus.
    void focusInEvent(QFocusEvent* event) override {
        QAbstractScrollArea::focusInEvent(event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QAbstractScrollArea::focusOutEvent(event);
        viewport()->update();
    }

  private:
    TStringGridView* m_view = nullptr;
};

// The in-place editor: a frameless line edit over the current cell.
class StringGridEditor : public QLineEdit {
  public:
    // Starts hidden; OpenEditor places and shows it.
    StringGridEditor(TStringGridView* view, QWidget* parent) : QLineEdit(parent), m_view(view) {
        setFrame(false);
        hide();
    }
    void Detach() { m_view = nullptr; }
    // The cell's text when editing began: CommitEditor writes back only if the typed text differs,
    // and RefreshEditor compares it against later outside changes.
    std::string original;
    // The edited cell, fixed at opening, so that later moves of the current cell can be told apart
    // from it.
    int col = -1;
    int row = -1;

  protected:
    bool event(QEvent* event) override {
        // Enter and Esc belong to the editor while it is open, never to menu shortcuts.
        if (event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                event->accept();
                return true;
            }
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // KeyFromWidget returns true when the key should still reach the line edit; without a
        // view, the line edit handles every key itself.
        if (!m_view || m_view->KeyFromWidget(*event))
            QLineEdit::keyPressEvent(event);
        // The grid has had the key already; the line edit's unwanted keys (Enter, Esc) must
        // not travel on to it a second time.
        event->accept();
    }
    // A popup, such as the line edit's context menu, takes the focus without ending the edit.
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // Leaving the grid altogether commits; the grid taking the focus back is its own doing.
        if (m_view && m_view->Editor() && event->reason() != Qt::PopupFocusReason &&
            !m_view->m_area->hasFocus())
            m_view->CommitEditor();
    }

  private:
    TStringGridView* m_view;
};

// Owns a fresh grid of its own.
TStringGridView::TStringGridView(TComponent* owner)
    : TStringGridView(owner, nullptr, std::make_unique<TStringGrid>()) {}

// Shows a grid owned elsewhere; the view learns of its destruction through gcDestroyed.
TStringGridView::TStringGridView(TComponent* owner, TStringGrid* grid)
    : TStringGridView(owner, grid, nullptr) {}

TStringGridView::TStringGridView(TComponent* owner, TStringGrid* grid,
                                 std::unique_ptr<TStringGrid> owned)
    : TWinControl(owner, new StringGridArea()),
      m_ownedGrid(std::move(owned)),
      m_grid(m_ownedGrid ? m_ownedGrid.get() : grid) {
    m_area = static_cast<StringGridArea*>(Widget());
    SetClickOnMouseUp(false);
    // Attached only once the members are set, so viewport events never reach a half-built view.
    m_area->Attach(this);
    if (m_grid) {
        m_hookId =
            m_grid->AddChangeHook([this](TStringGrid&, unsigned changes) { GridChanged(changes); });
        // The grid learns the viewport's size before the first sync, since the scroll ranges
        // depend on how many rows and columns fit.
        ClientResized(m_area->viewport()->width(), m_area->viewport()->height());
        SyncScrollBars();
    }
}

// Area and editor are detached first, so Qt events during teardown no longer call into the view;
// removing the hook stops the grid from calling it.
TStringGridView::~TStringGridView() {
    BeginDestroy();
    m_area->Detach();
    if (m_editor)
        m_editor->Detach();
    if (m_grid)
        m_grid->RemoveChangeHook(m_hookId);
    m_grid = nullptr;
}

QWidget* TStringGridView::ClientWidget() const {
    return m_area->viewport();
}

// With a grid, the client size is whatever ClientResized last passed to it.
int TStringGridView::ClientWidth() const {
    return m_grid ? m_grid->ClientWidth() : m_area->viewport()->width();
}

int TStringGridView::ClientHeight() const {
    return m_grid ? m_grid->ClientHeight() : m_area->viewport()->height();
}

// The editor widget outlives each edit, hidden; only an open one counts.
QWidget* TStringGridView::Editor() const {
    return m_editorOpen ? m_editor : nullptr;
}

// On gcDestroyed, every reference to the grid and any drag are dropped, and the method returns
// before the other branches, all of which use m_grid.
void TStringGridView::GridChanged(unsigned changes) {
    if (changes & gcDestroyed) {
        m_grid = nullptr;
        m_hookId = 0;
        m_editorOpen = false;
        if (m_editor)
            m_editor->hide();
        m_drag = Drag::None;
        m_area->viewport()->update();
        return;
    }
    if (changes & (gcLayout | gcScroll | gcSelection))
        SyncScrollBars();
    if (changes & gcEditor) {
        // Code setting EditorMode opens the editor with its text selected; code clearing it
        // commits the edit.
        if (m_grid->EditorMode() && !m_editorOpen)
            OpenEditor(true, nullptr);
        else if (!m_grid->EditorMode() && m_editorOpen)
            CommitEditor();
    }
    // Checked on every change, since any change may have shrunk the grid below the edited cell.
    if (Editor() && (m_editor->col >= m_grid->ColCount() || m_editor->row >= m_grid->RowCount())) {
        // The edited cell is gone: there is nothing left to write the text into.
        CancelEditor();
    }
    if (Editor() && (changes & gcSelection) &&
        (m_grid->Col() != m_editor->col || m_grid->Row() != m_editor->row)) {
        // Code moved the current cell away from the open editor: that edit is over, as when
        // the user moves; EditorMode opens the editor again on the new cell.
        CommitEditor();
    }
    // RefreshEditor replaces the text only if the cell's text itself changed, so unrelated cell
    // changes keep what the user typed.
    if (Editor() && (changes & gcCells))
        RefreshEditor();
    if (Editor() && (changes & (gcLayout | gcScroll)))
        PlaceEditor();
    if (changes & gcHint)
        ShowHintNow();
    m_area->viewport()->update();
}

void TStringGridView::ClientResized(int width, int height) {
    if (m_grid)
        m_grid->SetClientSize(width, height);
}

// Setting a bar's range or value can show or hide it, which resizes the viewport and reaches
// ClientResized and the grid, and that can lead back here. The nested call only sets m_syncAgain,
// and the outer loop sets the bars again, at most kSyncPasses times. Example: a vertical bar
// appears, the columns no longer fit, a second pass adds the horizontal bar, and a third finds
// nothing new.
void TStringGridView::SyncScrollBars() {
    if (!m_grid)
        return;
    if (m_syncingScrollBars) {
        // Scroll bars coming or going resize the client area while they are set.
        m_syncAgain = true;
        return;
    }
    m_syncingScrollBars = true;
    // Also stops if the grid is destroyed mid-pass.
    for (int pass = 0; pass < kSyncPasses && m_grid; ++pass) {
        m_syncAgain = false;
        SetScrollBars();
        if (!m_syncAgain)
            break;
    }
    m_syncingScrollBars = false;
}

// The bars count scrolling rows and columns, not pixels: value 0 is the first row after the fixed
// ones. Example: 3 fixed rows and TopRow 10 give value 7; the page step is the visible row count,
// at least 1.
void TStringGridView::SetScrollBars() {
    QScrollBar* vertical = m_area->verticalScrollBar();
    vertical->setRange(0, m_grid->MaxTopRow() - m_grid->FixedRows());
    vertical->setPageStep(std::max(1, m_grid->VisibleRowCount()));
    vertical->setSingleStep(1);
    vertical->setValue(m_grid->TopRow() - m_grid->FixedRows());
    QScrollBar* horizontal = m_area->horizontalScrollBar();
    horizontal->setRange(0, m_grid->MaxLeftCol() - m_grid->FixedCols());
    horizontal->setPageStep(std::max(1, m_grid->VisibleColCount()));
    horizontal->setSingleStep(1);
    horizontal->setValue(m_grid->LeftCol() - m_grid->FixedCols());
}

// Ignored while SetScrollBars sets values, so the view's own sync is not written back into TopRow
// and LeftCol.
void TStringGridView::ScrollBarMoved() {
    if (!m_grid || m_syncingScrollBars)
        return;
    // Both axes are applied because scrollContentsBy does not say which bar moved.
    m_grid->SetTopRow(m_grid->FixedRows() + m_area->verticalScrollBar()->value());
    m_grid->SetLeftCol(m_grid->FixedCols() + m_area->horizontalScrollBar()->value());
}

void TStringGridView::Paint(QPainter& painter, const QRect& exposed) {
    painter.fillRect(exposed, ToQColor(kWindowColour));
    if (!m_grid)
        return;
    TStringGrid& grid = *m_grid;
    const int clientWidth = grid.ClientWidth();
    const int clientHeight = grid.ClientHeight();
    const int vertLine = grid.VertLineWidth();
    const int horzLine = grid.HorzLineWidth();
    const int rowHeight = grid.DefaultRowHeight();

    std::vector<VisibleLine> cols;
    int right = 0;
    for (int c = 0; c < grid.FixedCols() && right < clientWidth; ++c) {
        cols.push_back(VisibleLine{c, right});
        right += grid.ColWidths(c) + vertLine;
    }
    for (int c = grid.LeftCol(); c < grid.ColCount() && right < clientWidth; ++c) {
        cols.push_back(VisibleLine{c, right});
        right += grid.ColWidths(c) + vertLine;
    }
    // Every row has DefaultRowHeight, so rows advance by a fixed step.
    std::vector<VisibleLine> rows;
    int bottom = 0;
    for (int r = 0; r < grid.FixedRows() && bottom < clientHeight; ++r) {
        rows.push_back(VisibleLine{r, bottom});
        bottom += rowHeight + horzLine;
    }
    for (int r = grid.TopRow(); r < grid.RowCount() && bottom < clientHeight; ++r) {
        rows.push_back(VisibleLine{r, bottom});
        bottom += rowHeight + horzLine;
    }

    TCanvas canvas(&painter, TRect{0, 0, clientWidth, clientHeight});
    PaintCanvasScope scope(grid, &canvas);
    const bool focused = m_area->hasFocus();
    const TGridRect selection = grid.Selection();
    // Taken once before any handler runs; an OnDrawCell handler that frees the view or the grid
    // ends painting at once.
    const std::weak_ptr<const bool> alive = Alive();
    for (const VisibleLine& row : rows) {
        // Rows wholly outside the exposed area are skipped; Qt's bottom() is inclusive, hence the
        // + 1.
        if (row.position >= exposed.bottom() + 1 || row.position + rowHeight <= exposed.top())
            continue;
        for (const VisibleLine& col : cols) {
            const int width = grid.ColWidths(col.index);
            const QRect cell(col.position, row.position, width, rowHeight);
            const QRect clip = cell & exposed;
            if (clip.isEmpty())
                continue;
            TGridDrawState state = 0;
            // Fixed cells never show selection or focus.
            const bool fixed = row.index < grid.FixedRows() || col.index < grid.FixedCols();
            if (fixed) {
                state |= gdFixed;
            } else {
                if (selection.Contains(col.index, row.index))
                    state |= gdSelected;
                if (focused && col.index == grid.Col() && row.index == grid.Row())
                    state |= gdFocused;
            }
            // The focused cell shows as normal with its focus rectangle.
            const bool highlighted = (state & gdSelected) && !(state & gdFocused);
            // Font and brush are reset for each cell, so one cell's settings, including any an
            // OnDrawCell handler made, never carry over.
            canvas.Font = grid.Font();
            canvas.Font.Color = highlighted ? kHighlightTextColour : kWindowTextColour;
            canvas.Brush.Style = bsSolid;
            canvas.Brush.Color =
                fixed ? kFixedColour : (highlighted ? kHighlightColour : kWindowColour);
            const TRect rect{cell.left(), cell.top(), cell.left() + width, cell.top() + rowHeight};
            // Drawing for this cell is clipped to its exposed part.
            painter.setClipRect(clip);
            // Default drawing writes the text before OnDrawCell, so a handler draws over it, and
            // the focus rectangle comes after the handler, on top.
            if (grid.DefaultDrawing)
                canvas.TextRect(rect, rect.Left + kTextIndent, rect.Top + kTextIndent,
                                std::string(ShownPart(grid.CellView(col.index, row.index))));
            if (grid.OnDrawCell) {
                FireEvent(grid.OnDrawCell, &grid, col.index, row.index, rect, state);
                if (alive.expired() || !m_grid)
                    return;
            }
            // No focus rectangle while the editor is open, since the editor covers the cell.
            if (grid.DefaultDrawing && (state & gdFocused) && !Editor())
                canvas.DrawFocusRect(rect);
        }
    }
    // Lines are drawn over all cells, clipped only to the exposed area, and stop at the last
    // listed cell or the client edge, whichever is nearer.
    painter.setClipRect(exposed);
    PaintLines(painter, std::min(right, clientWidth), std::min(bottom, clientHeight));
}

// Fixed cells' lines use the fixed colour and the goFixed options. A scrolling cell's line is
// fixed-coloured across the fixed band and normal-coloured beyond it, each part drawn only with
// its option on.
void TStringGridView::PaintLines(QPainter& painter, int right, int bottom) {
    TStringGrid& grid = *m_grid;
    const int vertLine = grid.VertLineWidth();
    const int horzLine = grid.HorzLineWidth();
    const QColor fixedColour = ToQColor(kFixedLineColour);
    const QColor colour = ToQColor(kLineColour);
    const bool fixedVert = grid.HasOption(goFixedVertLine);
    const bool fixedHorz = grid.HasOption(goFixedHorzLine);
    const bool vert = grid.HasOption(goVertLine);
    const bool horz = grid.HasOption(goHorzLine);
    // The height of the fixed-row band, cut to the painted area: 1 fixed row 24 high with 1-pixel
    // lines gives 25.
    const int fixedHeight =
        std::min(bottom, grid.FixedRows() * (grid.DefaultRowHeight() + horzLine));
    int fixedWidth = 0;
    for (int c = 0; c < grid.FixedCols(); ++c)
        fixedWidth += grid.ColWidths(c) + vertLine;
    fixedWidth = std::min(fixedWidth, right);

    if (vertLine > 0) {
        // Each column's line sits just right of its cell; a fixed column's line runs the full
        // painted height.
        auto line = [&](int c, int x) {
            const int lx = x + grid.ColWidths(c);
            if (c < grid.FixedCols()) {
                if (fixedVert)
                    painter.fillRect(lx, 0, vertLine, bottom, fixedColour);
                return;
            }
            if (fixedVert && fixedHeight > 0)
                painter.fillRect(lx, 0, vertLine, fixedHeight, fixedColour);
            if (vert)
                painter.fillRect(lx, fixedHeight, vertLine, bottom - fixedHeight, colour);
        };
        int x = 0;
        for (int c = 0; c < grid.FixedCols() && x < right; ++c) {
            line(c, x);
            x += grid.ColWidths(c) + vertLine;
        }
        // The same walk as Paint's column list, so lines match the painted cells.
        for (int c = grid.LeftCol(); c < grid.ColCount() && x < right; ++c) {
            line(c, x);
            x += grid.ColWidths(c) + vertLine;
        }
    }
    if (horzLine > 0) {
        const int step = grid.DefaultRowHeight() + horzLine;
        // Each row's line sits just below it; a fixed row's line runs the full painted width.
        auto line = [&](int r, int y) {
            const int ly = y + grid.DefaultRowHeight();
            if (r < grid.FixedRows()) {
                if (fixedHorz)
                    painter.fillRect(0, ly, right, horzLine, fixedColour);
                return;
            }
            if (fixedHorz && fixedWidth > 0)
                painter.fillRect(0, ly, fixedWidth, horzLine, fixedColour);
            if (horz)
                painter.fillRect(fixedWidth, ly, right - fixedWidth, horzLine, colour);
        };
        int y = 0;
        for (int r = 0; r < grid.FixedRows() && y < bottom; ++r, y += step)
            line(r, y);
        for (int r = grid.TopRow(); r < grid.RowCount() && y < bottom; ++r, y += step)
            line(r, y);
    }
}

int TStringGridView::SizingColumn(int x, int y) const {
    if (!m_grid || !m_grid->HasOption(goColSizing))
        return -1;
    const TStringGrid& grid = *m_grid;
    if (y < 0 || y >= grid.FixedRows() * (grid.DefaultRowHeight() + grid.HorzLineWidth()))
        return -1;
    int edge = 0;
    auto grabs = [&](int c) {
        edge += grid.ColWidths(c);
        const bool hit = x >= edge - kSizingReach && x < edge + grid.VertLineWidth() + kSizingReach;
        edge += grid.VertLineWidth();
        return hit;
    };
    int found = -1;
    for (int c = 0; c < grid.FixedCols(); ++c)
        if (grabs(c))
            found = c;
    // Stops at the first column that starts more than kSizingReach past x, since no edge from
    // there on can reach back to x.
    for (int c = grid.LeftCol(); c < grid.ColCount() && edge - kSizingReach <= x; ++c)
        if (grabs(c))
            found = c;
    return found;
}

void TStringGridView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (!m_grid)
        return;
    TStringGrid& grid = *m_grid;
    if (!TRect{0, 0, grid.ClientWidth(), grid.ClientHeight()}.Contains(x, y))
        return;  // the scroll bars
    const std::weak_ptr<const bool> alive = Alive();
    if (button == mbLeft) {
        // Focus goes to the area unless the editor holds it, and an open edit is committed before
        // the press does anything else.
        if (!m_area->hasFocus() && !Editor())
            m_area->setFocus(Qt::MouseFocusReason);
        if (Editor())
            CommitEditor();
        int col = -1;
        int row = -1;
        grid.MouseToCell(x, y, col, row);
        const int sizing = SizingColumn(x, y);
        // A column edge in the fixed rows comes first, then a header cell of a scrolling column
        // with goColMoving, then a scrolling cell; presses on fixed columns below the header start
        // no drag.
        if (sizing >= 0) {
            m_drag = Drag::Sizing;
            m_dragCol = sizing;
            m_dragStartX = x;
            m_dragStartWidth = grid.ColWidths(sizing);
        } else if (row >= 0 && row < grid.FixedRows()) {
            if (grid.HasOption(goColMoving) && col >= grid.FixedCols()) {
                m_drag = Drag::Moving;
                m_dragCol = col;
            }
        } else if (row >= grid.FixedRows() && col >= grid.FixedCols()) {
            m_drag = Drag::Selecting;
            // Shift counts only with goRangeSelect; MoveCurrentCell receives the opposite of it.
            const bool stretch = shift.Contains(ssShift) && grid.HasOption(goRangeSelect);
            // Moving the current cell can run user handlers that free the view or the grid, so
            // both are checked before going on.
            RunGuarded([&] { grid.MoveCurrentCell(col, row, !stretch); });
            if (alive.expired() || !m_grid)
                return;
        }
    }
    // Fires for every button inside the client area, after the press has acted.
    FireEvent(grid.OnMouseDown, &grid, button, shift, x, y);
}

void TStringGridView::MouseMove(TShiftState shift, int x, int y) {
    if (!m_grid)
        return;
    TStringGrid& grid = *m_grid;
    const bool inside = TRect{0, 0, grid.ClientWidth(), grid.ClientHeight()}.Contains(x, y);
    // Moves outside the client area only matter while a drag runs.
    if (m_drag == Drag::None && !inside)
        return;
    m_mouseInside = inside;
    m_lastMouse = TPoint{x, y};
    switch (m_drag) {
        case Drag::Sizing:
            // The width follows the distance from the press, never below 0: start width 64 pressed
            // at x 64, mouse now at 90, gives 90.
            grid.SetColWidth(m_dragCol, std::max(0, m_dragStartWidth + x - m_dragStartX));
            break;
        case Drag::Selecting: {
            int col = -1;
            int row = -1;
            // Rows and columns beyond the edges count as the nearest visible ones.
            const int cx = std::clamp(x, 0, std::max(0, grid.ClientWidth() - 1));
            const int cy = std::clamp(y, 0, std::max(0, grid.ClientHeight() - 1));
            grid.MouseToCell(cx, cy, col, row);
            // Only a move to a different scrolling cell changes the selection, so small moves
            // within a cell fire nothing.
            if (col >= grid.FixedCols() && row >= grid.FixedRows() &&
                (col != grid.Col() || row != grid.Row())) {
                // While dragging, goRangeSelect alone stretches; Shift is not needed.
                const bool stretch = grid.HasOption(goRangeSelect);
                const std::weak_ptr<const bool> alive = Alive();
                RunGuarded([&] { grid.MoveCurrentCell(col, row, !stretch); });
                if (alive.expired() || !m_grid)
                    return;
            }
            break;
        }
        case Drag::Moving:
        case Drag::None:
            // With no drag, or while moving a column, the cursor shows whether a column edge is
            // under the mouse.
            m_area->viewport()->setCursor(SizingColumn(x, y) >= 0 ? Qt::SplitHCursor
                                                                  : Qt::ArrowCursor);
            break;
    }
    FireEvent(grid.OnMouseMove, &grid, shift, x, y);
}

void TStringGridView::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (!m_grid)
        return;
    TStringGrid& grid = *m_grid;
    // Only a left-button release ends a drag; releasing another button leaves it running.
    const Drag drag = button == mbLeft ? std::exchange(m_drag, Drag::None) : Drag::None;
    if (drag == Drag::None && !TRect{0, 0, grid.ClientWidth(), grid.ClientHeight()}.Contains(x, y))
        return;
    if (drag == Drag::Moving) {
        int col = -1;
        int row = -1;
        // y is clamped into the client area so a release above or below still finds the column
        // under x.
        grid.MouseToCell(x, std::max(0, std::min(y, grid.ClientHeight() - 1)), col, row);
        // Dropping on a fixed column or on the dragged column itself moves nothing.
        if (col >= grid.FixedCols() && col != m_dragCol)
            grid.MoveColumn(m_dragCol, col);
    }
    const std::weak_ptr<const bool> alive = Alive();
    FireEvent(grid.OnMouseUp, &grid, button, shift, x, y);
    // A press that selected fires the grid's OnClick after OnMouseUp, if the view and grid
    // survived it.
    if (drag == Drag::Selecting && !alive.expired() && m_grid)
        FireEvent(m_grid->OnClick, m_grid);
}

void TStringGridView::DblClick() {
    if (m_grid)
        FireEvent(m_grid->OnDblClick, m_grid);
}

void TStringGridView::Click() {
    if (m_grid)
        FireEvent(m_grid->OnClick, m_grid);
}

// A negative delta means wheel down; the handler's handled flag is returned as it is.
bool TStringGridView::DoMouseWheel(TShiftState shift, int wheelDelta, const TPoint& mousePos) {
    if (!m_grid)
        return false;
    bool handled = false;
    FireEvent(wheelDelta < 0 ? m_grid->OnMouseWheelDown : m_grid->OnMouseWheelUp, m_grid, shift,
              mousePos, handled);
    return handled;
}

// A handler that handles the popup, or frees the view, ends it here; otherwise the default popup
// handling runs.
bool TStringGridView::DoContextPopup(const TPoint& mousePos) {
    if (m_grid) {
        const std::weak_ptr<const bool> alive = Alive();
        bool handled = false;
        FireEvent(m_grid->OnContextPopup, m_grid, mousePos, handled);
        if (handled || alive.expired())
            return true;
    }
    return TWinControl::DoContextPopup(mousePos);
}

// Returns whether the key should still reach the widget's own handling. KeyDown runs first, then
// KeyPress with the first character of the event's text; keys with no code skip KeyDown, and keys
// with no text skip KeyPress and pass on.
bool TStringGridView::KeyFromWidget(const QKeyEvent& event) {
    if (KeyDispatched(event))
        return true;  // the layer's key dispatch has run the grid's key handling already
    const std::weak_ptr<const bool> alive = Alive();
    std::uint16_t key = KeyCodeFromQt(event.key(), event.modifiers());
    const bool passOnDown = key == 0 || KeyDown(key, ShiftFromQt(event.modifiers()));
    if (alive.expired() || !passOnDown)
        return false;
    const QString text = event.text();
    if (text.isEmpty())
        return true;
    char16_t ch = text.at(0).unicode();
    const bool passOn = KeyPress(ch);
    return passOn && !alive.expired();
}

// Returns true when the key should pass on to the editor. The grid's OnKeyDown comes first and can
// eat the key by setting it to 0.
bool TStringGridView::KeyDown(std::uint16_t& key, TShiftState shift) {
    if (!m_grid)
        return TWinControl::KeyDown(key, shift);
    const std::weak_ptr<const bool> alive = Alive();
    FireEvent(m_grid->OnKeyDown, m_grid, key, shift);
    if (alive.expired() || !m_grid || key == 0)
        return false;
    if (Editor()) {
        // Esc still reaches OnKeyPress, as Enter does after committing.
        if (key == VK_ESCAPE) {
            CancelEditor();
            return true;
        }
        // Up and down leave the editor for the next cell; other keys edit the text.
        if (key != VK_UP && key != VK_DOWN && key != VK_PRIOR && key != VK_NEXT)
            return true;
        // Up, Down, Page Up and Page Down commit and then move like any other grid key.
        CommitEditor();
    }
    // F2 opens the editor with the caret after the cell's existing text.
    if (key == kKeyF2 && m_grid->HasOption(goEditing)) {
        OpenEditor(false, nullptr);
        return false;
    }
    // Movement keys are taken; any other key passes on.
    if (MoveByKey(key, shift))
        return false;
    return true;
}

bool TStringGridView::KeyPress(char16_t& key) {
    if (!m_grid)
        return TWinControl::KeyPress(key);
    const std::weak_ptr<const bool> alive = Alive();
    // Enter commits before OnKeyPress, so the handler sees the cell already written.
    if (key == VK_RETURN && Editor())
        CommitEditor();
    FireEvent(m_grid->OnKeyPress, m_grid, key);
    if (alive.expired() || !m_grid || key == 0)
        return false;
    if (Editor())
        return true;  // typed into the editor
    // Any character from space up except DEL starts editing and becomes the editor's whole text,
    // replacing the cell's.
    const bool printable = key >= u' ' && key != 0x7F;
    if (printable && m_grid->HasOption(goEditing)) {
        const QString typed{QChar(key)};
        OpenEditor(false, &typed);
        return false;
    }
    return true;
}

// Page keys move by the visible row count, at least 1. Home and End go to the first or last
// scrolling column, and with Ctrl also to the first or last row.
bool TStringGridView::MoveByKey(std::uint16_t key, TShiftState shift) {
    TStringGrid& grid = *m_grid;
    int col = grid.Col();
    int row = grid.Row();
    const int page = std::max(1, grid.VisibleRowCount());
    const bool ctrl = shift.Contains(ssCtrl);
    switch (key) {
        case VK_UP:
            --row;
            break;
        case VK_DOWN:
            ++row;
            break;
        case VK_LEFT:
            --col;
            break;
        case VK_RIGHT:
            ++col;
            break;
        case VK_PRIOR:
            row -= page;
            break;
        case VK_NEXT:
            row += page;
            break;
        case VK_HOME:
            if (ctrl)
                row = grid.FixedRows();
            col = grid.FixedCols();
            break;
        case VK_END:
            if (ctrl)
                row = grid.RowCount() - 1;
            col = grid.ColCount() - 1;
            break;
        default:
            return false;
    }
    // Clamped into the scrolling cells; the max keeps the upper bound from falling below the lower
    // one when no scrolling cells exist. Example: 5 rows, 1 fixed, Row 2, Page Down with 10
    // visible: 12 clamps to 4.
    col = std::clamp(col, grid.FixedCols(), std::max(grid.FixedCols(), grid.ColCount() - 1));
    row = std::clamp(row, grid.FixedRows(), std::max(grid.FixedRows(), grid.RowCount() - 1));
    const bool stretch = shift.Contains(ssShift) && grid.HasOption(goRangeSelect);
    RunGuarded([&] { grid.FocusCell(col, row, !stretch); });
    return true;
}

// Does nothing without goEditing or without any scrolling cell. It scrolls the current cell into
// view before measuring it, records the cell and its text, and copies the grid's font. Typed text
// replaces the content; otherwise the cell's text shows, all selected when opened by code, caret
// at the end for F2.
void TStringGridView::OpenEditor(bool selectAll, const QString* typed) {
    if (!m_grid || !m_grid->HasOption(goEditing) || m_grid->ColCount() <= m_grid->FixedCols() ||
        m_grid->RowCount() <= m_grid->FixedRows())
        return;
    if (!m_editor)
        m_editor = new StringGridEditor(this, m_area->viewport());
    m_grid->ShowCurrentCell();
    m_editor->col = m_grid->Col();
    m_editor->row = m_grid->Row();
    m_editor->original = m_grid->Cell(m_editor->col, m_editor->row);
    TFont font = m_grid->Font();
    m_editor->setFont(ToQFont(font));
    if (typed) {
        m_editor->setText(*typed);
        m_editor->end(false);
    } else {
        m_editor->setText(ToQString(m_editor->original));
        if (selectAll)
            m_editor->selectAll();
        else
            m_editor->end(false);
    }
    PlaceEditor();
    // Set only once the editor is placed; SetEditorMode(true) comes last, so the gcEditor change
    // it may cause finds the editor already open.
    m_editorOpen = true;
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_grid->SetEditorMode(true);
}

void TStringGridView::PlaceEditor() {
    if (!m_editor || !m_grid)
        return;
    // The editor covers exactly the cell's client rectangle.
    const TRect rect = m_grid->CellRect(m_editor->col, m_editor->row);
    m_editor->setGeometry(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// Restarts the edit with the cell's new text, all selected, dropping what was typed.
void TStringGridView::RefreshEditor() {
    if (!Editor() || !m_grid)
        return;
    const std::string text = m_grid->Cell(m_editor->col, m_editor->row);
    if (text == m_editor->original)
        return;
    m_editor->original = text;
    m_editor->setText(ToQString(text));
    m_editor->selectAll();
}

void TStringGridView::CommitEditor() {
    if (!Editor() || !m_grid)
        return;
    const std::string text = FromQString(m_editor->text(), !IsValidUtf8(m_editor->original));
    const int col = m_editor->col;
    const int row = m_editor->row;
    const bool changed = text != m_editor->original;
    // Closed before the text is written, so the change SetEditText causes finds no open editor to
    // refresh, and handlers see EditorMode off.
    CloseEditor();
    if (changed && m_grid) {
        TStringGrid& grid = *m_grid;
        RunGuarded([&] { grid.SetEditText(col, row, text); });
    }
}

void TStringGridView::CancelEditor() {
    CloseEditor();
}

void TStringGridView::CloseEditor() {
    if (!m_editorOpen)
        return;
    m_editorOpen = false;
    const bool hadFocus = m_editor->hasFocus();
    m_editor->hide();
    // Focus goes back to the area only if the editor had it, so leaving the grid through focus-out
    // does not pull the focus back.
    if (hadFocus)
        m_area->setFocus(Qt::OtherFocusReason);
    // m_editorOpen is already false, so the gcEditor change this may cause finds nothing to
    // commit.
    if (m_grid)
        m_grid->SetEditorMode(false);
    m_area->viewport()->update();
}

// Runs on gcHint: updates the tool tip at the last mouse position at once, without a new hover,
// and only while the mouse is over the viewport.
void TStringGridView::ShowHintNow() {
    if (!m_grid || !m_mouseInside)
        return;
    if (!m_grid->ShowHint() || m_grid->Hint().empty()) {
        QToolTip::hideText();
        return;
    }
    const QPoint at = m_area->viewport()->mapToGlobal(QPoint(m_lastMouse.x, m_lastMouse.y));
    QToolTip::showText(at, ToolTipText(ShownPart(m_grid->Hint())), m_area->viewport());
}
