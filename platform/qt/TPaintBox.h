#pragma once
// A windowless drawing surface of a fixed size: a graphic control whose paint
// and pointer events go to its owner's handlers, which take no sender. OnPaint
// runs when the box must be painted whole; what is drawn on Canvas stays there.
// Unlike the other controls it takes every mouse button, side buttons included
// (as mbExtra).
#include <functional>

#include "TBitmap.h"
#include "TGraphicControl.h"

using TBoxMouseEvent = std::function<void(TMouseButton button, TShiftState shift, int X, int Y)>;
using TBoxMouseMoveEvent = std::function<void(TShiftState shift, int X, int Y)>;

class TPaintBox : public TGraphicControl {
 public:
  explicit TPaintBox(QWidget* parent) : TGraphicControl(parent) {}

  // Plain copy of the pixels of bitmap inside r (cut to the bitmap and the box)
  // to the same place on the box, as Canvas.Draw(0, 0, bitmap) does for all.
  void DrawRect(const TBitmap& bitmap, const TRect& r);

  std::function<void()> OnPaint;
  TBoxMouseEvent OnMouseDown;
  TBoxMouseMoveEvent OnMouseMove;
  TBoxMouseEvent OnMouseUp;
  // The release of a button pressed on the box may never come (see MouseLost).
  std::function<void()> OnMouseLost;

 protected:
  bool TakesButton(TMouseButton) const override { return true; }
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int X, int Y) override;
  void MouseMove(TShiftState shift, int X, int Y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int X, int Y) override;
  void MouseLost() override;
};
