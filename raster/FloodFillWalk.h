#pragma once
// The flood fill in its steps, for TXBitmap::FloodFill and for the tests that
// watch the walk. Not part of the drawing interface: FloodFill runs the walk
// with TNoObserver, whose calls compile away; a test passes a recorder and can
// read the marks before the pattern pass clears them. Everything here is
// inlined into the fill, so that it is built for the same processor.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FloodFillMarks.h"
#include "FloodFillRows.h"

namespace floodfill {

struct TNoObserver {
  void Start(const std::uint32_t*) {}
  void Enter(const std::uint32_t*, TDirection) {}
  void Finish(const std::uint32_t*) {}
};

// The pattern pass over the whole of ClipRect, for reading the marks after
// MarkAndWalk: reached pixels whose pattern bit is set become FillPixel, every
// other pixel keeps bits 0-23; all high bytes end up 0.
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

// Four pixel words side by side, for testing three pixels of a row at once.
using TWords4 = std::uint32_t __attribute__((vector_size(16)));

inline TWords4 Load4(const std::uint32_t* p) {
  TWords4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void Store4(std::uint32_t* p, TWords4 v) { std::memcpy(p, &v, sizeof v); }

inline bool NoLaneSet(TWords4 v) {
  std::uint64_t halves[2];
  std::memcpy(halves, &v, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

// Enters the four pixels after p going right when none is blocked.
template <class TObserver>
inline bool EnterFourRight(std::uint32_t*& p, TObserver& observer) {
  const TWords4 next = Load4(p + 1);
  if (!NoLaneSet(next & MarkBlocked)) return false;
  Store4(p + 1, next | (MarkReached | MarkBlocked | std::uint32_t{drRight} << 24));
  for (int k = 1; k <= 4; ++k) observer.Enter(p + k, drRight);
  p += 4;
  return true;
}

template <class TObserver>
inline bool EnterFourLeft(std::uint32_t*& p, TObserver& observer) {
  const TWords4 next = Load4(p - 4);
  if (!NoLaneSet(next & MarkBlocked)) return false;
  Store4(p - 4, next | (MarkReached | MarkBlocked | std::uint32_t{drLeft} << 24));
  for (int k = 1; k <= 4; ++k) observer.Enter(p - k, drLeft);
  p -= 4;
  return true;
}

// Whether p, p - 1 and p - 2, returning one after the other along a row they
// were entered by going right, each find up and down blocked: then all three
// are finished. The words read, p - 2 to p + 1 in three rows, all lie in
// ClipRect, because p - 1, the pixel p was entered from, is an inner pixel.
inline bool ThreeFinishGoingLeft(const std::uint32_t* p, std::ptrdiff_t up) {
  const TWords4 blocked = TWords4{} + MarkBlocked;
  const TWords4 open = ((Load4(p - 2 + up) & Load4(p - 2 - up) & blocked) ^ blocked);
  const TWords4 notFromLeft = Load4(p - 2) & (MarkDirection | MarkStart);
  return NoLaneSet((open | notFromLeft) & TWords4{~0u, ~0u, ~0u, 0u});
}

// The same for p, p + 1 and p + 2 along a row entered by going left; the words
// read run from p - 1 to p + 2.
inline bool ThreeFinishGoingRight(const std::uint32_t* p, std::ptrdiff_t up) {
  const TWords4 blocked = TWords4{} + MarkBlocked;
  const TWords4 open = ((Load4(p - 1 + up) & Load4(p - 1 - up) & blocked) ^ blocked);
  const TWords4 notFromRight = (Load4(p - 1) & (MarkDirection | MarkStart)) ^ (std::uint32_t{drLeft} << 24);
  return NoLaneSet((open | notFromRight) & TWords4{0u, ~0u, ~0u, ~0u});
}
}  // namespace detail

// The depth-first walk from the marked seed p; up is the step in words to the
// row above. It is the loop "try t; next t, leaving out the way back; finished:
// step back along the stored direction and go on after it" with the current
// direction t held in the program counter instead of a variable: each label is
// one (direction the pixel was entered by, direction to try) pair, so the skip
// of the way back and "t stays 1 after a step left" are fixed in which label
// follows which. Only a return reads a direction back, from the pixel it
// returns to. Along a row, runs of entries and of finished pixels go four and
// three pixels at a time; rowLeft, the current row's pixel on the left edge of
// ClipRect, and span, the distance to the right edge, keep those wide reads
// inside ClipRect. rows gets the rows beside each row the walk steps into
// ready before the walk reads them.
template <class TObserver>
__attribute__((always_inline)) inline void Walk(std::uint32_t* p, std::uint32_t* rowLeft, const std::ptrdiff_t span,
                                                const std::ptrdiff_t up, TPreparedRows& rows, TObserver& observer) {
  using detail::EntryKey;
  using detail::TryEnter;
  const std::ptrdiff_t down = -up;
  // A step into the row above or below moves the row's left edge with it, and
  // asks for the row after next, which a walk going on that way reads soon.
  auto enterUp = [&](TDirection d) {
    if (!TryEnter(p, up, d, observer)) return false;
    rowLeft += up;
    rows.EnteredUp(rowLeft);
    __builtin_prefetch(p + 2 * up);
    return true;
  };
  auto enterDown = [&](TDirection d) {
    if (!TryEnter(p, down, d, observer)) return false;
    rowLeft += down;
    rows.EnteredDown(rowLeft);
    __builtin_prefetch(p + 2 * down);
    return true;
  };

  // The seed tries right, left, up, down.
  if (TryEnter(p, 1, drRight, observer)) goto RightRight;
SeedLeft:
  if (TryEnter(p, -1, drLeft, observer)) goto LeftLeft;
SeedUp:
  if (enterUp(drUp)) goto UpRight;
SeedDown:
  if (enterDown(drDown)) goto DownRight;
SeedDone:
  observer.Finish(p);
  return;

  // Entered going right: right, up, down.
RightRight:
  while (rowLeft + span - p >= 4 && detail::EnterFourRight(p, observer)) {
  }
RightRightTail:
  if (TryEnter(p, 1, drRight, observer)) goto RightRightTail;
RightUp:
  while (detail::ThreeFinishGoingLeft(p, up)) {
    observer.Finish(p);
    observer.Finish(p - 1);
    observer.Finish(p - 2);
    p -= 3;
    if (EntryKey(*p) != drRight) goto AfterRight;
  }
  if (enterUp(drUp)) goto UpRight;
RightDown:
  if (enterDown(drDown)) goto DownRight;
RightDone:
  observer.Finish(p);
  p -= 1;  // back to the left neighbour, which goes on after right
AfterRight:
  switch (EntryKey(*p)) {
    case drRight: goto RightUp;
    case drUp: goto UpLeft;
    case drDown: goto DownLeft;
    default: goto SeedLeft;
  }

  // Entered going left: left, up, down.
LeftLeft:
  while (p - rowLeft >= 4 && detail::EnterFourLeft(p, observer)) {
  }
LeftLeftTail:
  if (TryEnter(p, -1, drLeft, observer)) goto LeftLeftTail;
LeftUp:
  while (detail::ThreeFinishGoingRight(p, up)) {
    observer.Finish(p);
    observer.Finish(p + 1);
    observer.Finish(p + 2);
    p += 3;
    if (EntryKey(*p) != drLeft) goto AfterLeft;
  }
  if (enterUp(drUp)) goto UpRight;
LeftDown:
  if (enterDown(drDown)) goto DownRight;
LeftDone:
  observer.Finish(p);
  p += 1;  // goes on after left
AfterLeft:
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
  if (enterUp(drUp)) goto UpRight;
UpDone:
  observer.Finish(p);
  p -= up;  // goes on after up
  rowLeft -= up;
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
  if (enterDown(drDown)) goto DownRight;
DownDone:
  observer.Finish(p);
  p += up;  // down is every pixel's last try, so the one entered from is finished too
  rowLeft += up;
  switch (EntryKey(*p)) {
    case drRight: goto RightDone;
    case drLeft: goto LeftDone;
    case drDown: goto DownDone;
    default: goto SeedDone;
  }
}

// Seed and walk, with the seed's row and the rows beside it prepared.
template <class TObserver>
__attribute__((always_inline)) inline void WalkFromSeed(const TClipRows& clip, TPreparedRows& rows, std::int32_t x,
                                                        std::int32_t y, TObserver& observer) {
  std::uint32_t* seed = clip.Row(y) + (x - clip.left);
  if (*seed & MarkBlocked) return;
  *seed |= MarkStart | MarkBlocked | MarkReached;
  observer.Start(seed);
  Walk(seed, clip.Row(y), clip.width - 1, clip.stride / 4, rows, observer);
}

// Seed test, preparation, seed and walk, leaving the marks of every pixel of
// ClipRect as a preparation pass over the whole of it and the walk leave them.
// Returns false, having touched nothing, when (x, y) lies outside ClipRect;
// then there is no pattern pass either.
template <class TObserver>
bool MarkAndWalk(TXBitmap& bitmap, std::int32_t x, std::int32_t y, TObserver& observer) {
  const TRect& c = bitmap.ClipRect;
  if (x < c.Left || x >= c.Right || y < c.Top || y >= c.Bottom) return false;
  const TClipRows clip(bitmap);
  TPreparedRows rows(clip, y);
  WalkFromSeed(clip, rows, x, y, observer);
  rows.PrepareRest();
  return true;
}

}  // namespace floodfill
