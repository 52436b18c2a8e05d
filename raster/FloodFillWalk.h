#pragma once
// The flood fill in its steps, for TXBitmap::FloodFill and for the tests that
// watch the walk. Not part of the drawing interface: FloodFill runs the walk
// with TNoObserver, whose calls compile away; a test passes a recorder and can
// read the marks before the pattern pass clears them.
#include <cstddef>
#include <cstdint>

#include "Unit3.h"

namespace floodfill {

// Marks in the high byte of a pixel word, only while a fill runs.
constexpr std::uint32_t MarkDirection = 3u << 24;  // how the walk entered the pixel; 0 on the seed
constexpr std::uint32_t MarkStart = 1u << 27;      // the seed
constexpr std::uint32_t MarkBlocked = 1u << 28;    // border of ClipRect, level 0 or 1, or entered
constexpr std::uint32_t MarkReached = 1u << 29;    // entered by the walk, the seed included
constexpr std::uint32_t ColourAndLevel = 0x00FFFFFF;

// Direction codes; the reverse of d is d ^ 1. Up is the row nearer to row 0.
enum TDirection : std::uint32_t { drRight = 0, drLeft = 1, drUp = 2, drDown = 3 };

struct TNoObserver {
  void Start(const std::uint32_t*) {}
  void Enter(const std::uint32_t*, TDirection) {}
  void Finish(const std::uint32_t*) {}
};

inline std::uint32_t* PixelAddress(const TXBitmap& bitmap, std::int32_t x, std::int32_t y) {
  return reinterpret_cast<std::uint32_t*>(bitmap.RowZero + 4 * static_cast<std::ptrdiff_t>(x) -
                                          static_cast<std::ptrdiff_t>(y) * bitmap.RowStride);
}

// Preparation: MarkBlocked on the border of ClipRect (other bits kept); inner
// pixels get bits 24-31 cleared, then MarkBlocked where the level is 0 or 1.
void MarkBlockedPixels(TXBitmap& bitmap);

// Pattern pass over ClipRect: reached pixels whose pattern bit is set become
// FillPixel, every other pixel keeps bits 0-23; all high bytes end up 0.
void PaintReachedPixels(TXBitmap& bitmap);

namespace detail {
// Enters the neighbour at offset when it is not blocked, with whole-word access
// so that no narrow store is ever read back as a word.
template <class TObserver>
inline bool TryEnter(std::uint32_t*& p, std::ptrdiff_t offset, TDirection d, TObserver& observer) {
  const std::uint32_t q = p[offset];
  if (q & MarkBlocked) return false;
  p += offset;
  *p = q | MarkReached | MarkBlocked | (static_cast<std::uint32_t>(d) << 24);
  observer.Enter(p, d);
  return true;
}

// The direction code of an entered pixel; the seed alone gives 8 (MarkStart).
inline std::uint32_t EntryKey(std::uint32_t w) { return (w >> 24) & 0x0B; }
}  // namespace detail

// The depth-first walk from the marked seed p; up is the step in words to the
// row above. It is the loop "try t; next t, leaving out the way back; finished:
// step back along the stored direction and go on after it" with the current
// direction t held in the program counter instead of a variable: each label is
// one (direction the pixel was entered by, direction to try) pair, so the skip
// of the way back and "t stays 1 after a step left" are fixed in which label
// follows which. Only a return reads a direction back, from the pixel it
// returns to. Runs along a row or a column stay in a two-instruction-pair loop.
template <class TObserver>
void Walk(std::uint32_t* p, const std::ptrdiff_t up, TObserver& observer) {
  using detail::EntryKey;
  using detail::TryEnter;
  const std::ptrdiff_t down = -up;

  // The seed tries right, left, up, down.
  if (TryEnter(p, 1, drRight, observer)) goto RightRight;
SeedLeft:
  if (TryEnter(p, -1, drLeft, observer)) goto LeftLeft;
SeedUp:
  if (TryEnter(p, up, drUp, observer)) goto UpRight;
SeedDown:
  if (TryEnter(p, down, drDown, observer)) goto DownRight;
SeedDone:
  observer.Finish(p);
  return;

  // Entered going right: right, up, down.
RightRight:
  if (TryEnter(p, 1, drRight, observer)) goto RightRight;
RightUp:
  if (TryEnter(p, up, drUp, observer)) goto UpRight;
RightDown:
  if (TryEnter(p, down, drDown, observer)) goto DownRight;
RightDone:
  observer.Finish(p);
  p -= 1;  // back to the left neighbour, which goes on after right
  switch (EntryKey(*p)) {
    case drRight: goto RightUp;
    case drUp: goto UpLeft;
    case drDown: goto DownLeft;
    default: goto SeedLeft;
  }

  // Entered going left: left, up, down.
LeftLeft:
  if (TryEnter(p, -1, drLeft, observer)) goto LeftLeft;
LeftUp:
  if (TryEnter(p, up, drUp, observer)) goto UpRight;
LeftDown:
  if (TryEnter(p, down, drDown, observer)) goto DownRight;
LeftDone:
  observer.Finish(p);
  p += 1;  // goes on after left
  switch (EntryKey(*p)) {
    case drLeft: goto LeftUp;
    case drUp: goto UpUp;
    case drDown: goto DownDown;
    default: goto SeedUp;
  }

  // Entered going up: right, left, up.
UpRight:
  if (TryEnter(p, 1, drRight, observer)) goto RightRight;
UpLeft:
  if (TryEnter(p, -1, drLeft, observer)) goto LeftLeft;
UpUp:
  if (TryEnter(p, up, drUp, observer)) goto UpRight;
UpDone:
  observer.Finish(p);
  p -= up;  // goes on after up
  switch (EntryKey(*p)) {
    case drRight: goto RightDown;
    case drLeft: goto LeftDown;
    case drUp: goto UpDone;
    default: goto SeedDown;
  }

  // Entered going down: right, left, down.
DownRight:
  if (TryEnter(p, 1, drRight, observer)) goto RightRight;
DownLeft:
  if (TryEnter(p, -1, drLeft, observer)) goto LeftLeft;
DownDown:
  if (TryEnter(p, down, drDown, observer)) goto DownRight;
DownDone:
  observer.Finish(p);
  p += up;  // down is every pixel's last try, so the one entered from is finished too
  switch (EntryKey(*p)) {
    case drRight: goto RightDone;
    case drLeft: goto LeftDone;
    case drDown: goto DownDone;
    default: goto SeedDone;
  }
}

// Seed test, preparation, seed and walk. Returns false, having touched nothing,
// when (x, y) lies outside ClipRect; then there is no pattern pass either.
template <class TObserver>
bool MarkAndWalk(TXBitmap& bitmap, std::int32_t x, std::int32_t y, TObserver& observer) {
  const TRect& clip = bitmap.ClipRect;
  if (x < clip.Left || x >= clip.Right || y < clip.Top || y >= clip.Bottom) return false;
  MarkBlockedPixels(bitmap);
  std::uint32_t* seed = PixelAddress(bitmap, x, y);
  if (*seed & MarkBlocked) return true;
  *seed |= MarkStart | MarkBlocked | MarkReached;
  observer.Start(seed);
  Walk(seed, bitmap.RowStride / 4, observer);
  return true;
}

}  // namespace floodfill
