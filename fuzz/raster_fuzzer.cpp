// libFuzzer target for the raster engine. An input is decoded as
//
//   width byte, height byte            (each taken modulo 65: 0 to 64)
//   clip rectangle                      (4 x int16: Left, Top, Right, Bottom)
//   operations until the input ends:    opcode byte (modulo the number of
//                                       operations), then its arguments:
//                                       coordinates int16, colours and pixel
//                                       words 4 bytes, levels, widths, radii
//                                       and pattern numbers 1 byte, sides of a
//                                       size change 1 signed byte (-128..64)
//
// and after every operation the fuzzer checks what the engine promises to every
// caller: no pixel outside ClipRect changed, bits 24-31 of every pixel are 0,
// the pen and fill words and the pixel access agree with their settings,
// ChangedRect lies inside ClipRect or is empty, and each write kept the level
// rule. The core writers (spans, stamps, dots, lines), the two rectangle
// setters and the plain copy between same-sized bitmaps are also compared
// pixel for pixel against plain restatements, and so is a fill over high bytes
// left set on entry (StaleFloodFill), which no other operation leaves.
// ASan and UBSan catch anything read or written out of bounds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzInput.h"
#include "Reference.h"
#include "Unit3.h"

namespace {

enum class Op : std::uint8_t {
  SetPenColor,
  SetPenLevel,
  SetFillColor,
  SetFillLevel,
  SetPenWidth,
  SetFillPattern,
  SetFillShapes,
  SetClipRect,
  SetChangedRect,
  SetWidth,
  SetHeight,
  UpdatePixelAccess,
  DrawHSpan,
  DrawVSpan,
  StampPen,
  PenDot,
  PenLine,
  PenRoundRect,
  PenEllipse,
  PenArc,
  FloodFill,
  CanvasFillRect,
  CopyPixels,
  StaleFloodFill,
  Count
};

const char* const OpNames[] = {"SetPenColor",    "SetPenLevel",  "SetFillColor", "SetFillLevel",      "SetPenWidth",
                               "SetFillPattern", "FillShapes",   "SetClipRect",  "SetChangedRect",    "SetWidth",
                               "SetHeight",      "UpdatePixelAccess", "DrawHSpan", "DrawVSpan",       "StampPen",
                               "PenDot",         "PenLine",      "PenRoundRect", "PenEllipse",        "PenArc",
                               "FloodFill",      "CanvasFillRect", "CopyPixels",
                               "StaleFloodFill"};
static_assert(sizeof(OpNames) / sizeof(OpNames[0]) == static_cast<std::size_t>(Op::Count));

constexpr int MaxOperations = 256;

// Where a failed check happened, for the report.
struct Context {
  int index = -1;
  Op op = Op::Count;
  std::int32_t args[8] = {};
  int argCount = 0;
};
Context current;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "raster_fuzzer: %s\n  after operation %d: %s(", what, current.index,
               current.op == Op::Count ? "set-up" : OpNames[static_cast<int>(current.op)]);
  for (int i = 0; i < current.argCount; ++i) std::fprintf(stderr, "%s%d", i ? ", " : "", current.args[i]);
  std::fprintf(stderr, ")\n");
  std::abort();
}

void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}

std::int32_t Arg(std::int32_t v) {
  if (current.argCount < 8) current.args[current.argCount++] = v;
  return v;
}
std::int32_t Coord(FuzzInput& in) { return Arg(in.Int16()); }
std::uint8_t Small(FuzzInput& in) { return static_cast<std::uint8_t>(Arg(in.Byte())); }
std::uint32_t Word(FuzzInput& in) { return static_cast<std::uint32_t>(Arg(static_cast<std::int32_t>(in.Word()))); }

