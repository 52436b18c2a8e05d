#pragma once
// The flood fill in its steps, for TXBitmap::FloodFill and for the tests that
// watch the walk. Not part of the drawing interface: FloodFill runs the walk
// with TNoObserver, whose calls compile away; a test passes a recorder and can
// read the marks before the pattern pass clears them. Everything here is
// inlined into the fill, so that it is built for the same processor.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FloodFillLanes.h"
#include "FloodFillMarks.h"
#include "FloodFillRows.h"

namespace flood_fill {

struct TNoObserver {
  void Start(const std::uint32_t*) {}
  void Enter(const std::uint32_t*, TDirection) {}
  void Finish(const std::uint32_t*) {}
};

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

template <class TWords>
constexpr std::uint32_t Lanes = sizeof(TWords) / 4;

// How many of the N pixels after p, going right, the walk enters one after the
// other: those before the first blocked one.
template <int N, class TMasks>
inline std::uint32_t OpenRunRight(const std::uint32_t* p) {
  const unsigned blocked = TMasks::template Blocked<N>(p + 1);
  return blocked ? static_cast<std::uint32_t>(__builtin_ctz(blocked)) : N;
}

// The same going left: lane N - 1 is p - 1.
template <int N, class TMasks>
inline std::uint32_t OpenRunLeft(const std::uint32_t* p) {
  const unsigned blocked = TMasks::template Blocked<N>(p - N);
  return blocked ? static_cast<std::uint32_t>(N - 1 - (31 - __builtin_clz(blocked))) : N;
}

// Enters the first k pixels after p going right, in one store.
template <class TWords, class TObserver>
inline void EnterRunRight(std::uint32_t*& p, std::uint32_t k, TObserver& observer) {
  constexpr std::uint32_t entered = MarkReached | MarkBlocked | std::uint32_t{drRight} << 24;
  TWords marks = TWords{} + entered, next;
  lanes::KeepLanes(marks, 0, k);
  lanes::Load(next, p + 1);
  next |= marks;
  lanes::Store(p + 1, next);
  for (std::uint32_t j = 1; j <= k; ++j) observer.Enter(p + j, drRight);
  p += k;
}

template <class TWords, class TObserver>
inline void EnterRunLeft(std::uint32_t*& p, std::uint32_t k, TObserver& observer) {
  constexpr std::uint32_t n = Lanes<TWords>;
  constexpr std::uint32_t entered = MarkReached | MarkBlocked | std::uint32_t{drLeft} << 24;
  TWords marks = TWords{} + entered, next;
  lanes::KeepLanes(marks, n - k, n);
  lanes::Load(next, p - n);
  next |= marks;
  lanes::Store(p - n, next);
  for (std::uint32_t j = 1; j <= k; ++j) observer.Enter(p - j, drLeft);
  p -= k;
}

// Whether p and the n - 2 pixels before it (n the lanes of TWords), returning
// one after the other along a row they were entered by going right, each find
// up and down blocked: then all of them are finished. The words read run from
// p - n + 2 to p + 1 in three rows; for n = 4 they lie in ClipRect because
// p - 1, the pixel p was entered from, is an inner pixel; wider, the caller
// keeps them there.
template <class TWords>
inline bool FinishRunGoingLeft(const std::uint32_t* p, std::ptrdiff_t up) {
  constexpr std::uint32_t n = Lanes<TWords>;
  const std::uint32_t* first = p - (n - 2);
  TWords above, below, here;
  lanes::Load(above, first + up);
  lanes::Load(below, first - up);
  lanes::Load(here, first);
  // A lane fails where up or down is open or the pixel was not entered going right.
  TWords fails = ((above & below & MarkBlocked) ^ MarkBlocked) | (here & (MarkDirection | MarkStart));
  lanes::KeepLanes(fails, 0, n - 1);
  return lanes::NoLaneSet(fails);
}

// The same for p and the n - 2 pixels after it along a row entered by going
// left; the words read run from p - 1 to p + n - 2.
template <class TWords>
inline bool FinishRunGoingRight(const std::uint32_t* p, std::ptrdiff_t up) {
  constexpr std::uint32_t n = Lanes<TWords>;
  const std::uint32_t* first = p - 1;
  TWords above, below, here;
  lanes::Load(above, first + up);
  lanes::Load(below, first - up);
  lanes::Load(here, first);
  TWords fails = ((above & below & MarkBlocked) ^ MarkBlocked) |
                 ((here & (MarkDirection | MarkStart)) ^ (std::uint32_t{drLeft} << 24));
  lanes::KeepLanes(fails, 1, n);
  return lanes::NoLaneSet(fails);
}
}  // namespace detail

// The leftmost and rightmost columns the walk entered, counted from the left
// edge of ClipRect, looked at only where a run of entries along a row ends.
// (Its rows need no count of their own: the walk enters only prepared rows.)
struct TEntered {
  std::ptrdiff_t leftmost, rightmost;
};

