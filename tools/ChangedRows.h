#pragma once
// Where WorkMap changed during one event, row by row: for each row the span
// from its first to its last changed pixel. A move of a rubber band notes them
// as it takes the old band back and draws the new one, and the screen is given
// a few boxes around those spans instead of the box around both bands, which
// for a slanted line is mostly pixels that did not change.
#include <cstdint>
#include <array>

#include "TBitmap.h"
#include "Types.h"

class TChangedRows {
 public:
  // At most this many boxes come out of one event, so that the screen gets a
  // few requests, not one a row.
  static constexpr std::int32_t MaxBoxes = 16;

  // The tallest map whose rows are noted: the rows are kept in place, so
  // that noting allocates nothing.
  static constexpr std::int32_t MaxRows = 2048;

  // Whether the rows of a map of this height can be noted.
  static bool Fits(std::int32_t height) { return height <= MaxRows; }

  // Forgets every row noted.
  void Clear();

  // work becomes picture inside r (cut to both; they have the same size and
  // Fit), as CopyPixels does; the pixels it changed are noted.
  void TakeBack(TBitmap& work, const TBitmap& picture, const TRect& r);

  // Notes the pixels inside r (cut to both maps) where work and picture differ.
  void NoteDifferences(const TBitmap& work, const TBitmap& picture, const TRect& r);

  // Calls show(box) for each of at most MaxBoxes boxes, in order of rows, that
  // together hold every pixel noted and no row without one; none when nothing
  // was noted.
  template <class Show>
  void ForEachBox(Show&& show) const;

 private:
  struct TSpan {
    std::int32_t Left = 0;
    std::int32_t Right = 0;  // empty when Right <= Left
  };
  template <class Row>
  void Scan(const TBitmap& work, const TBitmap& picture, const TRect& r, Row&& changed);
  void Note(std::int32_t y, std::int32_t left, std::int32_t right);
  // The rows of the boxes: runs of this many rows, from Top.
  std::int32_t RunRows() const;

  std::array<TSpan, MaxRows> rows_{};
  std::int32_t top_ = 0;
  std::int32_t bottom_ = 0;  // rows noted lie in [top_, bottom_)
};

template <class Show>
void TChangedRows::ForEachBox(Show&& show) const {
  const std::int32_t run = RunRows();
  for (std::int32_t from = top_; from < bottom_; from += run) {
    const std::int32_t to = from + run < bottom_ ? from + run : bottom_;
    TRect box{0, 0, 0, 0};
    bool any = false;
    for (std::int32_t y = from; y < to; ++y) {
      const TSpan& s = rows_[static_cast<std::size_t>(y)];
      if (s.Right <= s.Left) continue;
      if (!any) box = {s.Left, y, s.Right, y + 1};
      if (s.Left < box.Left) box.Left = s.Left;
      if (s.Right > box.Right) box.Right = s.Right;
      box.Bottom = y + 1;
      any = true;
    }
    if (any) show(box);
  }
}
