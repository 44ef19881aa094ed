#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/TRect.h"
#include "platform/forms/TPanel.h"

class GridDataDB;
class TImage;
class TImageView;

// The panel of one displayed file: it owns the file's grid and shows the grid's picture
// and cursor marker. The views are deleted before the grid, so no view outlives the model
// it shows. A panel may instead hold a picture of its own that no grid stands behind (a
// ternary picture); the display places such a panel but never reads a grid into it.
class GridPanel : public TPanel {
  public:
    explicit GridPanel(TComponent* owner);
    ~GridPanel() override;

    GridDataDB* Grid() const { return m_grid.get(); }
    // Takes `grid` and shows its picture and marker (replacing a grid held before).
    void SetGrid(std::unique_ptr<GridDataDB> grid);
    // Deletes the grid (its views first).
    void FreeGrid();

    // The views of the grid's picture and marker, or of the panel's own picture and an empty
    // second picture; null without either.
    TImageView* ImageView() const { return m_imageView; }
    TImageView* MarkerView() const { return m_markerView; }
    // The grid's picture model, else the panel's own picture; null without either.
    TImage* Image() const;
    // Takes `picture` as the panel's own picture (replacing a grid held before).
    void SetPicture(std::unique_ptr<TImage> picture);
    TImage* Picture() const { return m_picture.get(); }

    // Shows the grid's current picture and marker (the grid replaces its pictures when it
    // draws).
    void ShowGridImages();

    // Places the grid's picture at `bounds` (in the panel), or fitted into the panel from its
    // top-left corner when none are given, draws what the panel then shows of it and paints
    // it: the one way the display, a zoom and a pan change what the panel shows, so that no
    // caller draws without painting.
    void ShowGrid(const std::optional<TRect>& bounds = std::nullopt);
    // Where the picture goes when the panel takes `width` x `height`: a picture a zoom or a
    // pan placed keeps its scale, and the point at the panel's centre stays at the centre
    // (only how much is shown changes); none for a fitted picture, which is fitted again.
    std::optional<TRect> KeptPlace(int width, int height) const;

    // The stamp (EntryStamp) of the file whose read failed last, "" when none did: the
    // failure was reported, and the same file is not read again while it stays as it was.
    const std::string& FailedRead() const { return m_failedRead; }
    void SetFailedRead(std::string stamp) { m_failedRead = std::move(stamp); }

    // What the display last drew over the grid's clean picture (the form's own description
    // of it), so that a display which changes none of it draws nothing again; "" for a
    // picture nothing was drawn over.
    const std::string& Dressing() const { return m_dressing; }
    void SetDressing(std::string dressing) { m_dressing = std::move(dressing); }

  private:
    void FreeViews();

    std::unique_ptr<GridDataDB> m_grid;
    std::unique_ptr<TImage> m_picture;
    std::unique_ptr<TImage> m_secondPicture;
    TImageView* m_imageView = nullptr;
    TImageView* m_markerView = nullptr;
    std::string m_failedRead;
    std::string m_dressing;
    // The picture stands where a zoom or a pan placed it, not fitted into the panel.
    bool m_placed = false;
};