// Settings and pixel access, whatever the last operation was.
void CheckState(TXBitmap& b) {
  Check(b.PenPixel >> 24 == 0 && b.FillPixel >> 24 == 0, "PenPixel or FillPixel has bits 24-31 set");
  Check((b.PenPixel & 3) == b.PenLevel && b.PenLevel <= 3, "PenPixel's level differs from PenLevel");
  Check((b.FillPixel & 3) == b.FillLevel && b.FillLevel <= 3, "FillPixel's level differs from FillLevel");
  Check(b.PenWidth <= 32, "PenWidth above 32");
  Check(b.PenRadius == (b.PenWidth - 1) / 2, "PenRadius differs from (PenWidth - 1) / 2");
  for (int i = 0; i < 32; ++i) {
    const std::uint32_t beyond = b.PenWidth >= 32 ? 0 : ~((1u << b.PenWidth) - 1);
    Check(i < b.PenWidth ? (b.PenMask[i] & beyond) == 0 : b.PenMask[i] == 0, "PenMask reaches beyond PenWidth");
  }
  const std::int32_t w = b.Width(), h = b.Height();
  const TRect& c = b.ClipRect;
  if (w == 0 || h == 0) {
    Check(b.RowZero == nullptr && b.RowStride == 0, "a bitmap with no pixels keeps pixel access");
    Check(c == TRect{0, 0, 0, 0}, "a bitmap with no pixels has a ClipRect other than (0, 0, 0, 0)");
    return;
  }
  Check(w > 0 && h > 0 && w <= 64 && h <= 64, "size outside 0..64");
  Check(0 <= c.Left && c.Left < c.Right && c.Right <= w && 0 <= c.Top && c.Top < c.Bottom && c.Bottom <= h,
        "ClipRect not a non-empty rectangle inside the bitmap");
  Check(b.RowZero == reinterpret_cast<std::uint8_t*>(b.ScanLine(0)), "RowZero is not row 0");
  Check(b.RowStride == (h >= 2 ? 4 * w : 0), "RowStride is not 4 x width (0 below height 2)");
}

void CheckTopBytes(const Frame& after) {
  for (std::uint32_t p : after.pixels) Check(p >> 24 == 0, "a pixel has bits 24-31 set");
}

void CheckOutsideClipUnchanged(const Frame& before, const Frame& after, const TRect& clip) {
  for (std::int32_t y = 0; y < after.height; ++y)
    for (std::int32_t x = 0; x < after.width; ++x)
      if (!Inside(clip, x, y)) Check(before.At(x, y) == after.At(x, y), "a pixel outside ClipRect changed");
}

void CheckSame(const Frame& expected, const Frame& after, const char* what) {
  Check(expected.pixels == after.pixels, what);
}

// A shape's writes: each changed pixel took the pen or (when filling) the fill
// word, kept the level rule, and lies inside ChangedRect.
void CheckShapeWrites(const Frame& before, const Frame& after, const TXBitmap& b) {
  for (std::int32_t y = 0; y < after.height; ++y)
    for (std::int32_t x = 0; x < after.width; ++x) {
      const std::uint32_t old = before.At(x, y), now = after.At(x, y);
      if (old == now) continue;
      Check(now == b.PenPixel || (b.FillShapes && now == b.FillPixel), "a shape wrote a word other than its own");
      Check((old & 3) >= (now & 3), "a shape broke the level rule");
      Check(Inside(b.ChangedRect, x, y), "a shape changed a pixel outside ChangedRect");
    }
}

void CheckChangedRectInsideClip(const TXBitmap& b) {
  const TRect& r = b.ChangedRect;
  const TRect& c = b.ClipRect;
  Check(IsEmptyRect(r) || (c.Left <= r.Left && r.Right <= c.Right && c.Top <= r.Top && r.Bottom <= c.Bottom),
        "ChangedRect is neither empty nor inside ClipRect");
}

// Every word FloodFill changed lies in FillChangedRect, which lies in ClipRect
// or is empty: the fill tool records its step from that box alone.
void CheckFillChangedRect(const Frame& before, const Frame& after, const TXBitmap& b) {
  const TRect& r = b.FillChangedRect;
  const TRect& c = b.ClipRect;
  Check(IsEmptyRect(r) || (c.Left <= r.Left && r.Right <= c.Right && c.Top <= r.Top && r.Bottom <= c.Bottom),
        "FillChangedRect is neither empty nor inside ClipRect");
  for (std::int32_t y = 0; y < after.height; ++y)
    for (std::int32_t x = 0; x < after.width; ++x)
      if (before.At(x, y) != after.At(x, y)) Check(Inside(r, x, y), "FloodFill changed a word outside FillChangedRect");
}

