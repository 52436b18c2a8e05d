// The fill's row passes, each built for the processor it runs on.
#include "FloodFillRows.h"

#include <algorithm>
#include <cstdlib>

#include "FillCode.h"
#include "FloodFillLanes.h"

namespace flood_fill {
namespace {
#define FILL_INLINE inline __attribute__((always_inline))

// Both return the high bytes found, ORed together.
FILL_INLINE std::uint32_t AddBlocked(std::uint32_t* row, std::int32_t n) {
  std::uint32_t high = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    high |= row[i];
    row[i] |= MarkBlocked;
  }
  return high & ~ColourAndLevel;
}

// Bit 1 of the level moved to bit 28 and inverted: levels 0 and 1 block.
FILL_INLINE std::uint32_t ClearAndMarkLevels(std::uint32_t* row, std::int32_t n) {
  std::uint32_t high = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint32_t w = row[i];
    high |= w;
    row[i] = (w & ColourAndLevel) | ((~w & 2u) << 27);
  }
  return high & ~ColourAndLevel;
}

// paint is all ones in the lanes whose pattern bit is set. Written without a
// branch so that the row loop becomes vector code.
FILL_INLINE std::uint32_t PaintPixel(std::uint32_t w, std::uint32_t paint, std::uint32_t fill) {
  const std::uint32_t take = paint & (0u - ((w >> 29) & 1u));
  return (w & ColourAndLevel & ~take) | (fill & take);
}

// Lane k is all ones when the pattern paints the columns i of the row with
// i & 7 == k, counted from the row's first pixel. Anchored at the bitmap's
// origin, so fills made one after another line up.
struct TPaintLanes {
  std::uint32_t lane[8];
  TPaintLanes(const TClipRows& rows, std::int32_t y) {
    const std::uint32_t bits = rows.pattern[y & 7];
    for (int k = 0; k < 8; ++k) lane[k] = 0u - ((bits >> ((rows.left + k) & 7)) & 1u);
  }
};

// Whether a word of the row held a high byte.
FILL_INLINE bool PrepareRow(const TClipRows& rows, std::int32_t y) {
  std::uint32_t* row = rows.Row(y);
  const std::int32_t n = rows.width;
  if (rows.Border(y)) return AddBlocked(row, n) != 0;
  const std::uint32_t edges = (row[0] | row[n - 1]) & ~ColourAndLevel;
  row[0] |= MarkBlocked;
  row[n - 1] |= MarkBlocked;
  return (ClearAndMarkLevels(row + 1, n - 2) | edges) != 0;
}

FILL_INLINE void PaintRow(std::uint32_t* row, std::int32_t n, const TPaintLanes& paint, std::uint32_t fill) {
  std::int32_t i = 0;
  for (; i + 8 <= n; i += 8)
    for (int k = 0; k < 8; ++k) row[i + k] = PaintPixel(row[i + k], paint.lane[k], fill);
  for (; i < n; ++i) row[i] = PaintPixel(row[i], paint.lane[i & 7], fill);
}

// Pixels i to end - 1 as the border gets them: painted where bit 29 is set,
// written only where a high byte is set.
// Both return whether they wrote a word.
FILL_INLINE bool FinishBorderPixels(std::uint32_t* row, std::int32_t i, std::int32_t end, const TPaintLanes& paint,
                                    std::uint32_t fill) {
  bool wrote = false;
  for (; i < end; ++i)
    if (row[i] >> 24) {
      row[i] = PaintPixel(row[i], paint.lane[i & 7], fill);
      wrote = true;
    }
  return wrote;
}

// Inner pixels i to end - 1 of a row the walk never came near: stale high
// bytes cleared, nothing painted. Read sixteen words (a cache line) at a time,
// written only where they hold a high byte.
FILL_INLINE bool FinishInnerPixels(std::uint32_t* row, std::int32_t i, std::int32_t end) {
  bool wrote = false;
  for (; i + 16 <= end; i += 16) {
    lanes::TWords16 block;
    lanes::Load(block, row + i);
    block &= ~ColourAndLevel;
    if (!lanes::NoLaneSet(block)) [[unlikely]] {
      for (std::int32_t k = 0; k < 16; ++k) row[i + k] &= ColourAndLevel;
      wrote = true;
    }
  }
  for (; i < end; ++i)
    if (row[i] >> 24) {
      row[i] &= ColourAndLevel;
      wrote = true;
    }
  return wrote;
}

// Whether it wrote a word of the row.
FILL_INLINE bool FinishRow(const TClipRows& rows, std::int32_t y) {
  std::uint32_t* row = rows.Row(y);
  const std::int32_t n = rows.width;
  const TPaintLanes paint(rows, y);
  if (rows.Border(y) || n <= 2) return FinishBorderPixels(row, 0, n, paint, rows.fill);
  const bool left = FinishBorderPixels(row, 0, 1, paint, rows.fill);
  const bool inner = FinishInnerPixels(row, 1, n - 1);
  const bool right = FinishBorderPixels(row, n - 1, n, paint, rows.fill);
  return left || inner || right;
}

// Row y across ClipRect, added to box.
void AddRow(TRect& box, const TClipRows& rows, std::int32_t y) {
  box = UnionRects(box, {rows.left, y, rows.left + rows.width, y + 1});
}

template <class TRowPass>
FILL_INLINE void EachRow(std::int32_t from, std::int32_t to, TRowPass pass) {
  const std::int32_t step = from <= to ? 1 : -1;
  for (std::int32_t y = from;; y += step) {
    pass(y);
    if (y == to) break;
  }
}
}  // namespace

