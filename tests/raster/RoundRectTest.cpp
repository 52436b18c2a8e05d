// Rounded rectangles: radius limit, interior, edge bands and corner stamps.
#include <array>
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "ShapeCanvas.h"

using shape_test::Canvas;

namespace {

// PenRoundRect(0, 0, 12, 8, 10), pen width 1: the radius shrinks to 4.
constexpr const char* WorkedExample =
    "...XXXXXXX......\n"
    ".XX.......XX....\n"
    ".X.........X....\n"
    "X...........X...\n"
    "X...........X...\n"
    "X...........X...\n"
    ".X.........X....\n"
    ".XX.......XX....\n"
    "...XXXXXXX......\n"
    "................\n"
    "................\n"
    "................\n";

// The same with FillShapes on: the fill reaches the rectangle's lines, less the
// corners, and the outline covers its edge.
constexpr const char* WorkedExampleFilled =
    "...XXXXXXX......\n"
    ".XXfffffffXX....\n"
    ".XfffffffffX....\n"
    "XfffffffffffX...\n"
    "XfffffffffffX...\n"
    "XfffffffffffX...\n"
    ".XfffffffffX....\n"
    ".XXfffffffXX....\n"
    "...XXXXXXX......\n"
    "................\n"
    "................\n"
    "................\n";

struct Corners {
  std::int32_t x1, y1, x2, y2;
};

// The box (0, 0)-(12, 8) given by each pair of opposite corners, both ways.
constexpr std::array<Corners, 4> WorkedExampleCorners{{{0, 0, 12, 8}, {12, 8, 0, 0}, {12, 0, 0, 8}, {0, 8, 12, 0}}};

TEST(PenRoundRect, WorkedExampleFromAnyCorners) {
  for (const bool fill : {false, true}) {
    for (const Corners& c : WorkedExampleCorners) {
      SCOPED_TRACE(testing::Message() << "fill " << fill << " corners " << c.x1 << "," << c.y1 << " " << c.x2 << ","
                                      << c.y2);
      Canvas canvas(16, 12);
      canvas.map.FillShapes = fill;
      canvas.map.PenRoundRect(c.x1, c.y1, c.x2, c.y2, 10);
      EXPECT_EQ(canvas.Picture(), fill ? WorkedExampleFilled : WorkedExample);
      // (-2, -2, 14, 10) cut to the bitmap.
      EXPECT_EQ(canvas.map.ChangedRect, (TRect{0, 0, 14, 10}));
    }
  }
}

// Radius 10 inside a box of 40 x 30 with corners (2, 2) and (42, 32).
constexpr std::int32_t X1 = 2, Y1 = 2, X2 = 42, Y2 = 32, R = 10;
constexpr std::array<std::int32_t, 10> StripInset{10, 6, 4, 3, 2, 1, 1, 0, 0, 0};  // h of column i
constexpr std::array<std::int32_t, 8> CornerReach{10, 10, 10, 10, 9, 9, 8, 7};     // s of stamp i

// Rows of column x (or columns of row y) between from and to that hold pixel p.
std::vector<std::int32_t> RowsWith(const Canvas& canvas, std::int32_t x, std::int32_t from, std::int32_t to,
                                   std::uint32_t p) {
  std::vector<std::int32_t> rows;
  for (std::int32_t y = from; y <= to; ++y)
    if (canvas.Pixel(x, y) == p) rows.push_back(y);
  return rows;
}
std::vector<std::int32_t> ColumnsWith(const Canvas& canvas, std::int32_t y, std::int32_t from, std::int32_t to,
                                      std::uint32_t p) {
  std::vector<std::int32_t> columns;
  for (std::int32_t x = from; x <= to; ++x)
    if (canvas.Pixel(x, y) == p) columns.push_back(x);
  return columns;
}
std::vector<std::int32_t> Range(std::int32_t from, std::int32_t to) {
  std::vector<std::int32_t> values;
  for (std::int32_t v = from; v <= to; ++v) values.push_back(v);
  return values;
}

TEST(PenRoundRect, SideStripsOfRadius10) {
  Canvas canvas(45, 35);
  // A level-0 fill under a level-3 pen: the outline cannot cover any fill pixel.
  canvas.map.SetFillLevel(0);
  canvas.map.SetPenLevel(3);
  canvas.map.FillShapes = true;
  canvas.map.PenRoundRect(X1, Y1, X2, Y2, R);
  const std::uint32_t fill = canvas.map.FillPixel;
  for (std::int32_t i = 0; i < R; ++i) {
    SCOPED_TRACE(testing::Message() << "column " << i << " from each side");
    const std::int32_t h = StripInset[static_cast<std::size_t>(i)];
    EXPECT_EQ(RowsWith(canvas, X1 + i, 0, 34, fill), Range(Y1 + h, Y2 - h));
    EXPECT_EQ(RowsWith(canvas, X2 - i, 0, 34, fill), Range(Y1 + h, Y2 - h));
  }
  // Between the strips every row is filled from x1 + r to x2 - r.
  EXPECT_EQ(ColumnsWith(canvas, Y1, 0, 44, fill), Range(X1 + 7, X2 - 7));
  EXPECT_EQ(ColumnsWith(canvas, Y1 + 5, 0, 44, fill), Range(X1 + 2, X2 - 2));
  EXPECT_EQ(RowsWith(canvas, X1 + R, 0, 34, fill), Range(Y1, Y2));
}

TEST(PenRoundRect, CornerStampsOfRadius10) {
  Canvas canvas(45, 35);
  canvas.map.PenRoundRect(X1, Y1, X2, Y2, R);
  const std::uint32_t pen = canvas.map.PenPixel;
  const std::int32_t cx1 = X1 + R, cy1 = Y1 + R, cx2 = X2 - R, cy2 = Y2 - R;
  // Above a corner centre's row, column cx - i holds just the stamp at cy - s[i],
  // and left of (right of) its column row cy - i just the one at cx -+ s[i].
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(CornerReach.size()); ++i) {
    SCOPED_TRACE(testing::Message() << "i " << i);
    const std::int32_t s = CornerReach[static_cast<std::size_t>(i)];
    EXPECT_EQ(RowsWith(canvas, cx1 - i, 0, cy1 - 1, pen), std::vector{cy1 - s});
    EXPECT_EQ(ColumnsWith(canvas, cy1 - i, 0, cx1 - 1, pen), std::vector{cx1 - s});
    EXPECT_EQ(RowsWith(canvas, cx2 + i, cy2 + 1, 34, pen), std::vector{cy2 + s});
    EXPECT_EQ(ColumnsWith(canvas, cy2 + i, cx2 + 1, 44, pen), std::vector{cx2 + s});
  }
}