// The fill paints only entered pixels (level 2 or 3, off the border ring of
// ClipRect) and only with FillPixel.
void CheckFillWrites(const Frame& before, const Frame& after, const TXBitmap& b) {
  const TRect& c = b.ClipRect;
  const TRect inner{c.Left + 1, c.Top + 1, c.Right - 1, c.Bottom - 1};
  for (std::int32_t y = 0; y < after.height; ++y)
    for (std::int32_t x = 0; x < after.width; ++x) {
      const std::uint32_t old = before.At(x, y), now = after.At(x, y);
      if (old == now) continue;
      Check(Inside(inner, x, y), "FloodFill changed a pixel on the border ring of ClipRect");
      Check(now == b.FillPixel, "FloodFill wrote a word other than FillPixel");
      Check((old & 3) >= 2, "FloodFill painted a level-0 or level-1 pixel");
    }
}

std::uint8_t Margin(const TXBitmap& b) { return static_cast<std::uint8_t>(b.PenWidth / 2 + 2); }

// A shape sets ChangedRect from its box like a line from its end points; only
// an ellipse that refuses its box while filling leaves it as it was.
void CheckShapeChangedRect(const TXBitmap& b, const TRect& before, bool mayKeep, std::int32_t x1, std::int32_t y1,
                           std::int32_t x2, std::int32_t y2) {
  if (mayKeep && b.ChangedRect == before) return;
  Check(b.ChangedRect == RefChangedRect(x1, y1, x2, y2, Margin(b), b.ClipRect),
        "a shape set ChangedRect other than its box widened by the margin");
  CheckChangedRectInsideClip(b);
}

Pen PenOf(const TXBitmap& b) { return {b.PenWidth, b.PenRadius, b.PenPixel, b.PenLevel}; }

// A bitmap of b's size, as the window's buffers are, whose words (bits 24-31
// clear) all differ, so that a row copied to the wrong place or left out shows.
void FillSource(TBitmap& src, const TXBitmap& b, std::uint32_t seed) {
  src.SetWidth(b.Width());
  src.SetHeight(b.Height());
  for (std::int32_t y = 0; y < src.Height(); ++y)
    for (std::int32_t x = 0; x < src.Width(); ++x)
      src.ScanLine(y)[x] = (seed + static_cast<std::uint32_t>(y * 64 + x)) & 0x00FFFFFFu;
}

