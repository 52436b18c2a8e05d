// Ellipses: the outline walk (recorded through ArcWalk.h), its pixels, the
// interior fill, the size test and the changed rectangle.
#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "ArcWalk.h"
#include "ShapeCanvas.h"

using shape_test::Canvas;

namespace {

// Equality and stream output are what EXPECT_EQ needs to compare whole walks and print the points
// where they differ.
struct Centre {
  std::int32_t x, y;
  friend bool operator==(const Centre&, const Centre&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Centre& c) { return os << "(" << c.x << "," << c.y << ")"; }
};
using Centres = std::vector<Centre>;

// The stamp centres of PenArc, in walking order.
Centres ArcCentres(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t sx, std::int32_t sy,
                   std::int32_t ex, std::int32_t ey) {
  // Repeated centres are kept, since the tests check the count and order of stamps, which a
  // picture cannot show.
  Centres centres;
  WalkArc(x1, y1, x2, y2, sx, sy, ex, ey, [&](std::int32_t x, std::int32_t y) { centres.push_back({x, y}); });
  return centres;
}

// Those of PenEllipse: a full round from the first corner's direction.
Centres EllipseCentres(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // Equal start and end directions mean a whole round here, not an empty arc.
  return ArcCentres(x1, y1, x2, y2, x1, y1, x1, y1);
}

// PenEllipse(0, 0, 10, 6): top x = -3, -4; left y = -2..1; bottom x = -5..4;
// right y = 2..-1; top x = 5..-2.
const Centres WorkedExampleCentres{
    {2, 1}, {1, 1},                                                                          // top
    {2, 1}, {1, 2}, {0, 3}, {1, 4},                                                          // left
    {0, 3}, {1, 5}, {2, 5}, {3, 5}, {4, 6}, {5, 6}, {6, 6}, {7, 5}, {8, 5}, {9, 5},          // bottom
    {8, 5}, {9, 4}, {10, 3}, {9, 2},                                                         // right
    {10, 3}, {9, 1}, {8, 1}, {7, 1}, {6, 0}, {5, 0}, {4, 0}, {3, 1}};                        // top

// The 28 centres above give only 24 pixels, because (2,1), (0,3), (8,5) and (10,3) are stamped
// twice where two sides meet.
constexpr const char* WorkedExamplePixels =
    "....XXX.....\n"
    ".XXX...XXX..\n"
    ".X.......X..\n"
    "X.........X.\n"
    ".X.......X..\n"
    ".XXX...XXX..\n"
    "....XXX.....\n"
    "............\n";

TEST(PenEllipse, WorkedExampleStampsTheListedCentresInOrder) {
  EXPECT_EQ(EllipseCentres(0, 0, 10, 6), WorkedExampleCentres);
}

TEST(PenEllipse, WorkedExampleDrawsTheListedPixels) {
  Canvas canvas(12, 8);
  canvas.map.PenEllipse(0, 0, 10, 6);
  EXPECT_EQ(canvas.Picture(), WorkedExamplePixels);
  EXPECT_EQ(canvas.map.ChangedRect, (TRect{0, 0, 12, 8}));  // (-2, -2, 12, 8) cut to the bitmap
}

// Half sides 5 and 3 give s as the root of 25 + 9, rb as 3/5 and ra as 5/3. The floats are
// compared exactly, because a change in the last bit can carry a truncated product to the next
// pixel.
TEST(PenEllipse, DerivesTheWorkedExampleConstants) {
  const std::optional<TArcEllipse> e = TArcEllipse::FromBox(TEllipseBox::FromCorners(0, 0, 10, 6));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->cx, 5);
  EXPECT_EQ(e->cy, 3);
  EXPECT_EQ(e->s, 5.8309517f);
  EXPECT_EQ(e->P, 5);
  EXPECT_EQ(e->Q, 2);
  EXPECT_EQ(e->rb, 0.6f);
  EXPECT_EQ(e->ra, 5.0f / 3.0f);
}

// In a picture, X is an outline pixel the fill left uncovered, f a filled one and a dot the
// background.
struct FillCase {
  const char* name;
  std::int32_t x1, y1, x2, y2, width, height;
  const char* picture;
};

