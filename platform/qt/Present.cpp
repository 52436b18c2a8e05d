/*
 * Copies a bitmap's pixel words straight into a QImage, and tells whether a painter's target can
 * take such a copy. BackingImage yields the image and the offset that fit PresentRect's dx and dy;
 * ToImage runs the same copy over a fresh image of the bitmap's size.
 */
#include "Present.h"

#include <algorithm>
#include <cmath>

#include <QPaintEngine>
#include <QTransform>

TRect PresentRect(const TBitmap& bitmap, const TRect& from, QImage& image, std::int32_t dx, std::int32_t dy) {
  // The bounds stay in bitmap coordinates, so the image's edges are moved back by dx and dy. With
  // dx = -5 the first column is at least 5, landing on image column 0; with dx = 90 and an image
  // 100 wide, right is at most 10.
  const std::int32_t left = std::max({from.Left, 0, -dx});
  const std::int32_t top = std::max({from.Top, 0, -dy});
  const std::int32_t right = std::min({from.Right, bitmap.Width(), image.width() - dx});
  const std::int32_t bottom = std::min({from.Bottom, bitmap.Height(), image.height() - dy});
  if (left >= right || top >= bottom) return {};
  for (std::int32_t y = top; y < bottom; ++y) {
    const std::uint32_t* src = bitmap.ScanLine(y);
    auto* dst = reinterpret_cast<std::uint32_t*>(image.scanLine(y + dy)) + dx;
    for (std::int32_t x = left; x < right; ++x) dst[x] = 0xFF000000u | (src[x] & 0x00FFFFFFu);
  }
  return {left + dx, top + dy, right + dx, bottom + dy};
}

QImage ToImage(const TBitmap& bitmap) {
  QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
  PresentRect(bitmap, {0, 0, bitmap.Width(), bitmap.Height()}, image, 0, 0);
  return image;
}

QImage* BackingImage(QPainter& painter, QPoint& offset) {
  QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const bool words = image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied;
  const QTransform& t = painter.deviceTransform();
  // A scale, a rotation or a half-pixel move would need resampling, which a copy of words cannot
  // do.
  const bool moveOnly = t.type() <= QTransform::TxTranslate && t.dx() == std::trunc(t.dx()) && t.dy() == std::trunc(t.dy());
  if (!words || !moveOnly || image->devicePixelRatio() != 1.0) return nullptr;
  offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
  return image;
}
