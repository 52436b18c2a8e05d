#pragma once
// The fill's passes over the rows of ClipRect, prepared lazily: the walk gets a
// row ready (high byte cleared, blocking levels marked) only when it first
// comes next to it, a chunk of rows at a time, so that a fill of a few pixels
// does not pay for preparing the whole clip rectangle. What every word of
// ClipRect ends up as is the same as with a preparation pass over all of it
// first: rows the walk never came near are finished by a pass that only reads,
// and writes where a high byte is set (a stale one on entry is cleared, and a
// border pixel whose bit 29 is set is painted, as the pattern pass would).
#include <cstddef>
#include <cstdint>

#include "FloodFillMarks.h"

namespace flood_fill {

// The rows of ClipRect as the passes see them: row y starts at ClipRect.Left.
struct TClipRows {
  std::uint8_t* rowZero;
  std::ptrdiff_t stride;  // bytes from row y + 1 up to row y
  std::int32_t left, width, top, bottom;
  std::uint32_t fill;
  std::uint8_t pattern[8];

  explicit TClipRows(const TXBitmap& b);
  std::uint32_t* Row(std::int32_t y) const { return TXBitmap::PixelAddress(rowZero, stride, left, y); }
  bool Border(std::int32_t y) const { return y == top || y == bottom - 1; }
};

// Rows from..to, inclusive, in either order. Prepare: MarkBlocked on the border
// of ClipRect (other bits kept); inner pixels get bits 24-31 cleared, then
// MarkBlocked where the level is 0 or 1. Paint: reached pixels whose pattern
// bit is set become the fill pixel, the others keep bits 0-23. Finish: what
// preparing and painting gives a row the walk never entered.
//
// Besides the pixels the walk enters, only a word that carries a high byte on
// entry can change (cleared, or painted on the border). Prepare returns the
// rows where one does, across ClipRect, and Finish the box of the words it
// wrote; both are empty in every fill whose caller left the high bytes 0.
TRect PrepareRows(const TClipRows& rows, std::int32_t from, std::int32_t to);
void PaintRows(const TClipRows& rows, std::int32_t from, std::int32_t to);
TRect FinishRows(const TClipRows& rows, std::int32_t from, std::int32_t to);

// The prepared rows, always one band around the seed's row that holds the
// walk's current row and the rows above and below it.
class TPreparedRows {
 public:
  // Rows taken in at a time when the walk reaches the band's edge. Growing
  // the band is a call into the passes built for the processor and a new
  // edge for the walk to test; sixteen rows make that happen once every
  // sixteen rows the walk moves up or down, while a small fill prepares at
  // most sixteen rows on either side beyond those it enters (51 KiB of the
  // 801-pixel picture, a few microseconds).
  static constexpr std::int32_t Chunk = 16;

  // Prepares the seed's row and the rows beside it.
  TPreparedRows(const TClipRows& rows, std::int32_t seedY);

  // After the walk stepped into the row that starts at rowLeft.
  void EnteredUp(const std::uint32_t* rowLeft) {
    if (rowLeft == highLeft_) [[unlikely]]
      GrowUp();
  }
  void EnteredDown(const std::uint32_t* rowLeft) {
    if (rowLeft == lowLeft_) [[unlikely]]
      GrowDown();
  }

  // The pattern pass over the band, from the seed's row outward while the rows
  // the walk touched last are still in the cache, then the rows outside it.
  // Returns the box of what the preparation and these passes changed besides
  // the pixels the walk entered.
  TRect PaintAndFinish() const;
  // Prepares every row of ClipRect outside the band, so that the marks can be
  // read as a preparation pass over the whole of it would have left them.
  void PrepareRest();

  // The first and last rows of the band: every row the walk entered lies
  // between them.
  std::int32_t High() const { return high_; }
  std::int32_t Low() const { return low_; }

 private:
  void GrowUp();
  void GrowDown();

  const TClipRows& rows_;
  std::int32_t seedY_, high_, low_;  // the band is rows high_ to low_, high_ <= low_
  const std::uint32_t* highLeft_;    // Row(high_) and Row(low_)
  const std::uint32_t* lowLeft_;
  TRect stale_{};  // rows of the band that held a high byte on entry
};

}  // namespace flood_fill
