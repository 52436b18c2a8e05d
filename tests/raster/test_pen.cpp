// The round pen: masks, stamps, dots and lines.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "BitmapProbe.h"
#include "Unit3.h"

namespace {

// Checks the round pen by its results: the mask SetPenWidth builds, the cells StampPen sets from
// it, and the pixels and ChangedRect that PenDot and PenLine leave. The usual path is to make a
// bitmap, choose the pen with UseInk, draw, and compare the pixels equal to Ink with a list of
// points in row order. That only works while nothing else in the bitmap holds Ink, so tests that
// draw several lines refill it with BackgroundWord where earlier ink would blur the result.
constexpr std::int32_t Min = INT32_MIN;
constexpr std::int32_t Max = INT32_MAX;
// The word holds the colour value with its outer bytes swapped, and its two lowest bits hold the
// level: 0x60 ends in binary 00, which is level 0.
constexpr std::uint32_t Ink = 0x204060;  // pen colour value 0x604020 at level 0

// Width 0 is a legal argument and gives a pen that sets no pixel.
void UseInk(TXBitmap& b, std::uint8_t width) {
  b.SetPenColor(0x604020);
  b.SetPenLevel(0);
  b.SetPenWidth(width);
}

// Masks ------------------------------------------------------------------

struct MaskCase {
  std::uint8_t width;
  // The cells left of and above the pen point: (width - 1) / 2, so even widths reach one cell
  // further right and down. Width 4 has radius 1 and covers x - 1 to x + 2.
  std::uint8_t radius;
  // One word per row from the top, bit j for column j from the left. For width 4 the first row 0x6
  // sets columns 1 and 2 and leaves both corners out.
  std::vector<std::uint32_t> words;
  friend void PrintTo(const MaskCase& c, std::ostream* os) { *os << "width " << int(c.width); }
};

class PenMaskOfWidth : public testing::TestWithParam<MaskCase> {};

TEST_P(PenMaskOfWidth, IsTheRoundPenOfTheTable) {
  const MaskCase& c = GetParam();
  TXBitmap b;
  b.SetPenWidth(c.width);
  EXPECT_EQ(b.PenWidth, c.width);
  EXPECT_EQ(b.PenRadius, c.radius);
  // Runs over all 32 words, since those past the width must be zero too.
  for (std::size_t i = 0; i < 32; ++i)
    EXPECT_EQ(b.PenMask[i], i < c.words.size() ? c.words[i] : 0u) << "word " << i;
}

TEST_P(PenMaskOfWidth, StampPutsTheMaskWithItsTopLeftCellAtPointMinusRadius) {
  const MaskCase& c = GetParam();
  TXBitmap b;
  MakeBitmap(b, 24, 24);
  UseInk(b, c.width);
  b.StampPen(10, 10);
  // Built row by row with x rising, because the comparison with PixelsEqualTo depends on order.
  // For width 4 the first word 0x6 has bits 1 and 2, and with radius 1 these become (10, 9) and
  // (11, 9).
  Points expected;
  for (int i = 0; i < c.width; ++i)
    for (int j = 0; j < c.width; ++j)
      if (c.words[i] >> j & 1) expected.emplace_back(10 - c.radius + j, 10 - c.radius + i);
  EXPECT_EQ(PixelsEqualTo(b, Ink), expected) << Picture(b, Ink);
}

INSTANTIATE_TEST_SUITE_P(Widths1To8, PenMaskOfWidth,
                         testing::Values(MaskCase{1, 0, {0x1}}, MaskCase{2, 0, {0x3, 0x3}},
                                         MaskCase{3, 1, {0x7, 0x7, 0x7}}, MaskCase{4, 1, {0x6, 0xF, 0xF, 0x6}},
                                         MaskCase{5, 2, {0xE, 0x1F, 0x1F, 0x1F, 0xE}},
                                         MaskCase{6, 2, {0x1E, 0x3F, 0x3F, 0x3F, 0x3F, 0x1E}},
                                         MaskCase{7, 3, {0x1C, 0x3E, 0x7F, 0x7F, 0x7F, 0x3E, 0x1C}},
                                         MaskCase{8, 3, {0x3C, 0x7E, 0xFF, 0xFF, 0xFF, 0xFF, 0x7E, 0x3C}}),
                         [](const auto& info) { return "Width" + std::to_string(info.param.width); });

// No table is given for these widths, so properties stand in for it: no empty row, nothing outside
// the square, symmetry both ways, full middle rows and open corners.
TEST(PenMask, WiderPensAreSymmetricDiscsInsideTheirSquare) {
  for (int w = 9; w <= 32; ++w) {
    TXBitmap b;
    b.SetPenWidth(static_cast<std::uint8_t>(w));
    // Shifting a 32-bit value by 32 is undefined in C++, so the full row of the widest pen is
    // written out.
    const std::uint32_t full = w == 32 ? 0xFFFFFFFFu : (1u << w) - 1;
    for (int i = 0; i < 32; ++i) {
      const std::uint32_t word = b.PenMask[i];
      if (i >= w) {
        EXPECT_EQ(word, 0u) << "width " << w << " word " << i;
        continue;
      }
      EXPECT_NE(word, 0u) << "width " << w << " row " << i << " is empty";
      EXPECT_EQ(word & ~full, 0u) << "width " << w << " row " << i << " reaches beyond the square";
      // Row i is paired with row w - 1 - i; for width 9 row 0 must equal row 8, and row 4 is its
      // own partner.
      EXPECT_EQ(word, b.PenMask[w - 1 - i]) << "width " << w << " row " << i << " not mirrored top to bottom";
      for (int j = 0; j < w; ++j)
        EXPECT_EQ(word >> j & 1, word >> (w - 1 - j) & 1) << "width " << w << " row " << i << " column " << j;
    }
    // The middle rows span the whole square; the corner cell lies outside the circle.
    EXPECT_EQ(b.PenMask[(w - 1) / 2], full) << "width " << w;
    EXPECT_EQ(b.PenMask[0] & 1, 0u) << "width " << w;
  }
}

TEST(SetPenWidth, TheSameWidthRebuildsNothingAndWidthsAbove32Become32) {
  TXBitmap b;
  b.SetPenWidth(3);
  b.PenMask[0] = 0x5;  // a mark that only a rebuild would remove
  b.SetPenWidth(3);
  // A rebuilt mask of width 3 would have 0x7 here, as in the table for widths 1 to 8.
  EXPECT_EQ(b.PenMask[0], 0x5u);

  TXBitmap reference;
  reference.SetPenWidth(32);
  // Going from width 3 to 40 must rebuild, so the comparison below also shows that the mark 0x5 is
  // gone.
  b.SetPenWidth(40);
  EXPECT_EQ(b.PenWidth, 32);
  EXPECT_EQ(b.PenRadius, 15);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(b.PenMask[i], reference.PenMask[i]) << "word " << i;
}

// All three drawing calls must accept an empty pen; the line is long enough to take several steps.
TEST(SetPenWidth, WidthZeroStampsNothing) {
  TXBitmap b;
  MakeBitmap(b, 8, 8);
  UseInk(b, 0);
  b.StampPen(3, 3);
  b.PenDot(4, 4);
  b.PenLine(0, 0, 7, 5);
  EXPECT_TRUE(PixelsEqualTo(b, Ink).empty()) << Picture(b, Ink);
}

// Stamps -----------------------------------------------------------------

struct StampCase {
  const char* what;
  std::uint8_t width;
  // Right and Bottom are exclusive, so {2, 2, 6, 6} lets through columns and rows 2 to 5.
  TRect clip;
  Point at;
  // Must be sorted by y and then x, since it is compared element by element with the pixels found.
  Points expected;  // in row order
  friend void PrintTo(const StampCase& c, std::ostream* os) { *os << c.what; }
};

class StampOn8x8 : public testing::TestWithParam<StampCase> {};

TEST_P(StampOn8x8, SetsTheCellsInsideClipRect) {
  const StampCase& c = GetParam();
  TXBitmap b;
  MakeBitmap(b, 8, 8);
  b.SetClipRect(c.clip);
  UseInk(b, c.width);
  // An empty rectangle that no stamp here would produce by chance, set after the clip and pen
  // calls so that only StampPen could alter it.
  b.ChangedRect = {7, 7, 7, 7};
  b.StampPen(c.at.first, c.at.second);
  EXPECT_EQ(PixelsEqualTo(b, Ink), c.expected) << Picture(b, Ink);
  EXPECT_EQ(b.ChangedRect, (TRect{7, 7, 7, 7})) << "a stamp leaves ChangedRect alone";
}

const TRect Whole{0, 0, 8, 8};

// The cut cases follow from the mask and the radius. Width 4 at (-2, 5) covers columns -3 to 0 and
// rows 4 to 7; only mask column 3 lands on the bitmap, and it is set just in the two middle rows,
// which gives (0, 5) and (0, 6). Width 3 at (6, 6) covers 5 to 7 each way, and the clip ends
// before 6, which leaves (5, 5). The cases just beyond a side miss by a single cell: width 4 at x
// = 9 starts at column 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, StampOn8x8,
    testing::Values(
        StampCase{"width 2 reaches right and down", 2, Whole, {5, 5}, {{5, 5}, {6, 5}, {5, 6}, {6, 6}}},
        StampCase{"width 3 is centred",
                  3,
                  Whole,
                  {5, 5},
                  {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {5, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}}},
        StampCase{"width 4 covers x-1 to x+2",
                  4,
                  Whole,
                  {2, 2},
                  {{2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 4}}},
        StampCase{"across the left edge only its last column shows", 4, Whole, {-2, 5}, {{0, 5}, {0, 6}}},
        StampCase{"across the bottom right corner",
                  5,
                  Whole,
                  {7, 7},
                  {{6, 5}, {7, 5}, {5, 6}, {6, 6}, {7, 6}, {5, 7}, {6, 7}, {7, 7}}},
        StampCase{"across a clip corner", 3, {2, 2, 6, 6}, {2, 2}, {{2, 2}, {3, 2}, {2, 3}, {3, 3}}},
        StampCase{"against the exclusive clip sides", 3, {2, 2, 6, 6}, {6, 6}, {{5, 5}}},
        StampCase{"just beyond the left side", 4, Whole, {-3, 4}, {}},
        StampCase{"just beyond the right side", 4, Whole, {9, 4}, {}},
        StampCase{"just above the top", 4, Whole, {4, -3}, {}},
        StampCase{"just below the bottom", 4, Whole, {4, 9}, {}},
        StampCase{"just outside a clip side", 3, {2, 2, 6, 6}, {7, 3}, {}},
        // Far out: the address of such a cell lies gigabytes away, so a stamp that
        // read or wrote it would crash; it must cost only its coordinate test.
        StampCase{"at the lowest corner", 32, Whole, {Min, Min}, {}},
        StampCase{"at the highest corner", 32, Whole, {Max, Max}, {}},
        StampCase{"far left", 32, Whole, {Min, 4}, {}},
        StampCase{"far right", 32, Whole, {Max, 4}, {}},
        StampCase{"far up", 32, Whole, {4, Min}, {}},
        StampCase{"far down", 32, Whole, {4, Max}, {}}),
    [](const auto& info) { return CaseName(info.param.what); });

