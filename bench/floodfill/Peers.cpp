/*
 * Runs the two library fills and the two-pass floor on a case's picture. The OpenCV fill writes
 * straight into the bitmap's storage, so its result is read and undone through the bitmap, while
 * gd paints its own image and needs Restore and Words for that. Each Fill changes the picture,
 * which must be restored before the next one.
 */
#include "Peers.h"

#include <cstring>

#include <opencv2/imgproc.hpp>

namespace fillbench {

// The header is a view, not a copy, so the bitmap must outlive this object and keep its storage in
// place.
TOpenCvFill::TOpenCvFill(TXBitmap& bitmap, const TFillCase& c) {
  const std::int32_t h = bitmap.Height();
  // ScanLine(h - 1) is the lowest address: header row i is picture row h - 1 - i.
  cv::Mat all(h, bitmap.Width(), CV_32SC1, bitmap.ScanLine(h - 1), std::size_t(bitmap.Width()) * 4);
  const TRect& r = c.clip;
  region_ = all(cv::Rect(r.Left, h - r.Bottom, r.Right - r.Left, r.Bottom - r.Top));
  // Relative to the region: for clip-64 the region starts at header row 601 - 332 = 269 and the
  // seed is its row 31, header row 300 in all.
  seed_ = cv::Point(c.x - r.Left, r.Bottom - 1 - c.y);
}

void TOpenCvFill::Fill() {
  cv::floodFill(region_, seed_, cv::Scalar(static_cast<double>(FillWord)), nullptr, cv::Scalar(0), cv::Scalar(0),
                4 | cv::FLOODFILL_FIXED_RANGE);
}

TGdFill::TGdFill(const TFillCase& c, const std::uint8_t (&pattern)[8]) : saved_(c.words), x_(c.x), y_(c.y) {
  image_ = gdImageCreateTrueColor(c.width, c.height);
  // With blending off, gd stores the words as they are.
  gdImageAlphaBlending(image_, 0);
  if (c.pattern != 15) {
    tile_ = gdImageCreateTrueColor(8, 8);
    gdImageAlphaBlending(tile_, 0);
    // Bit 0 of a pattern byte is the leftmost pixel.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) gdImageSetPixel(tile_, x, y, ((pattern[y] >> x) & 1) ? FillWord : OpenWord);
    gdImageSetTile(image_, tile_);
  }
  Restore(0, c.height - 1);
}

TGdFill::~TGdFill() {
  gdImageDestroy(image_);
  if (tile_) gdImageDestroy(tile_);
}

// Both rows are inclusive; a lastRow below firstRow copies nothing.
void TGdFill::Restore(std::int32_t firstRow, std::int32_t lastRow) {
  const std::int32_t w = gdImageSX(image_);
  for (std::int32_t y = firstRow; y <= lastRow; ++y)
    std::memcpy(image_->tpixels[y], saved_.data() + std::size_t(y) * w, std::size_t(w) * 4);
}

void TGdFill::Fill() { gdImageFill(image_, x_, y_, tile_ ? gdTiled : static_cast<int>(FillWord)); }

std::vector<std::uint32_t> TGdFill::Words() const {
  const std::int32_t w = gdImageSX(image_);
  std::vector<std::uint32_t> out(saved_.size());
  for (std::int32_t y = 0; y < gdImageSY(image_); ++y)
    std::memcpy(out.data() + std::size_t(y) * w, image_->tpixels[y], std::size_t(w) * 4);
  return out;
}

void FloorPasses(TXBitmap& bitmap) {
  const TRect c = bitmap.ClipRect;
  const std::int32_t n = c.Right - c.Left;
  auto row = [&](std::int32_t y) {
    return reinterpret_cast<std::uint32_t*>(bitmap.RowZero + 4 * std::ptrdiff_t(c.Left) - std::ptrdiff_t(y) * bitmap.RowStride);
  };
  for (std::int32_t y = c.Top; y < c.Bottom; ++y) {
    std::uint32_t* p = row(y);
    // Copies the inverse of bit 1 to bit 28: a wall word 0x000000 becomes 0x10000000, while
    // 0xFFFFE3 stays. The second pass clears the top byte again.
    for (std::int32_t i = 0; i < n; ++i) p[i] = (p[i] & 0xFFFFFF) | ((~p[i] & 2u) << 27);
  }
  for (std::int32_t y = c.Top; y < c.Bottom; ++y) {
    std::uint32_t* p = row(y);
    for (std::int32_t i = 0; i < n; ++i) p[i] &= 0xFFFFFF;
  }
}

}  // namespace fillbench
