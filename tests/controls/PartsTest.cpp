// The controls' parts as screen readers and the keyboard see them: a grid of
// several rows and columns moved through by the arrows, the picker's squares
// where a click selects them, in either direction and at every depth.
#include <string>
#include <vector>

#include <QTest>

#include "GridSupport.h"

namespace {

struct GridKeysCase {
  const char* name;
  std::vector<Qt::Key> keys;
  int focused;
  std::vector<std::string> log;  // the grid's events after the focus came
};

void PrintTo(const GridKeysCase& c, std::ostream* os) { *os << c.name; }

class GridKeys : public ShownGrid, public ::testing::WithParamInterface<GridKeysCase> {};

// A grid of 3 rows and 4 columns, button 5 down; Tab brings the focus to it.
TEST_P(GridKeys, ArrowsMoveByRowAndColumnAndSpaceClicks) {
  GridSettings three_by_four;
  three_by_four.Rows = 3;
  three_by_four.Columns = 4;
  Apply(grid, three_by_four);
  grid.SetTabStop(true);
  Settle();
  grid.PressBtn(5);
  log.clear();
  host.Parent()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(host.Parent()));
  grid.setFocus(Qt::TabFocusReason);
  Settle();
  ASSERT_TRUE(grid.FocusShown());
  for (Qt::Key k : GetParam().keys) QTest::keyClick(&grid, k);
  EXPECT_EQ(grid.FocusedChild(), GetParam().focused);
  EXPECT_EQ(log, GetParam().log);
}

const GridKeysCase GridKeysCases[] = {
    {"LandsOnTheDownButton", {}, 5, {}},
    {"RightAlongTheRow", {Qt::Key_Right, Qt::Key_Right}, 7, {}},
    {"StopsAtTheRowsEnd", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, 7, {}},
    {"DownAColumn", {Qt::Key_Down}, 9, {}},
    {"UpAndLeftToTheFirst", {Qt::Key_Up, Qt::Key_Left, Qt::Key_Up, Qt::Key_Left}, 0, {}},
    {"SpaceClicksTheFocused",
     {Qt::Key_Down, Qt::Key_Space},
     9,
     {"paint 9 stDown", "paint 5 stFlat", "change 9 stDown left"}},
    {"EnterOnTheDownButtonDoesNothing", {Qt::Key_Return}, 5, {}},
};

INSTANTIATE_TEST_SUITE_P(ThreeByFour, GridKeys, ::testing::ValuesIn(GridKeysCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShownGrid, NamesCheckedStateAndPressOfTheButtons) {
  grid.BtnNames = {"first", "", "third"};
  EXPECT_EQ(grid.AccessibleChildCount(), 4);
  EXPECT_EQ(grid.AccessibleChildName(0), "first");
  EXPECT_EQ(grid.AccessibleChildName(1), "button 2");
  EXPECT_EQ(grid.AccessibleChildName(3), "button 4");
  EXPECT_EQ(grid.AccessibleChildRect(3), grid.GetBtnRect(3));
  grid.PressChild(2);
  EXPECT_EQ(Take(), (Log{"paint 2 stDown", "change 2 stDown left"}));
  EXPECT_TRUE(grid.AccessibleChildChecked(2));
  EXPECT_FALSE(grid.AccessibleChildChecked(0));
  grid.PressChild(2);
  grid.PressChild(4);  // beyond the grid
  EXPECT_TRUE(Take().empty());
}

class TestPicker : public Tzor7ColorPicker {
 public:
  using Tzor7ColorPicker::Tzor7ColorPicker;
};

struct PickerCase {
  const char* name;
  TcolorDepth depth;
  Tcolorboxdir direction;
  int squares;
};

void PrintTo(const PickerCase& c, std::ostream* os) { *os << c.name; }

class PickerParts : public ::testing::TestWithParam<PickerCase> {};

// A click in the middle of each square's rectangle selects the colour its
// press selects, and the name says that colour.
TEST_P(PickerParts, EachSquareIsWhereItsClickSelectsIt) {
  ControlHost host;
  TestPicker picker(host.Parent());
  picker.SetDirection(GetParam().direction);
  picker.SetColordepth(GetParam().depth);
  host.Show();
  std::vector<TColor> selected;
  picker.OnSelect = [&](Tzor7ColorPicker*, TColor c) { selected.push_back(c); };
  ASSERT_EQ(picker.AccessibleChildCount(), GetParam().squares);
  for (int i = 0; i < picker.AccessibleChildCount(); ++i) {
    selected.clear();
    const TRect r = picker.AccessibleChildRect(i);
    ControlHost::Click(&picker, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    picker.PressChild(i);
    ASSERT_EQ(selected.size(), 2u) << "square " << i;
    EXPECT_EQ(selected[0], selected[1]) << "square " << i;
    EXPECT_EQ(picker.AccessibleChildName(i), ColorWords(selected[1])) << "square " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, PickerParts,
                         ::testing::Values(PickerCase{"Eight", cb8, cbHor, 8}, PickerCase{"SixtyFour", cb64, cbHor, 64},
                                           PickerCase{"SixtyFourUpright", cb64, cbVert, 64},
                                           PickerCase{"FiveHundredTwelve", cb512, cbHor, 512},
                                           PickerCase{"FiveHundredTwelveUpright", cb512, cbVert, 512}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PickerParts, ColorWordsSayRedGreenAndBlue) {
  EXPECT_EQ(ColorWords(0x0070FF), "red 255, green 112, blue 0");
  EXPECT_EQ(ColorWords(0xD00000), "red 0, green 0, blue 208");
}

// In the upright picker the arrows follow the squares as they are shown:
// down the long side, across the short one.
TEST(PickerParts, ArrowsFollowTheUprightLayout) {
  ControlHost host;
  TestPicker picker(host.Parent());
  picker.SetDirection(cbVert);
  picker.SetColordepth(cb64);
  picker.SetCsquare(15);
  picker.SetBorder(2);
  picker.SetTabStop(true);
  host.Show();
  host.Parent()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(host.Parent()));
  // The activation gave the one tab stop the focus, unmarked; Tab comes back to it.
  EXPECT_FALSE(picker.FocusShown());
  picker.clearFocus();
  picker.setFocus(Qt::TabFocusReason);
  Settle();
  ASSERT_TRUE(picker.FocusShown());
  struct Step {
    Qt::Key key;
    int focused;
  };
  const Step steps[] = {{Qt::Key_Down, 1},  {Qt::Key_Down, 2},   {Qt::Key_Right, 18}, {Qt::Key_Right, 34},
                        {Qt::Key_Right, 50}, {Qt::Key_Right, 50}, {Qt::Key_Up, 49},    {Qt::Key_Left, 33}};
  for (const Step& s : steps) {
    QTest::keyClick(&picker, s.key);
    EXPECT_EQ(picker.FocusedChild(), s.focused);
    const TRect r = picker.AccessibleChildRect(picker.FocusedChild());
    EXPECT_EQ(r.Left, 2 + 15 * (picker.FocusedChild() / 16));
    EXPECT_EQ(r.Top, 2 + 15 * (picker.FocusedChild() % 16));
  }
}

}  // namespace