TClipRows::TClipRows(const TXBitmap& b)
    : rowZero(b.RowZero),
      stride(b.RowStride),
      left(b.ClipRect.Left),
      width(b.ClipRect.Right - b.ClipRect.Left),
      top(b.ClipRect.Top),
      bottom(b.ClipRect.Bottom),
      fill(b.FillPixel),
      pattern{} {
  std::copy(std::begin(b.PatternBits), std::end(b.PatternBits), std::begin(pattern));
}

FILL_CODE_CLONES TRect PrepareRows(const TClipRows& rows, std::int32_t from, std::int32_t to) {
  TRect stale{};
  EachRow(from, to, [&](std::int32_t y) {
    if (PrepareRow(rows, y)) [[unlikely]]
      AddRow(stale, rows, y);
  });
  return stale;
}

FILL_CODE_CLONES void PaintRows(const TClipRows& rows, std::int32_t from, std::int32_t to) {
  EachRow(from, to, [&](std::int32_t y) { PaintRow(rows.Row(y), rows.width, TPaintLanes(rows, y), rows.fill); });
}

// Rows from..to when ClipRect spans whole rows of the bitmap: one block of
// memory, read a cache line at a time from aligned addresses. Only a word with
// a high byte is looked at on its own, and only then is its place worked out.
FILL_INLINE TRect FinishWholeRows(const TClipRows& rows, std::int32_t from, std::int32_t to) {
  const std::int32_t low = std::max(from, to), width = rows.width;
  std::uint32_t* const first = rows.Row(low);  // the lowest address
  std::uint32_t* const end = first + static_cast<std::ptrdiff_t>(std::abs(to - from) + 1) * width;
  TRect wrote{};
  auto finish = [&](std::uint32_t* p) {
    if (!(*p >> 24)) return;
    const std::ptrdiff_t i = p - first;
    const std::int32_t y = low - static_cast<std::int32_t>(i / width), x = static_cast<std::int32_t>(i % width);
    wrote = UnionRects(wrote, {rows.left + x, y, rows.left + x + 1, y + 1});
    if (rows.Border(y) || x == 0 || x == width - 1) {
      const std::uint32_t paint = 0u - ((rows.pattern[y & 7] >> ((rows.left + x) & 7)) & 1u);
      *p = PaintPixel(*p, paint, rows.fill);
    } else {
      *p &= ColourAndLevel;
    }
  };
  std::uint32_t* p = first;
  for (; p < end && reinterpret_cast<std::uintptr_t>(p) % 64 != 0; ++p) finish(p);
  for (; end - p >= 16; p += 16) {
    lanes::TWords16 block;
    lanes::Load(block, p);
    block &= ~ColourAndLevel;
    if (!lanes::NoLaneSet(block)) [[unlikely]]
      for (int k = 0; k < 16; ++k) finish(p + k);
  }
  for (; p < end; ++p) finish(p);
  return wrote;
}

FILL_CODE_CLONES TRect FinishRows(const TClipRows& rows, std::int32_t from, std::int32_t to) {
  if (rows.stride == 4 * static_cast<std::ptrdiff_t>(rows.width) || from == to) return FinishWholeRows(rows, from, to);
  TRect wrote{};
  EachRow(from, to, [&](std::int32_t y) {
    if (FinishRow(rows, y)) [[unlikely]]
      AddRow(wrote, rows, y);
  });
  return wrote;
}

TPreparedRows::TPreparedRows(const TClipRows& rows, std::int32_t seedY)
    : rows_(rows),
      seedY_(seedY),
      high_(std::max(rows.top, seedY - 1)),
      low_(std::min(rows.bottom - 1, seedY + 1)),
      highLeft_(rows.Row(high_)),
      lowLeft_(rows.Row(low_)),
      stale_(PrepareRows(rows_, high_, low_)) {}

void TPreparedRows::GrowUp() {
  const std::int32_t high = std::max(rows_.top, high_ - Chunk);
  if (high == high_) return;
  stale_ = UnionRects(stale_, PrepareRows(rows_, high_ - 1, high));
  high_ = high;
  highLeft_ = rows_.Row(high_);
}

void TPreparedRows::GrowDown() {
  const std::int32_t low = std::min(rows_.bottom - 1, low_ + Chunk);
  if (low == low_) return;
  stale_ = UnionRects(stale_, PrepareRows(rows_, low_ + 1, low));
  low_ = low;
  lowLeft_ = rows_.Row(low_);
}

TRect TPreparedRows::PaintAndFinish() const {
  PaintRows(rows_, seedY_, high_);
  if (seedY_ < low_) PaintRows(rows_, seedY_ + 1, low_);
  TRect changed = stale_;
  if (high_ > rows_.top) changed = UnionRects(changed, FinishRows(rows_, high_ - 1, rows_.top));
  if (low_ < rows_.bottom - 1) changed = UnionRects(changed, FinishRows(rows_, low_ + 1, rows_.bottom - 1));
  return changed;
}

void TPreparedRows::PrepareRest() {
  if (high_ > rows_.top) PrepareRows(rows_, high_ - 1, rows_.top);
  if (low_ < rows_.bottom - 1) PrepareRows(rows_, low_ + 1, rows_.bottom - 1);
  high_ = rows_.top;
  low_ = rows_.bottom - 1;
  highLeft_ = rows_.Row(high_);
  lowLeft_ = rows_.Row(low_);
}

}  // namespace flood_fill
