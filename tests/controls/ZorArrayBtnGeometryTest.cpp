// Button grid sizes, button rectangles and the clamping of its settings.
#include <functional>

#include "GridSupport.h"

namespace {

// Two buttons of 40 x 30 each way take 80 and 60, which leaves 25 in both directions for two
// borders and one spacing: 105 and 85.
TEST(ZorArrayBtnGeometry, NewGridHasItsDefaults) {
  TestGrid grid;
  EXPECT_EQ(grid.Width(), 105);
  EXPECT_EQ(grid.Height(), 85);
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.Columns(), 2);
  EXPECT_EQ(grid.BtnShape(), bs3D);
  EXPECT_EQ(grid.BtnEdge(), 1);
  EXPECT_EQ(grid.HoverBtn(), NoBtn);
  EXPECT_EQ(grid.PressedBtn(), NoBtn);
  EXPECT_FALSE(grid.onBtnChange);
  EXPECT_FALSE(grid.onBtnPaint);
  // Comparing addresses shows that a new grid refers to the shared colour set itself, not to a
  // copy.
  EXPECT_EQ(&grid.BtnColors(), &ZorBtnColors);
  // Group 0, latching, up for the four buttons; hidden slots after them.
  for (int i = 0; i <= NoBtn; ++i) EXPECT_EQ(grid.BtnBytes()[i], i < 4 ? 0x50 : 0x00) << "slot " << i;
}

struct SizeCase {
  const char* name;
  GridSettings settings;
  int width;
  int height;
};

class GridSize : public ::testing::TestWithParam<SizeCase> {};

// The surface has to be resized along with the control, so both are checked after the settings are
// applied one by one.
TEST_P(GridSize, FollowsTheSettings) {
  TestGrid grid;
  Apply(grid, GetParam().settings);
  EXPECT_EQ(grid.Width(), GetParam().width);
  EXPECT_EQ(grid.Height(), GetParam().height);
  EXPECT_EQ(grid.Canvas.Width(), GetParam().width);
  EXPECT_EQ(grid.Canvas.Height(), GetParam().height);
}

// A side is two borders, the buttons and the spacings between them. For widthBtn the height is 2 *
// 2 + 4 * 32 + 3 * 2 = 138. The settings are bytes but the sums are not: fillselector reaches 4 +
// 512 + 30 = 546.
INSTANTIATE_TEST_SUITE_P(
    WindowGrids, GridSize,
    ::testing::Values(SizeCase{"widthBtn", {4, 1, 40, 32, 2, 2, 2, bs3D}, 44, 138},
                      SizeCase{"fillselector", {16, 1, 40, 32, 2, 2, 2, bs3D}, 44, 546},
                      SizeCase{"menuBtn", {1, 5, 80, 40, 5, 2, 1, bs3D}, 424, 44},
                      SizeCase{"noBorderNoSpacing", {3, 2, 10, 12, 0, 0, 1, bsFlat}, 20, 36}),
    [](const auto& info) { return std::string(info.param.name); });

struct RectCase {
  const char* name;
  GridSettings settings;
  std::uint8_t n;
  TRect rect;
};

class BtnRect : public ::testing::TestWithParam<RectCase> {};

// Both forms of GetBtnRect, by return value and by output parameter, must give the same rectangle.
TEST_P(BtnRect, RunsAlongARowFirst) {
  TestGrid grid;
  Apply(grid, GetParam().settings);
  EXPECT_EQ(grid.GetBtnRect(GetParam().n), GetParam().rect);
  TRect out;
  grid.GetBtnRect(GetParam().n, out);
  EXPECT_EQ(out, GetParam().rect);
}

