#include "grid/VECTOR.h"

#include "platform/core/NumberText.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextLines.h"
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

bool VECTOR::GapBefore(std::size_t k) const {
    if (k == 0 || k >= samples.size())
        return false;
    // Samples stand a whole number of steps apart, so any skipped point leaves two steps or
    // more between neighbours; half a step of slack absorbs the rounding of the distances.
    constexpr double kSkippedSteps = 1.5;
    return samples[k].Dist - samples[k - 1].Dist > kSkippedSteps * step;
}

bool VECTOR::SaveProfile(const std::string& fileName, NameOrigin origin) const {
    // The name is one cell of the header, quoted when it holds a delimiter, a quote or a
    // line break, so the header keeps its four columns on one line.
    std::string text = JoinDelimited({"East", "North", "Dist", name}, ',', '"', false);
    text += kCrLf;
    for (const ProfilePoint& p : samples) {
        text += ShortestNumberText(p.East) + "," + ShortestNumberText(p.North) + "," +
                ShortestNumberText(p.Dist) + "," + ShortestNumberText(p.Value);
        text += kCrLf;
    }
    std::string error;
    return WriteWholeFileAtomic(fileName, text, error, origin);
}

void VECTOR::Draw(TImage* image) {
    if (image)
        Draw(*image->Canvas());
}

void VECTOR::Draw(TCanvas& target) {
    TCanvas* canvas = &target;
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