// f marks the fill spans: the fill is drawn at level 0 and the outline at level 3,
// so the outline shows only where the fill did not reach.
const FillCase FillCases[] = {
    // rf lies just below 5/3: the middle row reaches x 1 to 9, not 0 to 10.
    {"box10x6", 0, 0, 10, 6, 12, 8,
     "....XfX.....\n"
     ".XfffffffX..\n"
     ".fffffffff..\n"
     "XfffffffffX.\n"
     ".fffffffff..\n"
     ".XfffffffX..\n"
     "....XfX.....\n"
     "............\n"},
    {"box2x2", 0, 0, 2, 2, 4, 4,
     ".f..\n"
     "fff.\n"
     ".f..\n"
     "....\n"},
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class EllipseFill : public testing::TestWithParam<FillCase> {};

// The fill must be drawn after the outline or at a level that hides it for f to win a shared
// pixel; in box2x2 it covers the whole outline, so no X is left.
TEST_P(EllipseFill, SpansLieUnderTheOutline) {
  const FillCase& c = GetParam();
  Canvas canvas(c.width, c.height);
  canvas.map.SetFillLevel(0);
  canvas.map.SetPenLevel(3);
  canvas.map.FillShapes = true;
  canvas.map.PenEllipse(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(canvas.Picture(), c.picture);
}

INSTANTIATE_TEST_SUITE_P(PenEllipse, EllipseFill, testing::ValuesIn(FillCases),
                         [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

// P and Q are the expected side lengths of the walk and stamps is 4 * P + 4 * Q: the 20 x 20 box
// has 4 * 7 + 4 * 7 = 56.
struct CountCase {
  std::int32_t x2, y2;  // the box runs from (0, 0)
  std::int32_t P, Q, stamps;
};

// Odd sides halve downwards, so 2001 x 3 has half sides 1000 and 1. Very thin boxes bring P or Q
// to 0, which leaves two of the four sides without a stamp: 2 x 40 gives 4 * 0 + 4 * 20 = 80.
const CountCase CountCases[] = {
    {2, 2, 1, 1, 8},          {3, 3, 1, 1, 8},     {20, 20, 7, 7, 56},         {2, 40, 0, 20, 80},
    {40, 2, 20, 0, 80},       {2001, 3, 1000, 0, 4000}, {2001, 2001, 707, 707, 5656},
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << "box " << c.x2 << " x " << c.y2; }

class EllipseStampCount : public testing::TestWithParam<CountCase> {};

TEST_P(EllipseStampCount, OneFullRoundOf4PPlus4Q) {
  const CountCase& c = GetParam();
  const std::optional<TArcEllipse> e = TArcEllipse::FromBox(TEllipseBox::FromCorners(0, 0, c.x2, c.y2));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->P, c.P);
  EXPECT_EQ(e->Q, c.Q);
  // The constants alone would not show a side walked one step too far, so the recorded walk is
  // counted as well.
  EXPECT_EQ(EllipseCentres(0, 0, c.x2, c.y2).size(), static_cast<std::size_t>(c.stamps));
}

INSTANTIATE_TEST_SUITE_P(PenEllipse, EllipseStampCount, testing::ValuesIn(CountCases),
                         [](const testing::TestParamInfo<CountCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the text of PrintTo with its spaces cannot serve.
                           return "box" + std::to_string(info.param.x2) + "x" + std::to_string(info.param.y2);
                         });

TEST(PenEllipse, SmallestBoxStampsItsFourPointsTwice) {
  Centres centres = EllipseCentres(0, 0, 2, 2);
  // Only which points occur and how often matters here, so sorting takes the walking order out of
  // the comparison.
  std::sort(centres.begin(), centres.end(), [](Centre a, Centre b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  EXPECT_EQ(centres, (Centres{{0, 1}, {0, 1}, {1, 0}, {1, 0}, {1, 2}, {1, 2}, {2, 1}, {2, 1}}));
}

// The changed rectangle reaches 2 beyond the box corners and is cut to the bitmap: corners (20,
// 20) and (21, 30) give (18, 18, 23, 32). With the fill off it is set even when the box is
// refused.
struct SizeCase {
  const char* name;
  std::int32_t x1, y1, x2, y2;
  bool draws;
  TRect changed;  // with a pen of width 1 on a 64 x 64 bitmap
};

// The rows sit on both sides of each limit: 2001 draws and 2002 does not, and a side of 1 or 0 is
// refused. In wholeInt32Range the side is 4294967295, which does not fit in an int32, so a wrapped
// difference of -1 must not decide the result.
const SizeCase SizeCases[] = {
    {"wide2001", 0, 0, 2001, 10, true, {0, 0, 64, 12}},
    {"wide2002", 0, 0, 2002, 10, false, {0, 0, 64, 12}},
    {"high2001", 0, 0, 10, 2001, true, {0, 0, 12, 64}},
    {"high2002", 0, 0, 10, 2002, false, {0, 0, 12, 64}},
    {"wide1", 20, 20, 21, 30, false, {18, 18, 23, 32}},
    {"high1", 20, 20, 30, 21, false, {18, 18, 32, 23}},
    {"point", 20, 20, 20, 20, false, {18, 18, 22, 22}},
    {"wholeInt32Range", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, false, {0, 0, 64, 64}},
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class EllipseSize : public testing::TestWithParam<SizeCase> {};

TEST_P(EllipseSize, SidesFrom2To2001Draw) {
  const SizeCase& c = GetParam();
  for (const bool fill : {false, true}) {
    SCOPED_TRACE(testing::Message() << "fill " << fill);
    Canvas canvas(64, 64);
    canvas.map.FillShapes = fill;
    const std::string before = canvas.Picture();
    const TRect earlier{1, 2, 3, 4};
    // A rectangle that no row expects shows whether the call set ChangedRect or left it alone.
    canvas.map.ChangedRect = earlier;
    canvas.map.PenEllipse(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(canvas.Picture() != before, c.draws);
    // A refused box with the fill on returns before the outline sets anything.
    EXPECT_EQ(canvas.map.ChangedRect, fill && !c.draws ? earlier : c.changed);
  }
}

INSTANTIATE_TEST_SUITE_P(PenEllipse, EllipseSize, testing::ValuesIn(SizeCases),
                         [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST(PenEllipse, AnyTwoOppositeCornersDrawTheSamePixels) {
  // An odd width and an odd height: the far edges are left out either way.
  const std::int32_t l = 3, t = 2, r = 18, b = 13;
  // Top-left to bottom-right, its reverse, and the two orders along the other diagonal.
  const std::array<std::array<std::int32_t, 4>, 4> orders{{{l, t, r, b}, {r, b, l, t}, {r, t, l, b}, {l, b, r, t}}};
  for (const bool fill : {false, true}) {
    Canvas first(24, 18);
    first.map.FillShapes = fill;
    first.map.PenEllipse(l, t, r, b);
    for (const auto& o : orders) {
      SCOPED_TRACE(testing::Message() << "fill " << fill << " corners " << o[0] << "," << o[1] << " " << o[2] << ","
                                      << o[3]);
      Canvas canvas(24, 18);
      canvas.map.FillShapes = fill;
      canvas.map.PenEllipse(o[0], o[1], o[2], o[3]);
      EXPECT_EQ(canvas.Picture(), first.Picture());
      // The corners (3, 2) and (18, 13) widened by 2 on each side; the odd sides do not shorten
      // it, although the outline stops before the far edges.
      EXPECT_EQ(canvas.map.ChangedRect, (TRect{1, 0, 20, 15}));
    }
  }
}

TEST(PenEllipse, OddWidthLeavesTheFarColumnOut) {
  Canvas canvas(8, 8);
  canvas.map.PenEllipse(0, 0, 5, 6);  // cx = 2, a = 2
  // Both start outside the range a pixel can have, so an empty canvas fails the checks below
  // instead of passing them.
  std::int32_t minX = 8, maxX = -1;
  for (std::int32_t y = 0; y < 8; ++y)
    for (std::int32_t x = 0; x < 8; ++x)
      if (canvas.Pixel(x, y) == canvas.map.PenPixel) minX = std::min(minX, x), maxX = std::max(maxX, x);
  EXPECT_EQ(minX, 0);
  // The centre 2 plus the half side 2 gives 4; column 5, the box's own right edge, stays empty.
  EXPECT_EQ(maxX, 4);
}

// The y corners -5 and -2 add up to -7, and half of that is -3 when truncated, where rounding down
// would give -4. With b = 1 the walk covers y -4 to -2, so on this negative box it is the top edge
// at -5 that is left out.
TEST(PenEllipse, CentreOfANegativeBoxTruncatesTowardZero) {
  for (const auto& box : {std::array{-5, -5, -1, -2}, std::array{-1, -2, -5, -5}, std::array{-5, -2, -1, -5}}) {
    const TEllipseBox e = TEllipseBox::FromCorners(box[0], box[1], box[2], box[3]);
    EXPECT_EQ(e.cx, -3);
    EXPECT_EQ(e.cy, -3);
    EXPECT_EQ(e.a, 2);
    EXPECT_EQ(e.b, 1);
    for (const Centre c : EllipseCentres(box[0], box[1], box[2], box[3])) {
      EXPECT_TRUE(c.x >= -5 && c.x <= -1 && c.y >= -4 && c.y <= -2) << c;
    }
  }
}

// The sums must stay within int32: the largest centre of the worked example, (10, 6), lands
// exactly on INT32_MAX in the test below.
Centres Shifted(const Centres& centres, std::int32_t dx, std::int32_t dy) {
  Centres shifted;
  for (const Centre c : centres) shifted.push_back({c.x + dx, c.y + dy});
  return shifted;
}

// Adding two such corners overflows 32 bits, so a centre computed in int32 would land elsewhere.
// The sides stay 10 and 6, hence the expected walk is the worked example moved as a whole.
TEST(PenEllipse, BoxesAtTheInt32LimitsWalkLikeAnyOther) {
  EXPECT_EQ(EllipseCentres(INT32_MAX - 10, INT32_MAX - 6, INT32_MAX, INT32_MAX),
            Shifted(WorkedExampleCentres, INT32_MAX - 10, INT32_MAX - 6));
  EXPECT_EQ(EllipseCentres(INT32_MIN, INT32_MIN, INT32_MIN + 10, INT32_MIN + 6),
            Shifted(WorkedExampleCentres, INT32_MIN, INT32_MIN));
  for (const bool fill : {false, true}) {
    Canvas canvas(16, 16);
    canvas.map.FillShapes = fill;
    // A wide pen reaches past its centre, so stamps at the limits also test the arithmetic on the
    // pen's edges. The boxes lie far off the canvas, and a wrapped coordinate could show up as a
    // changed pixel.
    canvas.map.SetPenWidth(4);
    const std::string before = canvas.Picture();
    canvas.map.PenEllipse(INT32_MAX - 10, INT32_MAX - 6, INT32_MAX, INT32_MAX);
    canvas.map.PenEllipse(INT32_MIN, INT32_MIN, INT32_MIN + 10, INT32_MIN + 6);
    canvas.map.PenArc(INT32_MIN, INT32_MAX - 6, INT32_MIN + 10, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX);
    EXPECT_EQ(canvas.Picture(), before);
  }
}

// The two points only give directions from the centre (5, 3); they need not lie on the ellipse.
struct ArcCase {
  const char* name;
  std::int32_t sx, sy, ex, ey;  // on the box (0, 0)-(10, 6)
  Centres centres;
};

// The end position itself is not stamped: rightToTop stops at (6, 0), one short of (5, 0), so arcs
// that follow each other do not share a stamp there. The first row is also used by index in
// DrawsTheWalkedStampsAndSetsChangedRectFromTheBox and has to stay first.
const ArcCase ArcCases[] = {
    {"rightToTop", 10, 3, 5, 0, {{10, 3}, {9, 1}, {8, 1}, {7, 1}, {6, 0}}},
    // A start on the centre means the direction to the right.
    {"centreToTop", 5, 3, 5, 0, {{10, 3}, {9, 1}, {8, 1}, {7, 1}, {6, 0}}},
    // k = 5/3 as a 32-bit float lies just below 5/3: 3 * k truncates to 4, not 5.
    {"floatKStartsShortOfTheAxis", 8, 3, 5, 0, {{9, 1}, {8, 1}, {7, 1}, {6, 0}}},
    // Directions from points far away: up-left to down-right, counter-clockwise.
    {"farUpLeftToFarDownRight",
     INT32_MIN,
     INT32_MIN,
     INT32_MAX,
     INT32_MAX,
     {{3, 1}, {2, 1}, {1, 1}, {2, 1}, {1, 2}, {0, 3}, {1, 4}, {0, 3}, {1, 5}, {2, 5}, {3, 5}, {4, 6}, {5, 6}, {6, 6}}},
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class PartialArc : public testing::TestWithParam<ArcCase> {};

TEST_P(PartialArc, WalksFromStartDirectionToEndDirection) {
  const ArcCase& c = GetParam();
  EXPECT_EQ(ArcCentres(0, 0, 10, 6, c.sx, c.sy, c.ex, c.ey), c.centres);
}

INSTANTIATE_TEST_SUITE_P(PenArc, PartialArc, testing::ValuesIn(ArcCases),
                         [](const testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

// Stamping the listed centres by hand must give the same picture as PenArc. The arc covers only
// the upper right quarter, yet ChangedRect starts at 0, because it comes from the whole box.
TEST(PenArc, DrawsTheWalkedStampsAndSetsChangedRectFromTheBox) {
  Canvas canvas(12, 8);
  canvas.map.SetPenWidth(2);
  canvas.map.PenArc(0, 0, 10, 6, 10, 3, 5, 0);
  Canvas expected(12, 8);
  expected.map.SetPenWidth(2);
  for (const Centre c : ArcCases[0].centres) expected.map.StampPen(c.x, c.y);
  EXPECT_EQ(canvas.Picture(), expected.Picture());
  EXPECT_EQ(canvas.map.ChangedRect, (TRect{0, 0, 12, 8}));
}

// The half sides 1 and 20 put the centre at (1, 20), so both points lie on it and the walk is a
// full round of 4 * 20 = 80 stamps, starting from the middle of the right side.
TEST(PenArc, CentreStartWithNoTopSideStillWalksOneRound) {
  // Box 2 x 40: P = 0, so "to the right" cannot be (P, 0).
  const Centres centres = ArcCentres(0, 0, 2, 40, 1, 20, 1, 20);
  ASSERT_EQ(centres.size(), 80u);
  EXPECT_EQ(centres.front(), (Centre{2, 20}));
}

// Every start or end position lies on the round: a walk towards it gets there
// within one round, and every point it passes lies inside the box.
TEST(PenArc, PositionsTowardsAnyDirectionLieOnTheRound) {
  // A fixed seed repeats the same trials on each run with the same library, so a failure can be
  // reproduced.
  std::mt19937 random(6);
  std::uniform_int_distribution<std::int32_t> axis(1, 1000), offset(-3000, 3000);
  for (int trial = 0; trial < 2000; ++trial) {
    // The first thousand trials keep a within 1 to 40 and the odd ones keep b there, which brings
    // in small and very thin boxes. The longest side is 2 * 1000 = 2000, still under the limit of
    // 2001, so FromBox has to succeed.
    const std::int32_t a = trial < 1000 ? axis(random) % 40 + 1 : axis(random);
    const std::int32_t b = trial % 2 ? axis(random) % 40 + 1 : axis(random);
    // Each seventh trial points exactly along the horizontal axis, or nowhere at all if dx is 0
    // too; random offsets would seldom hit these.
    const std::int64_t dx = offset(random), dy = trial % 7 == 0 ? 0 : offset(random);
    const std::optional<TArcEllipse> e = TArcEllipse::FromBox(TEllipseBox::FromCorners(0, 0, 2 * a, 2 * b));
    ASSERT_TRUE(e);
    const TArcPos target = e->ArcPosTowards(dx, dy);
    TArcPos pos{asTop, e->P};  // the start of the top side, or what follows when P is 0
    // With P = 0 the top side has no positions, so the start must first be moved on to a side that
    // has some.
    e->NormalizeArcPos(pos);
    std::int32_t steps = 0;
    // The bound ends the loop when the target is not on the round; without it the walk would
    // circle forever.
    for (; steps < e->RoundLength() && !(pos == target); ++steps) {
      const TArcOffset o = e->ArcPoint(pos);
      ASSERT_TRUE(std::abs(o.ox) <= a && std::abs(o.oy) <= b) << "a " << a << " b " << b << " c " << pos.c;
      e->NextArcPos(pos);
    }
    // Stopping before a full round's worth of steps means the target was met; a count equal to
    // RoundLength means it was passed nowhere.
    EXPECT_LT(steps, e->RoundLength()) << "a " << a << " b " << b << " towards " << dx << "," << dy;
  }
}

}  // namespace