// Row is n / Columns and column n % Columns. In twoByThree5 button 5 is row 1, column 2: left 3 +
// 2 * 11 = 25, top 3 + 1 * 21 = 24. The index isn't checked against the grid: slot 40 simply
// continues the column, at 2 + 40 * 34 = 1362.
INSTANTIATE_TEST_SUITE_P(
    Grids, BtnRect,
    ::testing::Values(RectCase{"widthBtn3", {4, 1, 40, 32, 2, 2, 2, bs3D}, 3, {2, 104, 42, 136}},
                      RectCase{"menuBtn0", {1, 5, 80, 40, 5, 2, 1, bs3D}, 0, {2, 2, 82, 42}},
                      RectCase{"menuBtn4", {1, 5, 80, 40, 5, 2, 1, bs3D}, 4, {342, 2, 422, 42}},
                      RectCase{"twoByThree5", {2, 3, 10, 20, 1, 3, 1, bs3D}, 5, {25, 24, 35, 44}},
                      RectCase{"beyondTheGrid", {4, 1, 40, 32, 2, 2, 2, bs3D}, 40, {2, 1362, 42, 1394}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClampCase {
  const char* name;
  // Runs on a new grid of 2 x 2 buttons, so the expected values that a case doesn't set are the
  // defaults.
  std::function<void(TZorArrayBtn&)> set;
  int rows;
  int columns;
  int btnEdge;
  int btnWidth;
  int btnHeight;
};

class Clamping : public ::testing::TestWithParam<ClampCase> {};

TEST_P(Clamping, KeepsSettingsInRange) {
  TestGrid grid;
  GetParam().set(grid);
  EXPECT_EQ(grid.Rows(), GetParam().rows);
  EXPECT_EQ(grid.Columns(), GetParam().columns);
  EXPECT_EQ(grid.BtnEdge(), GetParam().btnEdge);
  EXPECT_EQ(grid.BtnWidth(), GetParam().btnWidth);
  EXPECT_EQ(grid.BtnHeight(), GetParam().btnHeight);
  EXPECT_LE(grid.Rows() * grid.Columns(), 48);
}

// When rows times columns would exceed 48, the value set last is kept and the other falls to 1,
// not to the largest that fits. 24 rows by 2 columns is exactly 48 and stays.
INSTANTIATE_TEST_SUITE_P(
    Settings, Clamping,
    ::testing::Values(
        ClampCase{"rows0", [](TZorArrayBtn& g) { g.SetRows(0); }, 1, 2, 1, 40, 30},
        ClampCase{"rows60", [](TZorArrayBtn& g) { g.SetRows(60); }, 48, 1, 1, 40, 30},
        ClampCase{"rows24FitsTwoColumns", [](TZorArrayBtn& g) { g.SetRows(24); }, 24, 2, 1, 40, 30},
        ClampCase{"columns0", [](TZorArrayBtn& g) { g.SetColumns(0); }, 2, 1, 1, 40, 30},
        ClampCase{"columns7AfterRows7",
                  [](TZorArrayBtn& g) {
                    // 7 rows with the default 2 columns fit; 7 x 7 = 49 doesn't, so the second
                    // call reduces the rows to 1.
                    g.SetRows(7);
                    g.SetColumns(7);
                  },
                  1, 7, 1, 40, 30},
        ClampCase{"rows7AfterColumns7",
                  [](TZorArrayBtn& g) {
                    // The same two values in the other order keep the rows instead, so the order
                    // of the setters matters.
                    g.SetColumns(7);
                    g.SetRows(7);
                  },
                  7, 1, 1, 40, 30},
        ClampCase{"columns255", [](TZorArrayBtn& g) { g.SetColumns(255); }, 1, 48, 1, 40, 30},
        ClampCase{"edge0", [](TZorArrayBtn& g) { g.SetBtnEdge(0); }, 2, 2, 1, 40, 30},
        ClampCase{"edge2", [](TZorArrayBtn& g) { g.SetBtnEdge(2); }, 2, 2, 2, 40, 30},
        ClampCase{"edge5", [](TZorArrayBtn& g) { g.SetBtnEdge(5); }, 2, 2, 2, 40, 30},
        ClampCase{"width3", [](TZorArrayBtn& g) { g.SetBtnWidth(3); }, 2, 2, 1, 10, 30},
        ClampCase{"width10", [](TZorArrayBtn& g) { g.SetBtnWidth(10); }, 2, 2, 1, 10, 30},
        ClampCase{"height9", [](TZorArrayBtn& g) { g.SetBtnHeight(9); }, 2, 2, 1, 40, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Button 2 is down when the grid shrinks to two buttons. Its slot must become plain hidden, 0x00,
// with no trace of the down status, while slots 0 and 1 are up and latching.
TEST(ZorArrayBtnGeometry, SettingRowsOrColumnsPutsEveryButtonUp) {
  TestGrid grid;
  grid.SetRows(3);
  grid.SetColumns(1);
  grid.PressBtn(2);
  ASSERT_EQ(grid.GetBtnStatus(2), stDown);
  grid.SetRows(2);
  for (int i = 0; i <= NoBtn; ++i) EXPECT_EQ(grid.BtnBytes()[i], i < 2 ? 0x50 : 0x00) << "slot " << i;
}

}  // namespace
