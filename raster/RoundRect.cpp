// Rounded rectangles: straight edges as pen-wide bands of spans, only the corner
// arcs as pen stamps.
#include <algorithm>
#include <cmath>
#include <utility>

#include "Unit3.h"

namespace {
// A band row or column at an offset from one of the rectangle's lines. Beyond the
// int32 range it lies outside every ClipRect, so saturating keeps it outside.
std::int32_t BandLine(std::int32_t line, std::int32_t offset) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{line} + offset, INT32_MIN, INT32_MAX));
}

// trunc(sqrt(v) + 0.5) of a non-negative integer: a circle coordinate rounded half up.
std::int32_t RoundedRoot(std::int64_t v) {
  return static_cast<std::int32_t>(std::sqrt(static_cast<double>(v)) + 0.5);
}
}  // namespace

void TXBitmap::PenRoundRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint8_t radius) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  SetChangedRect(x1, y1, x2, y2, ChangedMargin());

  // The sides are measured in 64 bits: corners near both int32 limits are legal.
  std::int32_t r = radius;
  const std::int64_t width = std::int64_t{x2} - x1, height = std::int64_t{y2} - y1;
  if (width <= 2 * r) r = static_cast<std::int32_t>(width / 2);
  if (height <= 2 * r) r = static_cast<std::int32_t>(height / 2);
  const std::int32_t r2 = r * r;
  const std::int32_t w = PenWidth, k = PenRadius;

  if (FillShapes) {
    // Rows outside ClipRect would change nothing, so only those inside are walked.
    const std::int32_t top = std::max(y1, ClipRect.Top), bottom = std::min(y2, ClipRect.Bottom - 1);
    for (std::int32_t y = top; y <= bottom; ++y) DrawHSpan(x1 + r, y, x2 - r, FillPixel);
    for (std::int32_t i = 0; i < r; ++i) {
      const std::int32_t h = r - RoundedRoot(r2 - (r - i) * (r - i));
      DrawVSpan(x1 + i, y1 + h, y2 - h, FillPixel);
      DrawVSpan(x2 - i, y1 + h, y2 - h, FillPixel);
    }
  }

  for (std::int32_t i = 0; i < w; ++i) {
    DrawHSpan(x1 + r, BandLine(y1, i - k), x2 - r, PenPixel);
    DrawHSpan(x1 + r, BandLine(y2, i - k), x2 - r, PenPixel);
    DrawVSpan(BandLine(x1, i - k), y1 + r, y2 - r, PenPixel);
    DrawVSpan(BandLine(x2, i - k), y1 + r, y2 - r, PenPixel);
  }

  // Each i stamps one point of each of the eight octants, from the straight edge
  // up to the 45-degree point (0.707 stands for 1/sqrt 2).
  const std::int32_t cx1 = x1 + r, cy1 = y1 + r, cx2 = x2 - r, cy2 = y2 - r;
  const auto n = static_cast<std::int32_t>(r * 0.707 + 0.5);
  for (std::int32_t i = 0; i <= n; ++i) {
    const std::int32_t s = RoundedRoot(r2 - i * i);
    StampPen(cx1 - i, cy1 - s);
    StampPen(cx1 - s, cy1 - i);
    StampPen(cx1 - i, cy2 + s);
    StampPen(cx1 - s, cy2 + i);
    StampPen(cx2 + i, cy2 + s);
    StampPen(cx2 + s, cy2 + i);
    StampPen(cx2 + i, cy1 - s);
    StampPen(cx2 + s, cy1 - i);
  }
}
