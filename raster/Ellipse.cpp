// Ellipses: an optional interior of spans, then an outline of pen stamps walked
// along four sides that meet where the slope is +-1.
#include <cmath>

#include "ArcWalk.h"
#include "Float32.h"
#include "Unit3.h"

void TXBitmap::PenEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (FillShapes) {
    const TEllipseBox box = TEllipseBox::FromCorners(x1, y1, x2, y2);
    if (!box.Drawable()) return;
    // No rounding term here, unlike the outline: rf is just below 5/3 for a 10 x 6
    // box, and its middle row reaches 4 pixels, not 5.
    const auto b = static_cast<std::int32_t>(box.b);
    const auto bf = Float32(static_cast<float>(b * b));
    const auto rf = Float32(static_cast<float>(double(box.a) / b));
    for (std::int32_t j = -b; j <= b; ++j) {
      const auto w = static_cast<std::int32_t>(std::sqrt(double(bf) - double(j) * j) * rf);
      DrawHSpan(box.cx - w, box.cy + j, box.cx + w, FillPixel);
    }
  }
  PenArc(x1, y1, x2, y2, x1, y1, x1, y1);
}

void TXBitmap::PenArc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t sx,
                      std::int32_t sy, std::int32_t ex, std::int32_t ey) {
  // Set before any test: a refused box still reports its area.
  SetChangedRect(x1, y1, x2, y2, ChangedMargin());
  WalkArc(x1, y1, x2, y2, sx, sy, ex, ey, [this](std::int32_t x, std::int32_t y) { StampPen(x, y); });
}
