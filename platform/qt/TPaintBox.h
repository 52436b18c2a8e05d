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
  // On a box that shows a bitmap (ShowBitmap), r (cut to the box) goes on
  // screen at the next event cycle, from the bitmap as it is then; another
  // bitmap is ignored.
  void DrawRect(const TBitmap& bitmap, const TRect& r);

  // From now on the box shows bitmap itself, kept by its owner, instead of
  // pixels of its own, so that no second copy of a large picture exists: it
  // keeps no surface, Canvas draws nowhere, and the owner says with DrawRect
  // what changed. Where the bitmap does not reach (all of the box for null),
  // the box shows its colour. The bitmap must stay valid until the box is
  // given another one or null; its size may change meanwhile. Best called
  // before the box is given its size, so that no surface is made at all.
  void ShowBitmap(const TBitmap* bitmap);

  std::function<void()> OnPaint;
  TBoxMouseEvent OnMouseDown;
  TBoxMouseMoveEvent OnMouseMove;
  TBoxMouseEvent OnMouseUp;
  // The release of a button pressed on the box may never come (see MouseLost).
  std::function<void()> OnMouseLost;

 protected:
  bool TakesButton(TMouseButton) const override { return true; }
  void Paint() override;
  void Present(QPainter& painter, const QRegion& region) override;
  void MouseDown(TMouseButton button, TShiftState shift, int X, int Y) override;
  void MouseMove(TShiftState shift, int X, int Y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int X, int Y) override;
  void MouseLost() override;

 private:
  void PresentRows(QPainter& painter, const QRect& r);

  bool showsBitmap_ = false;
  const TBitmap* shown_ = nullptr;
  // One row of the box, for painters that do not draw on a store of words
  // (a grab, a scaled screen); made the first time one asks.
  QImage row_;
};
