/*
 * Puts pixels on screen in one of two ways, chosen by showsBitmap_. At first DrawRect copies
 * pixels into the box's own surface, and the base class presents it. After ShowBitmap, which
 * nothing here reverses, DrawRect only marks an area as changed and Present reads the bitmap
 * itself. Paint and pointer events go to whichever handlers are set.
 */
#include "TPaintBox.h"

#include <algorithm>

#include "Present.h"
#include "QtConvert.h"

void TPaintBox::DrawRect(const TBitmap& bitmap, const TRect& r) {
  if (showsBitmap_) {
    if (&bitmap != shown_) return;
    // Cut to the box only: where the bitmap no longer reaches, its colour shows.
    const TRect cut{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, Width()), std::min(r.Bottom, Height())};
    if (cut.Left < cut.Right && cut.Top < cut.Bottom) ShowChanged(cut);
    return;
  }
  const TRect written = PresentRect(bitmap, r, Surface(), 0, 0);
  if (written.Left < written.Right) ShowChanged(written);
}

void TPaintBox::ShowBitmap(const TBitmap* bitmap) {
  // Only the first call has a surface to drop; later ones just swap the pointer.
  if (!showsBitmap_) DropSurface();
  showsBitmap_ = true;
  shown_ = bitmap;
  Invalidate();
}

// The store's words are written from the bitmap directly: one conversion, the
// same one PresentRect makes for a surface, and nothing in between.
void TPaintBox::Present(QPainter& painter, const QRegion& region) {
  if (!showsBitmap_) return TGraphicControl::Present(painter, region);
  const QRect reach = shown_ ? QRect(0, 0, shown_->Width(), shown_->Height()) : QRect();
  QPoint offset;
  QImage* store = BackingImage(painter, offset);
  for (const QRect& r : region) {
    // Filled whole before the pixels go over it: with a bitmap 50 wide, columns 40 to 59 get the
    // colour, then 40 to 49 are overwritten.
    if (!reach.contains(r)) painter.fillRect(r, QColor::fromRgb(ColorToRgb(Color())));
    if (!shown_) continue;
    if (store)
      PresentRect(*shown_, {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, *store, offset.x(), offset.y());
    else
      PresentRows(painter, r & reach);
  }
}

void TPaintBox::PresentRows(QPainter& painter, const QRect& r) {
  if (r.isEmpty()) return;
  // Remade only when too short, so a longer row is kept.
  if (row_.width() < r.right() + 1) row_ = QImage(Width(), 1, QImage::Format_RGB32);
  for (int y = r.top(); y <= r.bottom(); ++y) {
    // The offset -y brings row y to row 0, the only one row_ has.
    PresentRect(*shown_, {r.left(), y, r.right() + 1, y + 1}, row_, 0, -y);
    painter.drawImage(QRect(r.left(), y, r.width(), 1), row_, QRect(r.left(), 0, r.width(), 1));
  }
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
