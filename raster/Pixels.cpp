// Pixel model, clip and changed rectangles, colour and level setters, spans.
#include <algorithm>
#include <utility>

#include "Unit3.h"

namespace {
constexpr std::uint32_t ColourBits = 0xFFFFFC;

std::int32_t ClampToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

std::uint32_t ColorToPixel(TColor c) { return TBitmap::ColorWord(c); }

TRect IntersectRects(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

TRect UnionRects(const TRect& a, const TRect& b) {
  const auto empty = [](const TRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; };
  if (empty(a)) return empty(b) ? TRect{} : b;
  if (empty(b)) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

TXBitmap::TXBitmap() {
  SetWidth(10);
  SetHeight(10);
  PenWidth = 0;
  SetPenWidth(1);
  PenLevel = 0;
  FillLevel = 3;
  PenPixel = 0;
  FillPixel = 0xFFFFFF;
  FillShapes = true;
  FillPattern = 100;
  SetFillPattern(0);
  ChangedRect = {-1, -1, -1, -1};
}

void TXBitmap::SetWidth(std::int32_t width) {
  TBitmap::SetWidth(width);
  UpdatePixelAccess();
}

void TXBitmap::SetHeight(std::int32_t height) {
  TBitmap::SetHeight(height);
  UpdatePixelAccess();
}

void TXBitmap::UpdatePixelAccess() {
  SetPixelFormat32();
  // A bitmap with no pixels must leave nothing a writer could reach.
  if (Width() <= 0 || Height() <= 0) {
    RowZero = nullptr;
    RowStride = 0;
    ClipRect = {0, 0, 0, 0};
    return;
  }
  RowZero = reinterpret_cast<std::uint8_t*>(ScanLine(0));
  ClipRect = {0, 0, Width(), Height()};
  RowStride = Height() <= 1 ? 0
                            : static_cast<std::int32_t>(reinterpret_cast<std::uint8_t*>(ScanLine(0)) -
                                                        reinterpret_cast<std::uint8_t*>(ScanLine(1)));
}

void TXBitmap::SetClipRect(const TRect& r) {
  const std::int32_t w = Width(), h = Height();
  // A bitmap with no pixels keeps (0, 0, 0, 0); "the whole bitmap" would be a
  // strip such as (0, 0, 0, 10) with rows that a writer could try to walk.
  if (w <= 0 || h <= 0) {
    ClipRect = {0, 0, 0, 0};
    return;
  }
  TRect c = r;
  if (c.Left < 0 || c.Left > w) c.Left = 0;
  if (c.Right < 0 || c.Right > w) c.Right = w;
  if (c.Top < 0 || c.Top > h) c.Top = 0;
  if (c.Bottom < 0 || c.Bottom > h) c.Bottom = h;
  if (c.Bottom < c.Top) std::swap(c.Top, c.Bottom);
  if (c.Right < c.Left) std::swap(c.Left, c.Right);
  if (c.Left == c.Right || c.Top == c.Bottom) c = {0, 0, w, h};
  ClipRect = c;
}

void TXBitmap::SetChangedRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint8_t m) {
  // Widened in 64 bits so that no corner near the int32 limits wraps round.
  // Plain values: std::minmax would hand back references to converted temporaries.
  const std::int64_t left = std::min(x1, x2), right = std::max(x1, x2);
  const std::int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  const TRect box{ClampToInt32(left - m), ClampToInt32(top - m), ClampToInt32(right + m), ClampToInt32(bottom + m)};
  ChangedRect = IntersectRects(box, ClipRect);
}

void TXBitmap::SetPenColor(TColor c) { PenPixel = (ColorToPixel(c) & ColourBits) | PenLevel; }

void TXBitmap::SetPenLevel(std::uint8_t level) {
  PenLevel = level & 3;
  PenPixel = (PenPixel & ColourBits) | PenLevel;
}

void TXBitmap::SetFillColor(TColor c) { FillPixel = (ColorToPixel(c) & ColourBits) | FillLevel; }

void TXBitmap::SetFillLevel(std::uint8_t level) {
  FillLevel = level & 3;
  FillPixel = (FillPixel & ColourBits) | FillLevel;
}

void TXBitmap::DrawHSpan(std::int32_t x1, std::int32_t y, std::int32_t x2, std::uint32_t p) {
  if (y < ClipRect.Top || y >= ClipRect.Bottom) return;
  if (x1 > x2) std::swap(x1, x2);
  // Only the part inside ClipRect can change, so the walk starts and ends there:
  // the same pixels as skipping one by one, without a walk of up to 2^32 steps.
  const std::int32_t from = std::max(x1, ClipRect.Left);
  const std::int32_t to = std::min(x2, ClipRect.Right - 1);
  if (from > to) return;
  const std::uint32_t level = p & 3;
  std::uint32_t* pixel = PixelAt(from, y);
  for (std::int32_t x = from; x <= to; ++x, ++pixel)
    if ((*pixel & 3) >= level) *pixel = p;
}

void TXBitmap::DrawVSpan(std::int32_t x, std::int32_t y1, std::int32_t y2, std::uint32_t p) {
  if (x < ClipRect.Left || x >= ClipRect.Right) return;
  if (y2 < y1) std::swap(y1, y2);
  const std::int32_t from = std::max(y1, ClipRect.Top);
  const std::int32_t to = std::min(y2, ClipRect.Bottom - 1);
  if (from > to) return;
  const std::uint32_t level = p & 3;
  auto* row = reinterpret_cast<std::uint8_t*>(PixelAt(x, from));
  // Stops on the last row rather than stepping once more, which would point
  // below the bottom row of the storage.
  for (std::int32_t y = from;; ++y, row -= RowStride) {
    auto* pixel = reinterpret_cast<std::uint32_t*>(row);
    if ((*pixel & 3) >= level) *pixel = p;
    if (y == to) break;
  }
}