struct SmallCase {
  const char* name;
  Corners box;
  std::uint8_t radius, penWidth;
  const char* picture;
};

const SmallCase SmallCases[] = {
    {"radius0IsAPlainRectangle",
     {1, 1, 5, 4},
     0,
     1,
     "........\n"
     ".XXXXX..\n"
     ".X...X..\n"
     ".X...X..\n"
     ".XXXXX..\n"
     "........\n"
     "........\n"},
    {"box1WideGetsRadius0",
     {1, 1, 2, 5},
     10,
     1,
     "........\n"
     ".XX.....\n"
     ".XX.....\n"
     ".XX.....\n"
     ".XX.....\n"
     ".XX.....\n"
     "........\n"},
    {"onePointBoxDrawsOneDot",
     {3, 3, 3, 3},
     10,
     1,
     "........\n"
     "........\n"
     "........\n"
     "...X....\n"
     "........\n"
     "........\n"
     "........\n"},
    {"onePointBoxDrawsThePenShape",
     {3, 3, 3, 3},
     10,
     4,
     "........\n"
     "........\n"
     "...XX...\n"
     "..XXXX..\n"
     "..XXXX..\n"
     "...XX...\n"
     "........\n"},
};

void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.name; }

class SmallRoundRect : public testing::TestWithParam<SmallCase> {};

TEST_P(SmallRoundRect, DrawsExpectedPixels) {
  const SmallCase& c = GetParam();
  Canvas canvas(8, 7);
  canvas.map.SetPenWidth(c.penWidth);
  canvas.map.PenRoundRect(c.box.x1, c.box.y1, c.box.x2, c.box.y2, c.radius);
  EXPECT_EQ(canvas.Picture(), c.picture);
}