void RunOne(TXBitmap& b, Op op, FuzzInput& in) {
  const Frame before = Snapshot(b);
  const TRect clip = b.ClipRect;
  const TRect changed = b.ChangedRect;
  Frame expected = before;  // what the operations with a plain restatement must leave
  bool checkExpected = true;
  bool clipped = true;  // only the canvas fill and size changes may reach outside ClipRect

  switch (op) {
    case Op::SetPenColor: b.SetPenColor(Word(in)); break;
    case Op::SetPenLevel: b.SetPenLevel(Small(in)); break;
    case Op::SetFillColor: b.SetFillColor(Word(in)); break;
    case Op::SetFillLevel: b.SetFillLevel(Small(in)); break;
    case Op::SetPenWidth: b.SetPenWidth(Small(in)); break;
    case Op::SetFillPattern: b.SetFillPattern(Small(in)); break;
    case Op::SetFillShapes: b.FillShapes = Small(in) & 1; break;
    case Op::SetClipRect: {
      const std::int32_t l = Coord(in), t = Coord(in), r = Coord(in), bt = Coord(in);
      const TRect asked{l, t, r, bt};
      b.SetClipRect(asked);
      Check(b.ClipRect == RefClipRect(asked, b.Width(), b.Height()), "SetClipRect repaired wrongly");
      // A rectangle that needs no repair is kept as it is, and so is the
      // repaired one when it is set again.
      const bool valid = 0 <= l && l < r && r <= b.Width() && 0 <= t && t < bt && bt <= b.Height();
      Check(!valid || b.ClipRect == asked, "SetClipRect changed a rectangle inside the bitmap");
      const TRect repaired = b.ClipRect;
      b.SetClipRect(repaired);
      Check(b.ClipRect == repaired, "SetClipRect changed its own result");
      break;
    }
    case Op::SetChangedRect: {
      const std::int32_t x1 = Coord(in), y1 = Coord(in), x2 = Coord(in), y2 = Coord(in);
      const std::uint8_t m = Small(in);
      b.SetChangedRect(x1, y1, x2, y2, m);
      Check(b.ChangedRect == RefChangedRect(x1, y1, x2, y2, m, clip), "SetChangedRect gave a wrong rectangle");
      CheckChangedRectInsideClip(b);
      break;
    }
    case Op::SetWidth: b.SetWidth(Arg(in.Side())); break;
    case Op::SetHeight: b.SetHeight(Arg(in.Side())); break;
    case Op::UpdatePixelAccess: b.UpdatePixelAccess(); break;
    case Op::DrawHSpan: {
      const std::int32_t x1 = Coord(in), y = Coord(in), x2 = Coord(in);
      const std::uint32_t p = Word(in) & 0xFFFFFF;  // callers pass pixel words, bits 24-31 zero
      b.DrawHSpan(x1, y, x2, p);
      RefHSpan(expected, clip, x1, y, x2, p);
      break;
    }
    case Op::DrawVSpan: {
      const std::int32_t x = Coord(in), y1 = Coord(in), y2 = Coord(in);
      const std::uint32_t p = Word(in) & 0xFFFFFF;
      b.DrawVSpan(x, y1, y2, p);
      RefVSpan(expected, clip, x, y1, y2, p);
      break;
    }
    case Op::StampPen: {
      const std::int32_t x = Coord(in), y = Coord(in);
      b.StampPen(x, y);
      RefStamp(expected, clip, PenOf(b), x, y);
      Check(b.ChangedRect == changed, "StampPen touched ChangedRect");
      break;
    }
    case Op::PenDot: {
      const std::int32_t x = Coord(in), y = Coord(in);
      b.PenDot(x, y);
      RefStamp(expected, clip, PenOf(b), x, y);
      Check(b.ChangedRect == RefChangedRect(x, y, x, y, Margin(b), clip), "PenDot set a wrong ChangedRect");
      CheckChangedRectInsideClip(b);
      break;
    }
    case Op::PenLine: {
      const std::int32_t x1 = Coord(in), y1 = Coord(in), x2 = Coord(in), y2 = Coord(in);
      b.PenLine(x1, y1, x2, y2);
      // Far from 0 the stamps drift off the end points' box; ChangedRect holds them too.
      const auto box = RefLine(expected, clip, PenOf(b), x1, y1, x2, y2);
      Check(b.ChangedRect == RefChangedRect(box[0], box[1], box[2], box[3], Margin(b), clip),
            "PenLine set a wrong ChangedRect");
      CheckChangedRectInsideClip(b);
      CheckShapeWrites(before, Snapshot(b), b);
      break;
    }
    case Op::PenRoundRect: {
      const std::int32_t x1 = Coord(in), y1 = Coord(in), x2 = Coord(in), y2 = Coord(in);
      b.PenRoundRect(x1, y1, x2, y2, Small(in));
      checkExpected = false;
      CheckShapeChangedRect(b, changed, false, x1, y1, x2, y2);
      CheckShapeWrites(before, Snapshot(b), b);
      break;
    }
    case Op::PenEllipse: {
      const std::int32_t x1 = Coord(in), y1 = Coord(in), x2 = Coord(in), y2 = Coord(in);
      b.PenEllipse(x1, y1, x2, y2);
      checkExpected = false;
      CheckShapeChangedRect(b, changed, b.FillShapes, x1, y1, x2, y2);
      CheckShapeWrites(before, Snapshot(b), b);
      break;
    }
    case Op::PenArc: {
      std::int32_t a[8];
      for (auto& v : a) v = Coord(in);
      b.PenArc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
      checkExpected = false;
      CheckShapeChangedRect(b, changed, false, a[0], a[1], a[2], a[3]);
      CheckShapeWrites(before, Snapshot(b), b);
      break;
    }
    case Op::FloodFill: {
      const std::int32_t x = Coord(in), y = Coord(in);
      b.FloodFill(x, y);
      checkExpected = false;
      Check(b.ChangedRect == changed, "FloodFill touched ChangedRect");
      const Frame after = Snapshot(b);
      if (!Inside(clip, x, y)) CheckSame(before, after, "FloodFill from a seed outside ClipRect changed pixels");
      CheckFillWrites(before, after, b);
      CheckFillChangedRect(before, after, b);
      break;
    }
    case Op::StaleFloodFill: {
      // High bytes left set in ClipRect, as no caller should leave them, then a
      // fill: the one input on which preparing rows lazily could differ from
      // preparing them all first. Compared word for word with the definition.
      const std::uint32_t noise = Word(in);
      const std::uint8_t density = Small(in);
      const std::int32_t x = Coord(in), y = Coord(in);
      for (std::int32_t py = clip.Top; py < clip.Bottom; ++py)
        for (std::int32_t px = clip.Left; px < clip.Right; ++px) {
          std::uint32_t h = noise ^ static_cast<std::uint32_t>(py * 64 + px) * 0x9E3779B1u;
          h ^= h >> 15;
          h *= 0x85EBCA6Bu;
          h ^= h >> 13;
          if ((h & 0xFF) <= density) b.ScanLine(py)[px] |= (h << 8) & 0xFF000000u;
        }
      Frame stale = Snapshot(b);
      b.FloodFill(x, y);
      checkExpected = false;
      Check(b.ChangedRect == changed, "FloodFill touched ChangedRect");
      RefFloodFill(stale, clip, x, y, b.PatternBits, b.FillPixel);
      CheckSame(stale, Snapshot(b), "FloodFill over stale high bytes differs from its definition");
      CheckFillChangedRect(stale, Snapshot(b), b);
      // A seed outside ClipRect leaves them, as it leaves everything.
      if (!Inside(clip, x, y))
        for (std::int32_t py = clip.Top; py < clip.Bottom; ++py)
          for (std::int32_t px = clip.Left; px < clip.Right; ++px) b.ScanLine(py)[px] &= 0x00FFFFFFu;
      break;
    }
    case Op::CanvasFillRect: {
      const std::int32_t l = Coord(in), t = Coord(in), r = Coord(in), bt = Coord(in);
      const TColor c = Word(in);
      b.FillRect({l, t, r, bt}, c);
      for (std::int32_t y = std::max(t, 0); y < std::min(bt, expected.height); ++y)
        for (std::int32_t x = std::max(l, 0); x < std::min(r, expected.width); ++x) expected.At(x, y) = ColorToPixel(c);
      clipped = false;
      break;
    }
    case Op::CopyPixels: {
      TBitmap src;
      FillSource(src, b, Word(in));
      const std::uint32_t* storage = b.ScanLine(0);
      b.CopyPixels(src);
      Check(b.ScanLine(0) == storage, "CopyPixels moved the pixel storage");
      Check(b.ChangedRect == changed, "CopyPixels touched ChangedRect");
      RefCopy(expected, src);
      clipped = false;  // a plain copy ignores ClipRect
      break;
    }
    case Op::Count: break;
  }

  CheckState(b);
  const bool resized = op == Op::SetWidth || op == Op::SetHeight || op == Op::UpdatePixelAccess;
  if (resized) {
    Check(b.Width() == 0 || b.Height() == 0 || b.ClipRect == TRect{0, 0, b.Width(), b.Height()},
          "a size change left ClipRect other than the whole bitmap");
    const Frame after = Snapshot(b);
    CheckTopBytes(after);
    if (after.width == before.width && after.height == before.height)
      CheckSame(before, after, "a size change to the same size changed pixels");
    return;
  }
  if (op != Op::SetClipRect) Check(b.ClipRect == clip, "an operation other than SetClipRect moved ClipRect");
  const Frame after = Snapshot(b);
  CheckTopBytes(after);
  if (clipped) CheckOutsideClipUnchanged(before, after, clip);
  if (checkExpected) CheckSame(expected, after, "pixels differ from the plain restatement");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  current = Context{};
  TXBitmap b;
  b.SetWidth(in.Byte() % 65);
  b.SetHeight(in.Byte() % 65);
  // The window paints a level-3 background before drawing; later canvas fills vary it.
  b.FillRect({0, 0, b.Width(), b.Height()}, 0xE3FFFF);
  const std::int32_t l = in.Int16(), t = in.Int16(), r = in.Int16(), bt = in.Int16();
  b.SetClipRect({l, t, r, bt});
  CheckState(b);

  for (int i = 0; i < MaxOperations && !in.Empty(); ++i) {
    const auto op = static_cast<Op>(in.Byte() % static_cast<std::uint8_t>(Op::Count));
    current = Context{};
    current.index = i;
    current.op = op;
    RunOne(b, op, in);
  }
  return 0;
}
