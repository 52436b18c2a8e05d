/*
 * Draws into a borrowed QImage, partly by writing its 32-bit words and partly through a
 * short-lived QPainter. Fills, one-pixel lines and picture copies write words; wider lines,
 * ellipses and rounded rectangles use the painter. Each drawing method returns early when there is
 * no image, and calls Changed last, once the pixels are in place. FillRect and Draw report a
 * rectangle already cut to the image, while the others may report one that reaches past its edges.
 */
#include "TCanvas.h"

#include <algorithm>
#include <cstdlib>

#include <QPainter>

#include "Present.h"
#include "QtConvert.h"

namespace {

// The toolkit's shapes take the box of the outline's centre line, one pixel
// smaller than the covered rectangle.
QRect OutlineBox(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1); }

TRect Grown(const TRect& r, std::int32_t by) { return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by}; }

bool IsWhite(std::uint32_t rgb) { return (rgb & 0x00FFFFFFu) == 0x00FFFFFFu; }

}  // namespace

std::int32_t TCanvas::Width() const { return HasImage() ? image_->width() : 0; }
std::int32_t TCanvas::Height() const { return HasImage() ? image_->height() : 0; }

bool TCanvas::HasImage() const { return image_ && !image_->isNull(); }

bool TCanvas::Contains(std::int32_t x, std::int32_t y) const {
  return HasImage() && x >= 0 && y >= 0 && x < image_->width() && y < image_->height();
}

void TCanvas::Changed(const TRect& r) const {
  if (OnChanged) OnChanged(r);
}

TColor TCanvas::Pixel(std::int32_t x, std::int32_t y) const {
  // No pixel of the image can be mistaken for this value: RgbToColor leaves the top byte zero, so
  // a real colour is at most 0x00FFFFFF.
  if (!Contains(x, y)) return 0xFFFFFFFFu;
  const QImage& image = *image_;
  return RgbToColor(reinterpret_cast<const std::uint32_t*>(image.constScanLine(y))[x]);
}

void TCanvas::FillRect(const TRect& r) {
  if (!HasImage()) return;
  const std::int32_t left = std::max(r.Left, 0);
  const std::int32_t top = std::max(r.Top, 0);
  const std::int32_t right = std::min(r.Right, Width());
  const std::int32_t bottom = std::min(r.Bottom, Height());
  if (left >= right || top >= bottom) return;
  const std::uint32_t rgb = ColorToRgb(brushColor_);
  for (std::int32_t y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image_->scanLine(y));
    std::fill(row + left, row + right, rgb);
  }
  Changed({left, top, right, bottom});
}

// Integer Bresenham from `from` towards `to`, stopping before `to`.
void TCanvas::ThinLine(TPoint from, TPoint to) {
  const std::uint32_t rgb = ColorToRgb(penColor_);
  const std::int32_t dx = std::abs(to.X - from.X);
  const std::int32_t dy = -std::abs(to.Y - from.Y);
  const std::int32_t sx = from.X < to.X ? 1 : -1;
  const std::int32_t sy = from.Y < to.Y ? 1 : -1;
  // dy is kept negative, so one error term serves both axes. From (0, 0) to (3, 1), err starts at
  // 3 - 1 = 2 and the walk plots (0, 0), (1, 0) and (2, 1), then stops on reaching (3, 1).
  std::int32_t err = dx + dy;
  std::int32_t x = from.X;
  std::int32_t y = from.Y;
  TWords words(*image_);
  while (x != to.X || y != to.Y) {
    words.Plot(x, y, rgb);
    const std::int32_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
  const TPoint from = penPos_;
  const TPoint to{x, y};
  // The pen moves before the early return, so a path keeps its position even when there is no
  // image to draw on.
  penPos_ = to;
  if (!HasImage() || from == to) return;
  if (penWidth_ == 1) {
    ThinLine(from, to);
  } else {
    QPainter p(image_);
    p.setPen(QPen(ToQColor(penColor_), penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from.X, from.Y, to.X, to.Y);
  }
  const TRect box{std::min(from.X, to.X), std::min(from.Y, to.Y), std::max(from.X, to.X) + 1,
                  std::max(from.Y, to.Y) + 1};
  // The + 1 makes the far edges exclusive, and growing by the whole pen width leaves room for the
  // round caps. A line from (2, 5) to (8, 5) with width 3 gives the box 2, 5, 9, 6, reported as
  // -1, 2, 12, 9.
  Changed(Grown(box, penWidth_));
}

void TCanvas::Ellipse(const TRect& r) {
  if (!HasImage() || r.Right <= r.Left || r.Bottom <= r.Top) return;
  {
    // The inner block ends the painter before Changed runs, so OnChanged finds the drawing
    // finished and this painter gone from the image.
    QPainter p(image_);
    p.setPen(QPen(ToQColor(penColor_), penWidth_));
    p.setBrush(ToQColor(brushColor_));
    p.drawEllipse(OutlineBox(r));
  }
  Changed(Grown(r, penWidth_));
}

void TCanvas::RoundRect(const TRect& r, std::int32_t cornerWidth, std::int32_t cornerHeight) {
  if (!HasImage() || r.Right <= r.Left || r.Bottom <= r.Top) return;
  {
    QPainter p(image_);
    p.setPen(QPen(ToQColor(penColor_), penWidth_));
    p.setBrush(ToQColor(brushColor_));
    // The toolkit takes radii where the caller gives the full width and height of the corner
    // ellipse; dividing by 2.0 keeps the half, so 5 becomes 2.5.
    p.drawRoundedRect(OutlineBox(r), cornerWidth / 2.0, cornerHeight / 2.0, Qt::AbsoluteSize);
  }
  Changed(Grown(r, penWidth_));
}

void TCanvas::Draw(std::int32_t x, std::int32_t y, const TBitmap& bitmap) {
  if (!HasImage()) return;
  const TRect written = PresentRect(bitmap, {0, 0, bitmap.Width(), bitmap.Height()}, *image_, x, y);
  if (written.Left < written.Right) Changed(written);
}

// Pictures in other formats (two-colour ones are usually 1 bit deep) are read
// pixel by pixel rather than converted, so drawing them allocates nothing.
void TCanvas::DrawTransparent(std::int32_t x, std::int32_t y, const QImage& picture) {
  if (!HasImage() || picture.isNull()) return;
  const bool asWords = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
  TWords words(*image_);
  for (std::int32_t row = 0; row < picture.height(); ++row) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(row));
    for (std::int32_t col = 0; col < picture.width(); ++col) {
      // src is indexed only when the picture's rows really hold 32-bit words; for other formats
      // pixel() looks the colour up.
      const std::uint32_t rgb = asWords ? src[col] : picture.pixel(col, row);
      if (!IsWhite(rgb)) words.Plot(x + col, y + row, 0xFF000000u | rgb);
    }
  }
  Changed({x, y, x + picture.width(), y + picture.height()});
}