INSTANTIATE_TEST_SUITE_P(PenRoundRect, SmallRoundRect, testing::ValuesIn(SmallCases),
                         [](const testing::TestParamInfo<SmallCase>& info) { return info.param.name; });

TEST(PenRoundRect, Width4RadiusZeroRoundsOuterCornersByThePen) {
  Canvas canvas(13, 11);
  canvas.map.SetPenWidth(4);
  canvas.map.PenRoundRect(2, 2, 9, 7, 0);
  // Bands one pixel up and left of each line and two down and right.
  EXPECT_EQ(canvas.Picture(),
            ".............\n"
            "..XXXXXXXXX..\n"
            ".XXXXXXXXXXX.\n"
            ".XXXXXXXXXXX.\n"
            ".XXXXXXXXXXX.\n"
            ".XXXX...XXXX.\n"
            ".XXXXXXXXXXX.\n"
            ".XXXXXXXXXXX.\n"
            ".XXXXXXXXXXX.\n"
            "..XXXXXXXXX..\n"
            ".............\n");
}

TEST(PenRoundRect, Width4BandsRunFromOneBeforeToTwoAfterEachLine) {
  Canvas canvas(50, 40);
  canvas.map.SetPenWidth(4);
  canvas.map.PenRoundRect(10, 10, 40, 30, 10);
  const std::uint32_t pen = canvas.map.PenPixel;
  EXPECT_EQ(ColumnsWith(canvas, 20, 0, 49, pen), (std::vector<std::int32_t>{9, 10, 11, 12, 39, 40, 41, 42}));
  EXPECT_EQ(RowsWith(canvas, 25, 0, 39, pen), (std::vector<std::int32_t>{9, 10, 11, 12, 29, 30, 31, 32}));
  EXPECT_EQ(canvas.map.ChangedRect, (TRect{6, 6, 44, 34}));  // margin 4 / 2 + 2
}

TEST(PenRoundRect, FillShapesOffLeavesNoFillPixel) {
  Canvas canvas(45, 35);
  canvas.map.FillShapes = false;
  canvas.map.PenRoundRect(X1, Y1, X2, Y2, R);
  EXPECT_EQ(canvas.Picture().find('f'), std::string::npos);
  EXPECT_EQ(canvas.Pixel(22, 17), BackgroundWord);
}

TEST(PenRoundRect, CornersNearTheInt32LimitsNeitherOverflowNorDrawOffBitmap) {
  for (const bool fill : {false, true}) {
    SCOPED_TRACE(testing::Message() << "fill " << fill);
    Canvas canvas(20, 10);
    canvas.map.SetPenWidth(4);
    canvas.map.FillShapes = fill;
    const std::string before = canvas.Picture();
    canvas.map.PenRoundRect(INT32_MAX - 12, INT32_MAX - 8, INT32_MAX, INT32_MAX, 10);
    canvas.map.PenRoundRect(INT32_MIN, INT32_MIN, INT32_MIN + 12, INT32_MIN + 8, 10);
    EXPECT_EQ(canvas.Picture(), before);
    EXPECT_FALSE(canvas.map.ChangedRect.Left < canvas.map.ChangedRect.Right &&
                 canvas.map.ChangedRect.Top < canvas.map.ChangedRect.Bottom);
  }
}

TEST(PenRoundRect, BoxSpanningTheWholeInt32RangeFillsTheBitmap) {
  Canvas canvas(20, 10);
  canvas.map.SetPenWidth(4);
  canvas.map.FillShapes = true;
  canvas.map.PenRoundRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 10);
  // Appended in place: a temporary string plus a char here makes g++ 12 warn
  // of a false overflow (-Wstringop-overflow) when linking with -O3 -flto.
  std::string allFill;
  for (int y = 0; y < 10; ++y) {
    allFill.append(20, 'f');
    allFill += '\n';
  }
  EXPECT_EQ(canvas.Picture(), allFill);
  EXPECT_EQ(canvas.map.ChangedRect, (TRect{0, 0, 20, 10}));
}

}  // namespace
