// Flood fill: preparation pass, seed and walk (FloodFillWalk.h), pattern pass.
#include "FloodFillWalk.h"

namespace floodfill {
namespace {
void AddBlocked(std::uint32_t* row, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) row[i] |= MarkBlocked;
}

// Bit 1 of the level moved to bit 28 and inverted: levels 0 and 1 block.
void ClearAndMarkLevels(std::uint32_t* row, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint32_t w = row[i];
    row[i] = (w & ColourAndLevel) | ((~w & 2u) << 27);
  }
}

// paint is all ones in the lanes whose pattern bit is set. Written without a
// branch so that the row loop becomes vector code.
std::uint32_t PaintPixel(std::uint32_t w, std::uint32_t paint, std::uint32_t fill) {
  const std::uint32_t take = paint & (0u - ((w >> 29) & 1u));
  return (w & ColourAndLevel & ~take) | (fill & take);
}

// One row of the pattern pass; lane k of paint belongs to the columns i with
// i & 7 == k, counted from the row's first pixel.
void PaintRow(std::uint32_t* row, std::int32_t n, const std::uint32_t (&paint)[8], std::uint32_t fill) {
  std::int32_t i = 0;
  for (; i + 8 <= n; i += 8)
    for (int k = 0; k < 8; ++k) row[i + k] = PaintPixel(row[i + k], paint[k], fill);
  for (; i < n; ++i) row[i] = PaintPixel(row[i], paint[i & 7], fill);
}
}  // namespace

void MarkBlockedPixels(TXBitmap& bitmap) {
  const TRect c = bitmap.ClipRect;
  const std::int32_t n = c.Right - c.Left;
  for (std::int32_t y = c.Top; y < c.Bottom; ++y) {
    std::uint32_t* row = PixelAddress(bitmap, c.Left, y);
    if (y == c.Top || y == c.Bottom - 1) {
      AddBlocked(row, n);
      continue;
    }
    row[0] |= MarkBlocked;
    row[n - 1] |= MarkBlocked;
    ClearAndMarkLevels(row + 1, n - 2);
  }
}

void PaintReachedPixels(TXBitmap& bitmap) {
  const TRect c = bitmap.ClipRect;
  const std::int32_t n = c.Right - c.Left;
  for (std::int32_t y = c.Top; y < c.Bottom; ++y) {
    // Anchored at the bitmap's origin, so fills made one after another line up.
    const std::uint32_t bits = bitmap.PatternBits[y & 7];
    std::uint32_t paint[8];
    for (int k = 0; k < 8; ++k) paint[k] = 0u - ((bits >> ((c.Left + k) & 7)) & 1u);
    PaintRow(PixelAddress(bitmap, c.Left, y), n, paint, bitmap.FillPixel);
  }
}

}  // namespace floodfill

void TXBitmap::FloodFill(std::int32_t x, std::int32_t y) {
  floodfill::TNoObserver none;
  if (floodfill::MarkAndWalk(*this, x, y, none)) floodfill::PaintReachedPixels(*this);
}
