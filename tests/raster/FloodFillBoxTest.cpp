// The box FloodFill reports as what it changed (FillChangedRect): the history
// records a fill's step from it alone, so a pixel changed outside it would be
// lost to undo. Checked against a full compare of every word of the storage.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include <gtest/gtest.h>

#include "BitmapProbe.h"
#include "RandomFillCases.h"

using namespace fillpictures;

namespace {

bool Inside(const TRect& r, std::int32_t x, std::int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

bool IsEmpty(const TRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }

// The box of the words that differ from the case's picture, outside ClipRect
// included; empty when none does.
TRect ChangedBox(TXBitmap& b, const TRandomCase& c) {
  TRect box{c.width, c.height, 0, 0};
  for (std::int32_t y = 0; y < c.height; ++y) {
    const std::uint32_t* row = b.ScanLine(y);
    const std::uint32_t* was = c.words.data() + static_cast<std::size_t>(y) * c.width;
    for (std::int32_t x = 0; x < c.width; ++x) {
      if (row[x] == was[x]) continue;
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
    }
  }
  return IsEmpty(box) ? TRect{} : box;
}

// The million pictures of the stale-high-byte comparison: seven in eight with
// high bytes left on entry, anywhere in the storage, the rest clean. Every
// changed word must lie in the reported box, and the box in ClipRect, where
// alone the fill may write. A box that is a pixel too small on any side, or
// that leaves out a row or a column whose only change is a cleared high byte,
// fails here.
TEST(FloodFillChangedBox, HoldsEveryChangedWordOnAMillionPictures) {
  constexpr std::uint32_t Pictures = 1000000;
  std::uint32_t changed = 0, onBorder = 0;
  TXBitmap b;
  for (std::uint32_t seed = 1; seed <= Pictures; ++seed) {
    const TRandomCase c = MakeWideCase(seed, seed % 8 != 0);
    c.PaintInto(b);
    b.FloodFill(c.x, c.y);
    const TRect reported = b.FillChangedRect;
    const TRect actual = ChangedBox(b, c);
    if (IsEmpty(actual)) continue;
    ++changed;
    // What the walk alone cannot explain: a change on the top or left border
    // of ClipRect, which the walk never enters.
    const TRect inner{c.clip.Left + 1, c.clip.Top + 1, c.clip.Right - 1, c.clip.Bottom - 1};
    onBorder += !Inside(inner, actual.Left, actual.Top);
    const bool holds = reported.Left <= actual.Left && reported.Top <= actual.Top &&
                       reported.Right >= actual.Right && reported.Bottom >= actual.Bottom;
    const bool inClip = reported.Left >= c.clip.Left && reported.Top >= c.clip.Top &&
                        reported.Right <= c.clip.Right && reported.Bottom <= c.clip.Bottom;
    if (!holds || !inClip) {
      FAIL() << "changed " << testing::PrintToString(actual) << ", reported " << testing::PrintToString(reported)
             << "\n" << c.Describe();
    }
  }
  std::printf("[ box      ] %u of %u fills changed words; in %u a changed word lay on the top or left border\n",
              changed, Pictures, onBorder);
  EXPECT_GT(changed, Pictures / 2);
  EXPECT_GT(onBorder, Pictures / 20);
}

// Fills the walk cannot explain alone, and those where nothing changes: on
// a clean picture the box holds the area, a stale word far from the walk (in
// rows the walk never came near) adds itself, and a fill that changes
// nothing reports an empty box.
TEST(FloodFillChangedBox, CoversStaleWordsFarFromTheWalkAndIsEmptyWhenNothingChanges) {
  struct TCase {
    const char* what;
    std::int32_t seedX, seedY;
    std::int32_t staleX, staleY;  // -1: no stale word
    TRect least;                  // what the box must hold; empty: the box is empty
  };
  // A 30 x 70 picture of background with a one-pixel outline ring at x 0-4,
  // y 0-4, so that a seed at (2, 2) fills the nine pixels inside it; rows
  // from 30 on lie beyond the rows prepared for that walk.
  const TCase cases[] = {
      {"seed outside ClipRect", 40, 2, 20, 60, {}},
      {"seed on an outline, stale word in a far row", 0, 0, 20, 60, {20, 60, 21, 61}},
      {"small area, stale inner word far away", 2, 2, 20, 60, {1, 1, 21, 61}},
      {"small area, stale word on the border", 2, 2, 29, 30, {1, 1, 30, 31}},
      {"small area, clean picture", 2, 2, -1, -1, {1, 1, 4, 4}},
      {"seed on an outline, clean picture", 0, 0, -1, -1, {}},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.what);
    TXBitmap b;
    MakeBitmap(b, 30, 70);
    for (std::int32_t i = 0; i <= 4; ++i)
      WordAt(b, i, 0) = WordAt(b, i, 4) = WordAt(b, 0, i) = WordAt(b, 4, i) = Outline;
    if (t.staleX >= 0) WordAt(b, t.staleX, t.staleY) |= 0x05000000;
    SetFillTool(b, 15);
    b.FloodFill(t.seedX, t.seedY);
    const TRect& r = b.FillChangedRect;
    if (IsEmpty(t.least)) {
      EXPECT_TRUE(IsEmpty(r)) << testing::PrintToString(r);
      continue;
    }
    EXPECT_TRUE(r.Left <= t.least.Left && r.Top <= t.least.Top && r.Right >= t.least.Right &&
                r.Bottom >= t.least.Bottom && r.Left >= 0 && r.Top >= 0 && r.Right <= 30 && r.Bottom <= 70)
        << testing::PrintToString(r);
    // The walk's columns are exact: a small fill is compared only there.
    if (t.staleX < 0) {
      EXPECT_EQ(std::pair(r.Left, r.Right), std::pair(t.least.Left, t.least.Right));
    }
  }
}

}  // namespace