// The margin is width / 2 + 2 in whole numbers: 3 / 2 + 2 = 3 and 32 / 2 + 2 = 18. It is the same
// on all four sides although even pens reach further right and down.
TEST(PenDot, StampsAndSetsChangedRectToThePointWidenedByTheMargin) {
  struct Row {
    std::uint8_t width, margin;
  };
  for (const Row& r : {Row{1, 2}, Row{2, 3}, Row{3, 3}, Row{4, 4}, Row{32, 18}}) {
    TXBitmap b;
    MakeBitmap(b, 40, 40);
    UseInk(b, r.width);
    b.PenDot(20, 20);
    EXPECT_EQ(b.ChangedRect, (TRect{20 - r.margin, 20 - r.margin, 20 + r.margin, 20 + r.margin}))
        << "width " << int(r.width);
    EXPECT_EQ(WordAt(b, 20, 20), Ink) << "width " << int(r.width);
  }
  TXBitmap b;
  MakeBitmap(b, 40, 40);
  UseInk(b, 4);
  // Near two edges the widened box is cut to the bitmap: (-3, 34, 5, 42) becomes (0, 34, 5, 40).
  b.PenDot(1, 38);
  EXPECT_EQ(b.ChangedRect, (TRect{0, 34, 5, 40}));
}

