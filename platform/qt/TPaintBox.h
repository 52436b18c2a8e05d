#pragma once
// A windowless drawing surface of a fixed size. What is drawn on Canvas stays
// there (a backing image in device pixels) and reaches the screen by rectangle
// at the next event cycle. OnPaint runs when the box must be painted whole:
// before it is first shown, after a size change and after Invalidate.
// Pointer events come in box coordinates, moves also with no button held.
// While a button is held the box keeps the pointer, so moves and the release
// arrive from outside it too, with their coordinates as they are.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "TCanvas.h"
#include "TGraphicControl.h"

using TBoxMouseEvent = std::function<void(TMouseButton button, TShiftState shift, int X, int Y)>;
using TBoxMouseMoveEvent = std::function<void(TShiftState shift, int X, int Y)>;

class TPaintBox : public QWidget {
 public:
  explicit TPaintBox(QWidget* parent);

  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  std::int32_t Left() const { return x(); }
  std::int32_t Top() const { return y(); }
  std::int32_t Width() const { return width(); }
  std::int32_t Height() const { return height(); }

  // Asks for OnPaint at the next event cycle.
  void Invalidate();
  // Plain copy of the pixels of bitmap inside r (cut to the bitmap and the box)
  // to the same place on the box, as Canvas.Draw(0, 0, bitmap) does for all.
  void DrawRect(const TBitmap& bitmap, const TRect& r);

  TCanvas Canvas;
  std::function<void()> OnPaint;
  TBoxMouseEvent OnMouseDown;
  TBoxMouseMoveEvent OnMouseMove;
  TBoxMouseEvent OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void FitSurface();
  void ShowChanged(const TRect& r);

  QImage surface_;
  bool needsPaint_ = true;
  bool painting_ = false;
};
