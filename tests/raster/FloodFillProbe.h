#pragma once
// The flood fill stopped between its walk and its pattern pass, so that a
// test can read the marks the walk left, and the pattern pass on its own.
#include <cstdint>

#include "FloodFillWalk.h"

namespace flood_fill_probe {

// Seed test, preparation, seed and walk, leaving the marks of every pixel of
// ClipRect as a preparation pass over the whole of it and the walk leave them.
// Returns false, having touched nothing, when (x, y) lies outside ClipRect;
// then there is no pattern pass either.
// TMasks is how runs along a row find their blocked pixels (FloodFillLanes.h).
template <class TObserver, class TMasks = flood_fill::lanes::TFillMasks>
bool MarkAndWalk(TXBitmap& bitmap, std::int32_t x, std::int32_t y, TObserver& observer) {
  const TRect& c = bitmap.ClipRect;
  if (x < c.Left || x >= c.Right || y < c.Top || y >= c.Bottom) return false;
  const flood_fill::TClipRows clip(bitmap);
  flood_fill::TPreparedRows rows(clip, y);
  flood_fill::WalkFromSeed<TMasks>(clip, rows, x, y, observer);
  rows.PrepareRest();
  return true;
}

// The pattern pass over the whole of ClipRect, for reading the marks after
// MarkAndWalk: reached pixels whose pattern bit is set become FillPixel, every
// other pixel keeps bits 0-23; all high bytes end up 0.
inline void PaintReachedPixels(TXBitmap& bitmap) {
  const flood_fill::TClipRows clip(bitmap);
  flood_fill::PaintRows(clip, clip.top, clip.bottom - 1);
}

}  // namespace flood_fill_probe
