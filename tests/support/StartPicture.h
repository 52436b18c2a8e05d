#pragma once
// The window's start picture on a bitmap of any size, for tests that need it
// without a window: the background under level-3 grid lines, thin ones every
// 40 pixels from 20 and strong ones every 40 from 0, the vertical ones first,
// so that crossings take the horizontal line's colour. A window test checks
// it against the window's own.
#include "PixelWords.h"
#include "Unit3.h"

inline void PaintStartPicture(TXBitmap& map) {
  constexpr TColor ThinLine = 0xFFE0E0, StrongLine = 0xFFC0C0;
  const int w = map.Width(), h = map.Height();
  map.FillRect({0, 0, w, h}, BackgroundColour);
  map.SetPenLevel(3);
  map.SetPenWidth(1);
  map.SetPenColor(ThinLine);
  for (int x = 20; x < w; x += 40) map.PenLine(x, 0, x, h - 1);
  map.SetPenColor(StrongLine);
  for (int x = 0; x < w; x += 40) map.PenLine(x, 0, x, h - 1);
  map.SetPenColor(ThinLine);
  for (int y = 20; y < h; y += 40) map.PenLine(0, y, w - 1, y);
  map.SetPenColor(StrongLine);
  for (int y = 0; y < h; y += 40) map.PenLine(0, y, w - 1, y);
}
