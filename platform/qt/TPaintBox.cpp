#include "TPaintBox.h"

#include "Present.h"

void TPaintBox::DrawRect(const TBitmap& bitmap, const TRect& r) {
  const TRect written = PresentRect(bitmap, r, Surface(), 0, 0);
  if (written.Left < written.Right) ShowChanged(written);
}

void TPaintBox::Paint() {
  if (OnPaint) OnPaint();
}

void TPaintBox::MouseDown(TMouseButton button, TShiftState shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(button, shift, X, Y);
}

void TPaintBox::MouseMove(TShiftState shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(shift, X, Y);
}

void TPaintBox::MouseUp(TMouseButton button, TShiftState shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(button, shift, X, Y);
}

void TPaintBox::MouseLost() {
  if (OnMouseLost) OnMouseLost();
}
