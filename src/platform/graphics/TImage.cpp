/*
 * Gives the image a canvas, first making an empty picture at least 1 by 1, and sends every change
 * through Changed, which applies AutoSize before calling OnChange.
 */
#include "platform/graphics/TImage.h"

#include <algorithm>

TCanvas* TImage::Canvas() {
    if (Picture.Empty())
        Picture.Bitmap.SetSize(std::max(Width, 1), std::max(Height, 1));
    return Picture.Bitmap.Canvas();
}

void TImage::SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
    Changed(false);
}

void TImage::Changed(bool bringToFront) {
    if (AutoSize && !Picture.Empty()) {
        Width = Picture.Width();
        Height = Picture.Height();
    }
    if (OnChange)
        OnChange(*this, bringToFront);
}