// Lines ------------------------------------------------------------------

struct LineCase {
  const char* what;
  std::int32_t x1, y1, x2, y2;
  // Listed from start to end and all distinct; the test sorts them with RowOrder before comparing.
  Points points;  // the pen points in order
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }
};

class PenLineOfWidth1 : public testing::TestWithParam<LineCase> {};

TEST_P(PenLineOfWidth1, HitsThePointsOfTheFloatAnalyser) {
  const LineCase& c = GetParam();
  TXBitmap b;
  MakeBitmap(b, 12, 12);
  UseInk(b, 1);
  b.PenLine(c.x1, c.y1, c.x2, c.y2);
  // One pixel per point and no pixel twice: the points are distinct, so the
  // pixel set shows every stamp.
  EXPECT_EQ(PixelsEqualTo(b, Ink), RowOrder(c.points)) << Picture(b, Ink);
  // Tests the table entry and not the drawing: a set of pixels cannot show direction, so this
  // keeps the list starting at the line's first end.
  EXPECT_EQ(c.points.front(), (Point{c.x1, c.y1}));
  // The margin for width 1 is 2. For the line from (3, 0) to (0, 1) the box (-2, -2, 5, 3) is cut
  // to (0, 0, 5, 3).
  EXPECT_EQ(b.ChangedRect, IntersectRects({std::min(c.x1, c.x2) - 2, std::min(c.y1, c.y2) - 2,
                                           std::max(c.x1, c.x2) + 2, std::max(c.y1, c.y2) + 2},
                                          {0, 0, 12, 12}));
}

