#include "grid/VECTOR.h"

#include "foundation/MyFile.h"
#include "platform/core/NumberText.h"
#include "platform/graphics/TImage.h"

VECTOR::VECTOR(const VECTOR& line) : VEC() {
    X[0] = line.X[0];
    Y[0] = line.Y[0];
    X[1] = line.X[1];
    Y[1] = line.Y[1];
    step = line.step;
    Compute();
}

void VECTOR::AddPoint(double east, double north, double dist, float value) {
    samples.emplace_back(east, north, dist, value);
}

bool VECTOR::SaveProfile(const std::string& fileName) const {
    MyFile file(fileName);
    if (!file.OpenWrite(false))
        return false;
    bool ok = file.WriteLine("East,North,Dist," + name);
    for (const ProfilePoint& p : samples) {
        if (!ok)
            break;
        ok = file.WriteLine(ShortestNumberText(p.East) + "," + ShortestNumberText(p.North) + "," +
                            ShortestNumberText(p.Dist) + "," + ShortestNumberText(p.Value));
    }
    return file.Close() && ok;
}

void VECTOR::Draw(TImage* image) {
    if (!image)
        return;
    TCanvas* canvas = image->Canvas();
    const TRect clip = canvas->ClipRect();
    MinMax& width = plan.Pixel[MAPPLAN::PixelWidth];
    width.Reset();
    width.Add(0);
    width.Add(static_cast<float>(clip.Right - clip.Left));
    MinMax& height = plan.Pixel[MAPPLAN::PixelHeight];
    height.Reset();
    height.Add(0);
    height.Add(static_cast<float>(clip.Bottom - clip.Top));
    plan.FitScales();
    canvas->Pen.Style = psSolid;
    canvas->Pen.Color = clBlack;
    canvas->Pen.Width = 1;
    canvas->Brush.Style = bsSolid;
    canvas->Brush.Color = clBlack;
    canvas->MoveTo(plan.XToPixel(static_cast<float>(X[0])),
                   plan.YToPixel(static_cast<float>(Y[0])));
    canvas->LineTo(plan.XToPixel(static_cast<float>(X[1])),
                   plan.YToPixel(static_cast<float>(Y[1])));
}
