#pragma once
// What the tools should leave in a picture, drawn with the raster engine from
// the tests' own account of each tool, for tests on the tools and on the window.
#include "PixelWords.h"
#include "Unit2.h"

// A pen colour whose pixel word is easy to recognise: red 0x20, green 0x40, blue 0x80.
inline constexpr TColor Ink = 0x804020;

// The rounded-rectangle tool's corner radius.
inline constexpr int ShapeCornerRadius = 10;

// The outline of shape tool `tool` (0 line, 1 ellipse, 2 rounded rectangle) for
// a drag from `from` to `to`, drawn with map's pen.
inline void DrawToolShape(TXBitmap& map, int tool, TPos from, TPos to) {
  switch (tool) {
    case 0: map.PenLine(from.x, from.y, to.x, to.y); return;
    case 1: map.PenEllipse(from.x, from.y, to.x, to.y); return;
    case 2: map.PenRoundRect(from.x, from.y, to.x, to.y, ShapeCornerRadius); return;
    default: ADD_FAILURE() << "tool " << tool << " draws no shape"; return;
  }
}

// A fixture's expected picture: its start picture (which the fixture sets)
// with the tools' outline pen, the current drawColor and penSize at level 0,
// shapes as outlines.
class TExpectedPictures {
 protected:
  TXBitmap& Expected() {
    expected.SetWidth(startPicture.Width());
    expected.SetHeight(startPicture.Height());
    expected.CopyPixels(startPicture);
    expected.SetPenColor(drawColor);
    expected.SetPenLevel(0);
    expected.SetPenWidth(penSize);
    expected.FillShapes = false;
    return expected;
  }
  // The start picture with what shape tool `tool` commits for a drag from `from` to `to`.
  TXBitmap& ExpectedShape(int tool, TPos from, TPos to) {
    DrawToolShape(Expected(), tool, from, to);
    return expected;
  }
  void KeepStartPicture(const TBitmap& picture) { CopyPicture(startPicture, picture); }

  TBitmap startPicture;
  TXBitmap expected;
};
