#pragma once
// Unit3: the raster engine. Every pixel word holds blue in bits 0-7, green 8-15,
// red 16-23 and a drawing level 0-3 in bits 0-1; bits 24-31 are 0 except while
// FloodFill runs. Every pen and span write obeys the level rule: it replaces a
// pixel only where (existing & 3) >= (new & 3), and replaces the whole word.
// No writer touches a pixel outside ClipRect, and no drawing call allocates.
#include <cstddef>
#include <cstdint>

#include "TBitmap.h"
#include "Types.h"

// Colour value (0x00BBGGRR) to pixel word: red and blue exchanged, bits 24-31 dropped.
std::uint32_t ColorToPixel(TColor c);

// Left/Top = max, Right/Bottom = min; not normalised, so a and b that do not
// overlap give Left >= Right or Top >= Bottom.
TRect IntersectRects(const TRect& a, const TRect& b);

// The smallest rectangle holding a and b; an empty one (Left >= Right or
// Top >= Bottom) adds nothing, and two empty ones give (0, 0, 0, 0).
TRect UnionRects(const TRect& a, const TRect& b);

class TXBitmap : public TBitmap {
 public:
  // A 10 x 10 bitmap with a one-pixel black level-0 pen, white level-3 fill,
  // pattern 0, FillShapes on and ChangedRect (-1, -1, -1, -1).
  TXBitmap();

  // The base's resize, then UpdatePixelAccess: ClipRect becomes the whole bitmap.
  void SetWidth(std::int32_t width) override;
  void SetHeight(std::int32_t height) override;

  // Caches RowZero and RowStride and resets ClipRect to the whole bitmap. A
  // bitmap with no pixels gets a null RowZero, RowStride 0 and ClipRect (0, 0, 0, 0).
  void UpdatePixelAccess();

  // Clamps each side into the bitmap (out of range: Left/Top 0, Right/Bottom the
  // size), orders the sides, and takes the whole bitmap for an empty result.
  void SetClipRect(const TRect& r);

