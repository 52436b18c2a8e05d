// What a move notes of WorkMap's changes, against a whole copy: seeded random
// old and new bands on a small picture, the old one taken back and the new one
// drawn as a move does, and the boxes handed out copied onto a copy of the
// screen as it was. The screen must then be WorkMap, and every box tight: its
// first and last row and column each hold a changed pixel, so a box one pixel
// smaller on any side would leave one out.
#include <random>

#include <gtest/gtest.h>

#include "ChangedRows.h"
#include "PixelWords.h"

namespace {

struct TRowsCase {
  const char* name;
  int width;
  int height;
  int rounds;
};

void PrintTo(const TRowsCase& c, std::ostream* os) { *os << c.name; }

TRect RandomBox(std::mt19937& rng, int width, int height) {
  auto coord = [&rng](int n) { return std::uniform_int_distribution<int>(-3, n + 3)(rng); };
  const int x1 = coord(width), x2 = coord(width), y1 = coord(height), y2 = coord(height);
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
}

// A few scattered pixels and short runs inside box (cut to the map) get other
// words; some keep their word, as a pen of the picture's colour would.
void Scribble(std::mt19937& rng, TBitmap& map, const TRect& box) {
  const int left = std::max(box.Left, 0), right = std::min(box.Right, map.Width());
  const int top = std::max(box.Top, 0), bottom = std::min(box.Bottom, map.Height());
  if (left >= right || top >= bottom) return;
  const int strokes = std::uniform_int_distribution<int>(0, 12)(rng);
  for (int s = 0; s < strokes; ++s) {
    const int y = std::uniform_int_distribution<int>(top, bottom - 1)(rng);
    const int x = std::uniform_int_distribution<int>(left, right - 1)(rng);
    const int run = std::uniform_int_distribution<int>(1, 40)(rng);
    const std::uint32_t word = std::uniform_int_distribution<std::uint32_t>(0, 3)(rng) == 0 ? map.ScanLine(y)[x] : rng();
    for (int i = x; i < std::min(x + run, right); ++i) map.ScanLine(y)[i] = word;
  }
}

bool ColumnHasChange(const TBitmap& a, const TBitmap& b, const TRect& box, int x) {
  for (int y = box.Top; y < box.Bottom; ++y)
    if (a.ScanLine(y)[x] != b.ScanLine(y)[x]) return true;
  return false;
}

bool RowHasChange(const TBitmap& a, const TBitmap& b, const TRect& box, int y) {
  for (int x = box.Left; x < box.Right; ++x)
    if (a.ScanLine(y)[x] != b.ScanLine(y)[x]) return true;
  return false;
}

class ChangedRowsTest : public ::testing::TestWithParam<TRowsCase> {};

TEST_P(ChangedRowsTest, TheBoxesHoldEveryChangeAndNoMore) {
  const TRowsCase& c = GetParam();
  const unsigned seed = 20261225u + static_cast<unsigned>(c.width * 1000 + c.height);
  std::mt19937 rng(seed);
  TBitmap picture, work, screen, before;
  for (TBitmap* map : {&picture, &work, &screen, &before}) {
    map->SetWidth(c.width);
    map->SetHeight(c.height);
  }
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) picture.ScanLine(y)[x] = (x / 7 + y / 5) % 3 == 0 ? 0x112233u : BackgroundWord;
  TChangedRows rows;
  for (int round = 0; round < c.rounds; ++round) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
    // WorkMap: the picture but for an old band inside oldBox; the screen shows it.
    work.CopyPixels(picture);
    const TRect oldBox = RandomBox(rng, c.width, c.height);
    Scribble(rng, work, oldBox);
    screen.CopyPixels(work);
    before.CopyPixels(work);

    rows.Clear();
    rows.TakeBack(work, picture, oldBox);
    ASSERT_TRUE(SamePixels(work, picture)) << "taken back inside " << oldBox.Left << "," << oldBox.Top;
    const TRect newBox = RandomBox(rng, c.width, c.height);
    Scribble(rng, work, newBox);
    rows.NoteDifferences(work, picture, newBox);

    int boxes = 0;
    int lastBottom = -1;
    rows.ForEachBox([&](const TRect& box) {
      ++boxes;
      ASSERT_LT(box.Left, box.Right);
      ASSERT_LT(box.Top, box.Bottom);
      ASSERT_GE(box.Top, lastBottom) << "boxes come in order of rows, apart";
      lastBottom = box.Bottom;
      // Tight: the changes from the shown state or to the picture reach each edge.
      const auto changedAt = [&](auto&& has, int at) { return has(before, work, box, at) || has(work, picture, box, at) || has(before, picture, box, at); };
      EXPECT_TRUE(changedAt(ColumnHasChange, box.Left)) << "left " << box.Left;
      EXPECT_TRUE(changedAt(ColumnHasChange, box.Right - 1)) << "right " << box.Right;
      EXPECT_TRUE(changedAt(RowHasChange, box.Top)) << "top " << box.Top;
      EXPECT_TRUE(changedAt(RowHasChange, box.Bottom - 1)) << "bottom " << box.Bottom;
      for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x) screen.ScanLine(y)[x] = work.ScanLine(y)[x];
    });
    EXPECT_LE(boxes, TChangedRows::MaxBoxes);
    ASSERT_TRUE(SamePixels(screen, work));
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, ChangedRowsTest,
                         ::testing::Values(TRowsCase{"Small", 48, 36, 400}, TRowsCase{"OneRow", 90, 1, 200},
                                           TRowsCase{"OneColumn", 1, 70, 200}, TRowsCase{"Wide", 300, 40, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