// The depth-first walk from the marked seed p; up is the step in words to the
// row above. It is the loop "try t; next t, leaving out the way back; finished:
// step back along the stored direction and go on after it" with the current
// direction t held in the program counter instead of a variable: each label is
// one (direction the pixel was entered by, direction to try) pair, so the skip
// of the way back and "t stays 1 after a step left" are fixed in which label
// follows which. Only a return reads a direction back, from the pixel it
// returns to. Along a row, runs of entries go four pixels at a time and then
// eight, their length read from a mask of the blocked ones; runs of finished
// pixels go three at a time and then seven; rowLeft, the current row's pixel
// on the left edge of ClipRect, and span, the distance to the right edge, keep
// those wide reads inside ClipRect. rows gets the rows beside each row the
// walk steps into ready before the walk reads them; entered records how far
// the walk went along the rows.
template <class TMasks, class TObserver>
__attribute__((always_inline)) inline void Walk(std::uint32_t* p, std::uint32_t* rowLeft, const std::ptrdiff_t span,
                                                const std::ptrdiff_t up, TPreparedRows& rows, TObserver& observer,
                                                TEntered& entered) {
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
  // Along the row: four pixels, then eight at a time once four were open.
  if (rowLeft + span - p >= 4) {
    std::uint32_t k = detail::OpenRunRight<4, TMasks>(p);
    detail::EnterRunRight<lanes::TWords4>(p, k, observer);
    if (k < 4) goto RightRunEnd;
    for (;;) {
      if (rowLeft + span - p >= 8) {
        k = detail::OpenRunRight<8, TMasks>(p);
        detail::EnterRunRight<lanes::TWords8>(p, k, observer);
        if (k < 8) goto RightRunEnd;
      } else if (rowLeft + span - p >= 4) {
        k = detail::OpenRunRight<4, TMasks>(p);
        detail::EnterRunRight<lanes::TWords4>(p, k, observer);
        if (k < 4) goto RightRunEnd;
      } else {
        break;
      }
    }
  }
RightRightTail:
  if (TryEnter(p, 1, drRight, observer)) goto RightRightTail;
RightRunEnd:
  if (p - rowLeft > entered.rightmost) entered.rightmost = p - rowLeft;
RightUp:
  // Finished pixels three at a time, then seven once three were.
  while (detail::FinishRunGoingLeft<lanes::TWords4>(p, up)) {
    for (int j = 0; j < 3; ++j) observer.Finish(p - j);
    p -= 3;
    if (EntryKey(*p) != drRight) goto AfterRight;
    while (p - rowLeft >= 6 && detail::FinishRunGoingLeft<lanes::TWords8>(p, up)) {
      for (int j = 0; j < 7; ++j) observer.Finish(p - j);
      p -= 7;
      if (EntryKey(*p) != drRight) goto AfterRight;
    }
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
  if (p - rowLeft >= 4) {
    std::uint32_t k = detail::OpenRunLeft<4, TMasks>(p);
    detail::EnterRunLeft<lanes::TWords4>(p, k, observer);
    if (k < 4) goto LeftRunEnd;
    for (;;) {
      if (p - rowLeft >= 8) {
        k = detail::OpenRunLeft<8, TMasks>(p);
        detail::EnterRunLeft<lanes::TWords8>(p, k, observer);
        if (k < 8) goto LeftRunEnd;
      } else if (p - rowLeft >= 4) {
        k = detail::OpenRunLeft<4, TMasks>(p);
        detail::EnterRunLeft<lanes::TWords4>(p, k, observer);
        if (k < 4) goto LeftRunEnd;
      } else {
        break;
      }
    }
  }
LeftLeftTail:
  if (TryEnter(p, -1, drLeft, observer)) goto LeftLeftTail;
LeftRunEnd:
  if (p - rowLeft < entered.leftmost) entered.leftmost = p - rowLeft;
LeftUp:
  while (detail::FinishRunGoingRight<lanes::TWords4>(p, up)) {
    for (int j = 0; j < 3; ++j) observer.Finish(p + j);
    p += 3;
    if (EntryKey(*p) != drLeft) goto AfterLeft;
    while (rowLeft + span - p >= 6 && detail::FinishRunGoingRight<lanes::TWords8>(p, up)) {
      for (int j = 0; j < 7; ++j) observer.Finish(p + j);
      p += 7;
      if (EntryKey(*p) != drLeft) goto AfterLeft;
    }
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
// Returns the columns the walk entered, as a box over all rows of ClipRect,
// empty when it entered none.
template <class TMasks, class TObserver>
__attribute__((always_inline)) inline TRect WalkFromSeed(const TClipRows& clip, TPreparedRows& rows, std::int32_t x,
                                                         std::int32_t y, TObserver& observer) {
  std::uint32_t* seed = clip.Row(y) + (x - clip.left);
  if (*seed & MarkBlocked) return {};
  *seed |= MarkStart | MarkBlocked | MarkReached;
  observer.Start(seed);
  TEntered entered{x - clip.left, x - clip.left};
  Walk<TMasks>(seed, clip.Row(y), clip.width - 1, clip.stride / 4, rows, observer, entered);
  return {clip.left + static_cast<std::int32_t>(entered.leftmost), clip.top,
          clip.left + static_cast<std::int32_t>(entered.rightmost) + 1, clip.bottom};
}

}  // namespace flood_fill