// The longer axis moves one pixel per point, and the other adds a fraction and is rounded. From
// (0, 0) to (5, 2) y grows by 0.4: 0, 0.4, 0.8, 1.2, 1.6, 2 give rows 0, 0, 1, 1, 2, 2. An exact
// half goes up, as from (0, 0) to (1, 2), where x = 0.5 gives column 1. Reversed lines are listed
// because the rounding need not mirror.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, PenLineOfWidth1,
    testing::Values(
        LineCase{"0 0 to 3 1", 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        LineCase{"0 0 to 1 2", 0, 0, 1, 2, {{0, 0}, {1, 1}, {1, 2}}},
        LineCase{"0 0 to 5 2", 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        LineCase{"3 0 to 0 1", 3, 0, 0, 1, {{3, 0}, {2, 0}, {1, 1}, {0, 1}}},
        // The y increment -0.3 in 32 bits is slightly more than 0.3, so the sixth
        // point is (5, 8) and not (5, 9).
        LineCase{"10 10 to 0 7",
                 10,
                 10,
                 0,
                 7,
                 {{10, 10}, {9, 10}, {8, 9}, {7, 9}, {6, 9}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 7}, {0, 7}}},
        LineCase{"2 3 to 2 3", 2, 3, 2, 3, {{2, 3}}},
        LineCase{"horizontal", 0, 5, 4, 5, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}},
        LineCase{"horizontal reversed", 4, 5, 0, 5, {{4, 5}, {3, 5}, {2, 5}, {1, 5}, {0, 5}}},
        LineCase{"vertical up", 7, 4, 7, 1, {{7, 4}, {7, 3}, {7, 2}, {7, 1}}},
        LineCase{"diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        LineCase{"diagonal up and left", 9, 6, 6, 3, {{9, 6}, {8, 5}, {7, 4}, {6, 3}}}),
    [](const auto& info) { return CaseName(info.param.what); });

// Beyond the top or left edge positions are truncated toward zero, not down, so
// a line from outside reaches in earlier than rounding down would let it.
struct EdgeLineCase {
  const char* what;
  std::int32_t x1, y1, x2, y2;
  std::uint8_t width;
  // Holds only pixels on the 8 x 8 bitmap, unlike LineCase, where every pen point is listed.
  Points visible;  // in row order
  friend void PrintTo(const EdgeLineCase& c, std::ostream* os) { *os << c.what; }
};

class PenLineFromOutside : public testing::TestWithParam<EdgeLineCase> {};

TEST_P(PenLineFromOutside, ShowsOnlyWhatReachesIn) {
  const EdgeLineCase& c = GetParam();
  TXBitmap b;
  MakeBitmap(b, 8, 8);
  UseInk(b, c.width);
  b.PenLine(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(PixelsEqualTo(b, Ink), c.visible) << Picture(b, Ink);
}

// The rounded positions fit adding a half and then dropping the fraction toward zero: -1 becomes
// -0.5 and then 0, whereas rounding down would leave it at -1 and hide that point.
INSTANTIATE_TEST_SUITE_P(
    Cases, PenLineFromOutside,
    testing::Values(
        // y positions -3, -2, -1, 0 round to -2, -1, 0, 0: (1, 0) shows.
        EdgeLineCase{"from above", 4, -4, 0, 0, 1, {{0, 0}, {1, 0}}},
        // x positions -3, -2, -1, 0 round to -2, -1, 0, 0: (0, 1) shows.
        EdgeLineCase{"from the left", -4, 4, 0, 0, 1, {{0, 0}, {0, 1}}},
        // Stamps at y -6, -4, -3, -2, -1: the lowest row of the last one reaches row 0.
        EdgeLineCase{"a wide pen from above", 3, -6, 3, -2, 3, {{2, 0}, {3, 0}, {4, 0}}},
        EdgeLineCase{"wholly outside", -20, -3, 30, -9, 4, {}}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(PenLine, EqualEndsActAsPenDot) {
  TXBitmap b;
  MakeBitmap(b, 10, 10);
  UseInk(b, 3);
  b.PenLine(1, 8, 1, 8);
  EXPECT_EQ(PixelsEqualTo(b, Ink),
            (Points{{0, 7}, {1, 7}, {2, 7}, {0, 8}, {1, 8}, {2, 8}, {0, 9}, {1, 9}, {2, 9}}));
  // The box is the one PenDot gives: margin 3 around (1, 8) is (-2, 5, 4, 11), cut to the bitmap.
  EXPECT_EQ(b.ChangedRect, (TRect{0, 5, 4, 10}));
}

// The first line's box covers the whole bitmap, so a rectangle that merged both lines would be (0,
// 0, 50, 50) and fail. The second line alone gives 10 - 4, 25 - 4, 20 + 4 and 30 + 4.
TEST(PenLine, ChangedRectDescribesTheLastLineAlone) {
  TXBitmap b;
  MakeBitmap(b, 50, 50);
  UseInk(b, 4);
  b.PenLine(0, 0, 49, 49);
  b.PenLine(20, 30, 10, 25);
  EXPECT_EQ(b.ChangedRect, (TRect{6, 21, 24, 34}));
}

// A pixel of a lower level stays when a pen of a higher level passes over it, while the level-3
// background gives way to a level-3 pen. This lets a grid be drawn after the shapes without
// cutting through them.
TEST(PenLine, AGridLineAtLevel3PassesOverOutlinesAndFills) {
  TXBitmap b;
  MakeBitmap(b, 30, 12);
  WordAt(b, 20, 3) = 0x111100;  // outline, level 0
  WordAt(b, 20, 7) = 0x222202;  // fill, level 2
  b.SetPenColor(0xFF8080);
  b.SetPenLevel(3);
  b.SetPenWidth(1);
  b.PenLine(20, 0, 20, 11);
  Points expected;
  for (int y = 0; y < 12; ++y)
    if (y != 3 && y != 7) expected.emplace_back(20, y);
  // The pen colour 0xFF8080 with its outer bytes swapped; its lowest two bits are already 3, so
  // setting the level changes nothing in it.
  EXPECT_EQ(PixelsEqualTo(b, 0x8080FF), expected);
  EXPECT_EQ(WordAt(b, 20, 3), 0x111100u);
  EXPECT_EQ(WordAt(b, 20, 7), 0x222202u);
}

TEST(PenLine, DifferencesBeyondInt32StillDrawTheVisiblePart) {
  // dx = INT32_MAX + 10 does not fit 32 bits; wrapped, the line would run left.
  TXBitmap b;
  MakeBitmap(b, 16, 16);
  UseInk(b, 1);
  b.PenLine(-10, 5, Max, 5);
  b.PenLine(3, -10, 3, Max);
  Points expected;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (y == 5 || x == 3) expected.emplace_back(x, y);
  EXPECT_EQ(PixelsEqualTo(b, Ink), expected) << Picture(b, Ink);
  // Belongs to the second line only: 3 - 2 and 3 + 2 across, the full height down. Max + 2 does
  // not fit 32 bits either, so the margin must not wrap before the box is cut.
  EXPECT_EQ(b.ChangedRect, (TRect{1, 0, 5, 16}));

  FillAll(b, BackgroundWord);
  b.PenLine(-5, -5, Max, Max);
  EXPECT_EQ(b.ChangedRect, (TRect{0, 0, 16, 16}));
  EXPECT_EQ(WordAt(b, 0, 0), Ink);
  EXPECT_EQ(WordAt(b, 15, 15), Ink);
}

// Inside an 801 x 601 bitmap, the drawing area's size, every line ends on its
// end point and steps exactly one pixel along its major axis per stamp.
TEST(PenLine, RandomLinesInsideTheDrawingAreaEndOnTheirEndPoint) {
  // The fixed seed gives the same generator output on each run, so a failure comes back.
  std::mt19937 random(20240601);
  // Both limits are included and match the last column and row of the bitmap, so no pixel of a
  // line is cut off and the counts below hold exactly.
  std::uniform_int_distribution<std::int32_t> xs(0, 800), ys(0, 600);
  TXBitmap b;
  MakeBitmap(b, 801, 601);
  UseInk(b, 1);
  for (int n = 0; n < 150; ++n) {
    const std::int32_t x1 = xs(random), y1 = ys(random), x2 = xs(random), y2 = ys(random);
    FillAll(b, BackgroundWord);
    b.PenLine(x1, y1, x2, y2);
    const Points hit = PixelsEqualTo(b, Ink);
    // When both distances are equal x counts as the major axis; on a diagonal either would do.
    const bool yMajor = std::abs(y2 - y1) > std::abs(x2 - x1);
    // Both ends are stamped, hence the 1: from (0, 0) to (3, 1) takes 4 stamps.
    const std::size_t stamps = static_cast<std::size_t>(std::max(std::abs(x2 - x1), std::abs(y2 - y1))) + 1;
    std::set<std::int32_t> majors;
    for (const Point& p : hit) majors.insert(yMajor ? p.second : p.first);
    const std::set<Point> hitSet(hit.begin(), hit.end());
    SCOPED_TRACE(testing::Message() << "line (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")");
    EXPECT_EQ(hit.size(), stamps);
    // With as many different major coordinates as pixels, no step was skipped and none left two
    // pixels side by side across the line.
    EXPECT_EQ(majors.size(), stamps);
    EXPECT_TRUE(hitSet.count({x1, y1}));
    EXPECT_TRUE(hitSet.count({x2, y2}));
  }
}

// Far from 0 the float steps drift off the box of the end points; ChangedRect
// must still hold every pixel the line changed, wherever its ends lie in the
// 16-bit range the tools pass: one end on or near a 21 x 15 bitmap, the other
// stepped round the border of the range (both ways), and pairs anywhere in it.
TEST(PenLine, ChangedRectHoldsEveryChangedPixelOverThe16BitRange) {
  // The bitmap is kept small because it is refilled and searched for each of the 12384 draws: 3096
  // lines at four widths.
  TXBitmap b;
  MakeBitmap(b, 21, 15);
  std::mt19937 random(20261224);
  // The near end may lie up to 6 pixels outside the bitmap on any side: its last column is 20 and
  // its last row 14.
  std::uniform_int_distribution<std::int32_t> nearX(-6, 26), nearY(-6, 20), anywhere(-32768, 32767);
  std::vector<std::pair<Point, Point>> lines;
  // 262 values of t, each giving a point on all four sides of the range and each point a line both
  // ways: 2096 lines.
  for (std::int32_t t = -32768; t <= 32767; t += 251)
    for (const Point& far : {Point{t, -32768}, Point{t, 32767}, Point{-32768, t}, Point{32767, t}}) {
      const Point near{nearX(random), nearY(random)};
      lines.push_back({far, near});  // the drift grows along the line, so it shows at the near end
      lines.push_back({near, far});
    }
  for (int n = 0; n < 1000; ++n)
    lines.push_back({{anywhere(random), anywhere(random)}, {anywhere(random), anywhere(random)}});
  int drifted = 0;  // lines whose changed pixels reach beyond their end points' box
  for (std::uint8_t width = 1; width <= 4; ++width) {
    UseInk(b, width);
    // The same margin that PenDot uses: 2, 3, 3 and 4 for widths 1 to 4.
    const std::int32_t m = width / 2 + 2;
    for (const auto& [a, z] : lines) {
      FillAll(b, BackgroundWord);
      b.PenLine(a.first, a.second, z.first, z.second);
      // The box that the end points alone would give, cut to the bitmap; it serves only to count
      // lines that leave it.
      const TRect ends = IntersectRects({std::min(a.first, z.first) - m, std::min(a.second, z.second) - m,
                                         std::max(a.first, z.first) + m, std::max(a.second, z.second) + m},
                                        {0, 0, 21, 15});
      const TRect& r = b.ChangedRect;
      bool beyondEnds = false;
      for (const Point& p : PixelsEqualTo(b, Ink)) {
        const auto inside = [&](const TRect& box) {
          return box.Left <= p.first && p.first < box.Right && box.Top <= p.second && p.second < box.Bottom;
        };
        // The assertion ends the whole test at the first stray pixel, which keeps one mistake from
        // printing thousands of messages.
        ASSERT_TRUE(inside(r)) << "width " << int{width} << ", line (" << a.first << ", " << a.second << ") to ("
                               << z.first << ", " << z.second << "): (" << p.first << ", " << p.second
                               << ") lies outside ChangedRect";
        beyondEnds |= !inside(ends);
      }
      // Adds 0 or 1, so a line counts once per width however many of its pixels stray.
      drifted += beyondEnds;
    }
  }
  // Without a single drifting line, a ChangedRect taken from the end points alone would pass the
  // loop above, and the test would prove nothing about drift.
  EXPECT_GT(drifted, 0) << "some lines drift: the cases reach where the fault was";
}

}  // namespace
