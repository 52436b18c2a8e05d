#pragma once
#include "TCanvas.h"

// One bevel ring of r (Right and Bottom exclusive) at the given inset, with
// the canvas's current pen width (callers use 1). The ring's top row and its
// left column down to but not including the bottom-left corner get `upper`;
// its bottom row and its right column up to but not including the top-right
// corner get `lower`. The pen is left in `lower`.
void DrawBevel(TCanvas& canvas, const TRect& r, int inset, TColor upper, TColor lower);
