/*
 * Draws the ring as one path of four LineTo calls from the top-right corner, changing pen colour
 * halfway, at the bottom-left.
 */
#include "Bevel.h"

void DrawBevel(TCanvas& canvas, const TRect& r, int inset, TColor upper, TColor lower) {
  const int left = r.Left + inset;
  const int top = r.Top + inset;
  const int right = r.Right - 1 - inset;
  const int bottom = r.Bottom - 1 - inset;
  canvas.MoveTo(right, top);
  canvas.SetPenColor(upper);
  canvas.LineTo(left, top);
  canvas.LineTo(left, bottom);
  canvas.SetPenColor(lower);
  canvas.LineTo(right, bottom);
  canvas.LineTo(right, top);
}
