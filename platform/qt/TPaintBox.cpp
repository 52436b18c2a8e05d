#include "TPaintBox.h"

#include "MouseInput.h"
#include "Present.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  Canvas.SetImage(&surface_);
  Canvas.OnChanged = [this](const TRect& r) { ShowChanged(r); };
  resize(0, 0);
  show();
}

void TPaintBox::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  setGeometry(left, top, width, height);
  FitSurface();
}

void TPaintBox::Invalidate() {
  needsPaint_ = true;
  update();
}

void TPaintBox::DrawRect(const TBitmap& bitmap, const TRect& r) {
  const TRect written = PresentRect(bitmap, r, surface_, 0, 0);
  if (written.Left < written.Right) ShowChanged(written);
}

void TPaintBox::ShowChanged(const TRect& r) {
  // While OnPaint runs the whole box goes on screen anyway.
  if (painting_) return;
  update(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
}

// The surface is reallocated only when the size changes, never while drawing.
void TPaintBox::FitSurface() {
  if (surface_.size() == size()) return;
  surface_ = QImage(size(), QImage::Format_RGB32);
  if (!surface_.isNull()) surface_.fill(palette().color(QPalette::Window));
  Invalidate();
}

void TPaintBox::paintEvent(QPaintEvent* event) {
  if (needsPaint_) {
    needsPaint_ = false;
    painting_ = true;
    if (OnPaint) OnPaint();
    painting_ = false;
    if (event->rect() != rect()) update();
  }
  QPainter painter(this);
  painter.drawImage(event->rect(), surface_, event->rect());
}

void TPaintBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitSurface();
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  const std::optional<TMouseButton> button = ButtonOf(event->button());
  if (!button || !OnMouseDown) return;
  const QPoint at = PixelOf(*event);
  OnMouseDown(*button, ShiftOf(*event), at.x(), at.y());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (!OnMouseMove) return;
  const QPoint at = PixelOf(*event);
  OnMouseMove(ShiftOf(*event), at.x(), at.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  const std::optional<TMouseButton> button = ButtonOf(event->button());
  if (!button || !OnMouseUp) return;
  const QPoint at = PixelOf(*event);
  OnMouseUp(*button, ShiftOf(*event), at.x(), at.y());
}
