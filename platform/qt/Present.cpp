#include "Present.h"

#include <algorithm>

TRect PresentRect(const TBitmap& bitmap, const TRect& from, QImage& image, std::int32_t dx, std::int32_t dy) {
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
