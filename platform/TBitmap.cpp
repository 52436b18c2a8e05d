#include "TBitmap.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

void TBitmap::SetWidth(std::int32_t width) { Resize(width, height_); }

void TBitmap::SetHeight(std::int32_t height) { Resize(width_, height); }

void TBitmap::Resize(std::int32_t width, std::int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  const std::size_t words = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  pixels_ = words ? std::make_unique<std::uint32_t[]>(words) : nullptr;
  width_ = width;
  height_ = height;
}

std::uint32_t* TBitmap::ScanLine(std::int32_t row) {
  return const_cast<std::uint32_t*>(std::as_const(*this).ScanLine(row));
}

const std::uint32_t* TBitmap::ScanLine(std::int32_t row) const {
  if (!pixels_ || row < 0 || row >= height_) return nullptr;
  return pixels_.get() + static_cast<std::size_t>(height_ - 1 - row) * static_cast<std::size_t>(width_);
}

void TBitmap::FillRect(const TRect& r, TColor c) {
  const std::uint32_t pixel = ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16);
  const std::int32_t left = std::max(r.Left, 0), right = std::min(r.Right, width_);
  const std::int32_t top = std::max(r.Top, 0), bottom = std::min(r.Bottom, height_);
  if (left >= right) return;
  for (std::int32_t y = top; y < bottom; ++y) std::fill(ScanLine(y) + left, ScanLine(y) + right, pixel);
}

void TBitmap::CopyPixels(const TBitmap& src) {
  assert(src.width_ == width_ && src.height_ == height_ && "plain copies are one to one");
  if (!pixels_ || src.width_ != width_ || src.height_ != height_) return;
  std::memcpy(pixels_.get(), src.pixels_.get(), sizeof(std::uint32_t) * static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}