  // ChangedRect = box of the two points widened by m on every side, cut to ClipRect.
  void SetChangedRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint8_t m);
  // How far beyond a point the pen's stamp may reach, with room to spare:
  // PenWidth / 2 + 2. The pen calls widen ChangedRect by it.
  std::uint8_t ChangedMargin() const { return static_cast<std::uint8_t>(PenWidth / 2 + 2); }

  // Colour setters keep the level; level setters take level & 3. Bits 24-31 stay 0.
  void SetPenColor(TColor c);
  void SetPenLevel(std::uint8_t level);
  void SetFillColor(TColor c);
  void SetFillLevel(std::uint8_t level);

  // Writes p at (x1..x2, y) / (x, y1..y2), ends inclusive in either order, inside
  // ClipRect and where the level rule allows, taking the level from p itself.
  void DrawHSpan(std::int32_t x1, std::int32_t y, std::int32_t x2, std::uint32_t p);
  void DrawVSpan(std::int32_t x, std::int32_t y1, std::int32_t y2, std::uint32_t p);

  // Rebuilds the round pen mask; returns at once when the width is unchanged.
  // Widths above 32 become 32.
  void SetPenWidth(std::uint8_t width);
  // Pen square with its top-left cell at (x - PenRadius, y - PenRadius); even
  // widths reach one pixel further right and down. Leaves ChangedRect alone.
  void StampPen(std::int32_t x, std::int32_t y);
  // StampPen, then ChangedRect = the point widened by ChangedMargin().
  void PenDot(std::int32_t x, std::int32_t y);
  // max(|dx|, |dy|) + 1 stamps from (x1, y1), the minor axis stepped by a 32-bit
  // float increment and rounded as trunc(p + 0.5). Sets ChangedRect to the box of
  // the end points and of every stamp that reaches into ClipRect (far from 0 the
  // float steps drift off the end points' box), widened by ChangedMargin().
  void PenLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

  // Rounded rectangle between two opposite corners (any order), corner radius r
  // limited to half the smaller side. Interior in FillPixel first when FillShapes
  // is on, then edge bands as spans and 8 * (n + 1) corner stamps. The outline
  // lies on the lines x1, x2, y1, y2 as a pen stamp lies on its point. Sets
  // ChangedRect to the box widened by ChangedMargin().
  void PenRoundRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint8_t r);

  // Ellipse inscribed in the box of two opposite corners (any order), centre and
  // half-axes by division truncating toward zero, so an odd side loses its end
  // farther from 0 ((0, 0)-(5, 6) spans x 0 to 4). A box with a side under 2 or
  // over 2001 draws nothing (ChangedRect kept when FillShapes is on, set from the
  // box when it is off).
  void PenEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  // Walks the outline counter-clockwise from the direction of (sx, sy) to that of
  // (ex, ey), seen from the centre; equal directions give one full round of
  // 4P + 4Q stamps. Sets ChangedRect from the box before any test. The walk
  // itself is WalkArc in ArcWalk.h.
  void PenArc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t sx, std::int32_t sy,
              std::int32_t ex, std::int32_t ey);

  // Fills the area 4-connected to (x, y) over inner pixels of ClipRect at level 2
  // or 3 with FillPixel where the pattern bit (anchored at the bitmap's origin) is
  // set. The outermost ring of ClipRect is never painted; a seed outside ClipRect
  // touches nothing. Uses no memory beyond the pixels' bits 24-31, which are 0
  // throughout ClipRect afterwards. Leaves ChangedRect alone; sets
  // FillChangedRect.
  void FloodFill(std::int32_t x, std::int32_t y);

  // Builds PatternBits for pattern n (0..15); numbers above 15 give an empty
  // pattern. Returns at once when n is the current FillPattern.
  void SetFillPattern(std::uint8_t n);

  std::uint8_t PenWidth = 0;
  std::uint32_t PenPixel = 0;
  std::uint8_t PenLevel = 0;
  std::uint32_t FillPixel = 0xFFFFFF;
  std::uint8_t FillLevel = 3;
  TRect ClipRect{};
  std::uint8_t FillPattern = 100;
  bool FillShapes = true;
  TRect ChangedRect{-1, -1, -1, -1};
  // Every pixel word the last FloodFill changed lies in it: the box of the
  // pixels its walk entered and of the words that held a high byte on entry.
  // Empty (Left >= Right or Top >= Bottom; (0, 0, 0, 0) before the first fill)
  // when it changed nothing.
  TRect FillChangedRect{};
  std::uint8_t PatternBits[8] = {};
  std::uint32_t PenMask[32] = {};
  std::uint8_t PenRadius = 0;
  std::uint8_t* RowZero = nullptr;  // first byte of row 0, the highest row in memory
  std::int32_t RowStride = 0;       // bytes from row 1 up to row 0; 0 below height 2

  // The word of pixel (x, y) in storage whose row 0 starts at rowZero, each
  // row rowStride bytes below the one before: rowZero + 4x - y * rowStride.
  static std::uint32_t* PixelAddress(std::uint8_t* rowZero, std::ptrdiff_t rowStride, std::int32_t x,
                                     std::int32_t y) {
    return reinterpret_cast<std::uint32_t*>(rowZero + 4 * static_cast<std::ptrdiff_t>(x) -
                                            static_cast<std::ptrdiff_t>(y) * rowStride);
  }
  // The word of pixel (x, y) of this bitmap; no check that it exists.
  std::uint32_t* PixelAt(std::int32_t x, std::int32_t y) const { return PixelAddress(RowZero, RowStride, x, y); }

 private:
  // Whether PenLine's stamps from (x1, y1) to (x2, y2) are a span of PenPixel.
  bool IsOnePixelSpan(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
  // Whether the pen's square at (x, y) overlaps ClipRect.
  bool StampReaches(std::int32_t x, std::int32_t y) const {
    const std::int64_t x0 = static_cast<std::int64_t>(x) - PenRadius;
    const std::int64_t y0 = static_cast<std::int64_t>(y) - PenRadius;
    return x0 < ClipRect.Right && y0 < ClipRect.Bottom && x0 + PenWidth > ClipRect.Left &&
           y0 + PenWidth > ClipRect.Top;
  }
};
