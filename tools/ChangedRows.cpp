#include "ChangedRows.h"

#include <algorithm>
#include <cstring>

namespace {

// Rows are compared in blocks of this many words with memcmp, which is many
// times faster than a word at a time; only the blocks at a span's two ends
// are then looked at word by word.
constexpr std::int32_t Block = 16;

// The first x in [left, right) where a and b differ, or right.
std::int32_t FirstDifference(const std::uint32_t* a, const std::uint32_t* b, std::int32_t left, std::int32_t right) {
  for (std::int32_t x = left; x < right; x += Block) {
    const std::int32_t n = std::min(Block, right - x);
    if (std::memcmp(a + x, b + x, static_cast<std::size_t>(n) * 4) == 0) continue;
    while (a[x] == b[x]) ++x;
    return x;
  }
  return right;
}

// One past the last x in [left, right) where a and b differ; a[left] and
// b[left] must differ.
std::int32_t EndOfDifference(const std::uint32_t* a, const std::uint32_t* b, std::int32_t left, std::int32_t right) {
  for (std::int32_t end = right; end > left; end -= Block) {
    const std::int32_t n = std::min(Block, end - left);
    if (std::memcmp(a + end - n, b + end - n, static_cast<std::size_t>(n) * 4) == 0) continue;
    while (a[end - 1] == b[end - 1]) --end;
    return end;
  }
  return left + 1;
}

}  // namespace

void TChangedRows::Clear() {
  for (std::int32_t y = top_; y < bottom_; ++y) rows_[static_cast<std::size_t>(y)] = {};
  top_ = bottom_ = 0;
}

template <class Row>
void TChangedRows::Scan(const TBitmap& work, const TBitmap& picture, const TRect& r, Row&& changed) {
  const std::int32_t width = std::min(work.Width(), picture.Width());
  const std::int32_t height = std::min({work.Height(), picture.Height(), MaxRows});
  const std::int32_t left = std::max(r.Left, 0), right = std::min(r.Right, width);
  const std::int32_t top = std::max(r.Top, 0), bottom = std::min(r.Bottom, height);
  if (left >= right || top >= bottom) return;
  for (std::int32_t y = top; y < bottom; ++y) {
    const std::uint32_t* a = work.ScanLine(y);
    const std::uint32_t* b = picture.ScanLine(y);
    const std::int32_t first = FirstDifference(a, b, left, right);
    if (first == right) continue;
    const std::int32_t end = EndOfDifference(a, b, first, right);
    changed(y, first, end);
    Note(y, first, end);
  }
}

void TChangedRows::TakeBack(TBitmap& work, const TBitmap& picture, const TRect& r) {
  Scan(work, picture, r, [&work, &picture](std::int32_t y, std::int32_t left, std::int32_t right) {
    std::memcpy(work.ScanLine(y) + left, picture.ScanLine(y) + left, static_cast<std::size_t>(right - left) * 4);
  });
}

void TChangedRows::NoteDifferences(const TBitmap& work, const TBitmap& picture, const TRect& r) {
  Scan(work, picture, r, [](std::int32_t, std::int32_t, std::int32_t) {});
}

void TChangedRows::Note(std::int32_t y, std::int32_t left, std::int32_t right) {
  TSpan& s = rows_[static_cast<std::size_t>(y)];
  if (s.Right <= s.Left) {
    s = {left, right};
  } else {
    s.Left = std::min(s.Left, left);
    s.Right = std::max(s.Right, right);
  }
  if (top_ == bottom_) {
    top_ = y;
    bottom_ = y + 1;
    return;
  }
  top_ = std::min(top_, y);
  bottom_ = std::max(bottom_, y + 1);
}

std::int32_t TChangedRows::RunRows() const {
  const std::int32_t rows = bottom_ - top_;
  return std::max<std::int32_t>(1, (rows + MaxBoxes - 1) / MaxBoxes);
}
