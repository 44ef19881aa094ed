#pragma once

#include "platform/graphics/TStringGrid.h"

// One grid cell drawn by a handler of the viewer: the grid's canvas starts in the grid's
// font in black, and gets its brush and font colour back when the drawing ends, as the
// grid's other cells expect.
class CellDrawing {
  public:
    explicit CellDrawing(TObject* sender) : grid(dynamic_cast<TStringGrid*>(sender)) {
        if (!grid)
            return;
        canvas = grid->Canvas();
        m_saved = canvas->Brush;
        canvas->Font = grid->Font();
        canvas->Font.Color = clBlack;
    }
    ~CellDrawing() {
        if (!canvas)
            return;
        canvas->Font.Color = clBlack;
        canvas->Font.Bold = false;
        canvas->Font.Underline = false;
        canvas->Brush = m_saved;
    }
    CellDrawing(const CellDrawing&) = delete;
    CellDrawing& operator=(const CellDrawing&) = delete;

    TStringGrid* grid = nullptr;
    TCanvas* canvas = nullptr;

  private:
    TBrush m_saved;
};
