// Colour picker: sizes and clamping, the painted palette read from its
// surface, and clicks replayed with real mouse events.
#include <functional>
#include <optional>
#include <set>

#include "ControlHost.h"
#include "QtConvert.h"
#include "zor7components.h"

namespace {

// Makes GetSquare callable from the tests and inherits the constructors, so that a picker can be
// built with or without a parent.
class TestPicker : public Tzor7ColorPicker {
 public:
  using Tzor7ColorPicker::GetSquare;
  using Tzor7ColorPicker::Tzor7ColorPicker;
};

// The window's picker, in the order a window definition applies its settings.
void ApplyWindowSettings(Tzor7ColorPicker& picker, Tcolorboxdir direction = cbHor) {
  picker.SetDirection(direction);
  picker.SetColordepth(cb64);
  // Has to follow the depth: a new picker is at cb512, where the square is limited to 10, so
  // setting 15 first would leave 10.
  picker.SetCsquare(15);
  picker.SetBorder(2);
  picker.SetBorderlight(0xFFFFFF);
  picker.SetBorderdark(0x000000);
}

TEST(ColorPickerSettings, NewPickerHasItsDefaults) {
  TestPicker picker;
  // 512 colours lie 64 along and 8 across. With squares of 10, one closing grid line and a border
  // of 4 on both sides that gives 64 * 10 + 1 + 8 = 649 by 8 * 10 + 1 + 8 = 89.
  EXPECT_EQ(picker.Width(), 649);
  EXPECT_EQ(picker.Height(), 89);
  EXPECT_EQ(picker.colordepth(), cb512);
  EXPECT_EQ(picker.direction(), cbHor);
  EXPECT_EQ(picker.Csquare(), 10);
  EXPECT_EQ(picker.border(), 4);
  EXPECT_EQ(picker.borderlight(), 0xFFFFFFu);
  EXPECT_EQ(picker.borderdark(), 0x000000u);
  EXPECT_FALSE(picker.OnSelect);
  // Copied into a vector so that the whole table is compared at once. Eight levels for each of
  // three channels make the 512 colours.
  const std::vector<std::uint8_t> levels(picker.LevelTable().begin(), picker.LevelTable().end());
  EXPECT_EQ(levels, (std::vector<std::uint8_t>{0x00, 0x50, 0x80, 0xA0, 0xC0, 0xD8, 0xF0, 0xFF}));
}

struct PickerSizeCase {
  const char* name;
  // Applied to a newly built picker, so whatever it leaves alone keeps its default, such as the
  // border of 4 in the eightColours case.
  std::function<void(Tzor7ColorPicker&)> set;
  int width;
  int height;
};

class PickerSize : public ::testing::TestWithParam<PickerSizeCase> {};

TEST_P(PickerSize, FollowsDepthSquareBorderAndDirection) {
  TestPicker picker;
  GetParam().set(picker);
  EXPECT_EQ(picker.Width(), GetParam().width);
  EXPECT_EQ(picker.Height(), GetParam().height);
  // The canvas has to be resized together with the control, or painting would be cut off or leave
  // a strip uncovered.
  EXPECT_EQ(picker.Canvas.Width(), GetParam().width);
}

// Each side is squares * Csquare + 1 + 2 * border. The window's 64 colours lie 16 by 4, so 16 * 15
// + 1 + 4 = 245 and 4 * 15 + 1 + 4 = 65; cbVert swaps the two sides. Eight colours lie 4 by 2,
// which gives 49 by 29 with squares of 10 and a border of 4.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PickerSize,
    ::testing::Values(PickerSizeCase{"windowHorizontal", [](Tzor7ColorPicker& p) { ApplyWindowSettings(p); }, 245, 65},
                      PickerSizeCase{"windowVertical",
                                     [](Tzor7ColorPicker& p) { ApplyWindowSettings(p, cbVert); }, 65, 245},
                      PickerSizeCase{"new512Vertical", [](Tzor7ColorPicker& p) { p.SetDirection(cbVert); }, 89, 649},
                      PickerSizeCase{"eightColours",
                                     [](Tzor7ColorPicker& p) {
                                       p.SetColordepth(cb8);
                                       p.SetCsquare(10);
                                     },
                                     49, 29},
                      PickerSizeCase{"noBorder",
                                     [](Tzor7ColorPicker& p) {
                                       ApplyWindowSettings(p);
                                       p.SetBorder(0);
                                     },
                                     241, 61}),
    [](const auto& info) { return std::string(info.param.name); });

struct SquareClampCase {
  const char* name;
  std::function<void(Tzor7ColorPicker&)> set;
  int csquare;
  int border;
};

class PickerClamping : public ::testing::TestWithParam<SquareClampCase> {};

// The cases put the smallest square at 5 and the largest at 10 for cb512, 20 for cb64 and 40 for
// cb8. A value out of range is moved to the nearest limit, not refused.
TEST_P(PickerClamping, LimitsCsquareByTheDepthInForceAndBorderTo10) {
  TestPicker picker;
  GetParam().set(picker);
  EXPECT_EQ(picker.Csquare(), GetParam().csquare);
  EXPECT_EQ(picker.border(), GetParam().border);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PickerClamping,
    ::testing::Values(
        SquareClampCase{"square15While512", [](Tzor7ColorPicker& p) { p.SetCsquare(15); }, 10, 4},
        SquareClampCase{"square15After64", [](Tzor7ColorPicker& p) {
                          p.SetColordepth(cb64);
                          p.SetCsquare(15);
                        }, 15,
                        4},
        SquareClampCase{"depth512Lowers",
                        [](Tzor7ColorPicker& p) {
                          p.SetColordepth(cb64);
                          p.SetCsquare(15);
                          // Raising the depth applies the new limit to the square already set, so
                          // 15 drops to 10.
                          p.SetColordepth(cb512);
                        },
                        10, 4},
        SquareClampCase{"depth64AfterwardsKeeps10",
                        [](Tzor7ColorPicker& p) {
                          p.SetColordepth(cb64);
                          p.SetCsquare(15);
                          p.SetColordepth(cb512);
                          // The earlier 15 is not remembered: going back to cb64 raises the limit
                          // but leaves the square at 10.
                          p.SetColordepth(cb64);
                        },
                        10, 4},
        SquareClampCase{"square3", [](Tzor7ColorPicker& p) { p.SetCsquare(3); }, 5, 4},
        SquareClampCase{"square25In64", [](Tzor7ColorPicker& p) {
                          p.SetColordepth(cb64);
                          p.SetCsquare(25);
                        }, 20, 4},
        SquareClampCase{"square45In8", [](Tzor7ColorPicker& p) {
                          p.SetColordepth(cb8);
                          p.SetCsquare(45);
                        }, 40, 4},
        SquareClampCase{"border12", [](Tzor7ColorPicker& p) { p.SetBorder(12); }, 10, 10},
        SquareClampCase{"border10", [](Tzor7ColorPicker& p) { p.SetBorder(10); }, 10, 10},
        SquareClampCase{"border0", [](Tzor7ColorPicker& p) { p.SetBorder(0); }, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A shown picker with the window's settings; its background colour appears
// nowhere once painted.
class ShownPicker : public ::testing::Test {
 protected:
  // None of its bytes 12, 34 and 56 is a palette level, and it is neither border colour, so a
  // pixel that still has it was not painted.
  static constexpr TColor Background = 0x123456;
  void SetUp() override { ShowWith(cbHor); }
  // The bounds place the picker while it still has its default size; the settings that follow give
  // it the size the tests count on. OnSelect is set before the picker is shown, so no selection
  // can go unrecorded.
  void ShowWith(Tcolorboxdir direction) {
    picker.SetColor(Background);
    picker.SetBounds(168, 32, picker.Width(), picker.Height());
    ApplyWindowSettings(picker, direction);
    picker.OnSelect = [this](Tzor7ColorPicker* sender, TColor color) {
      EXPECT_EQ(sender, &picker);
      selected.push_back(color);
    };
    host.Show();
  }
  TColor At(int x, int y) const { return picker.Canvas.Pixel(x, y); }
  // Returns the colour reported for this one click, or nullopt when none was. Earlier reports are
  // cleared first, and more than one report for a click fails the test.
  std::optional<TColor> ClickAt(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    selected.clear();
    ControlHost::Move(&picker, x, y);
    ControlHost::Click(&picker, x, y, b);
    EXPECT_LE(selected.size(), 1u);
    if (selected.empty()) return std::nullopt;
    return selected.back();
  }

  // Declared before picker, whose initialiser asks it for the parent. Members are destroyed in
  // reverse order, so the picker goes while host still exists.
  ControlHost host;
  TestPicker picker{host.Parent()};
  std::vector<TColor> selected;
};

struct SquareCase {
  int i;
  int x;
  int y;
  TColor color;
};

// Square i is in column i % 16 and row i / 16, at 2 + 15 * column and 2 + 15 * row. Bits 0-1 of i
// pick the level of the low colour byte, bits 2-3 the middle and bits 4-5 the high one, from 00,
// 70, D0, FF. For 47 that is column 15, row 2, so (227, 32), and levels 3, 3, 2, so 0xD0FFFF.
TEST_F(ShownPicker, SquaresLieWhereTheirIndexPutsThemWithTheirColour) {
  // Each square shows 14 x 14 pixels of its colour right of and below a grid line.
  const SquareCase cases[] = {{0, 2, 2, 0x000000}, {5, 77, 2, 0x007070}, {17, 17, 17, 0x700070}, {63, 227, 47, 0xFFFFFF},
                              {1, 17, 2, 0x000070}, {4, 62, 2, 0x007000}, {16, 2, 17, 0x700000}, {47, 227, 32, 0xD0FFFF}};
  for (const SquareCase& c : cases) {
    SCOPED_TRACE("square " + std::to_string(c.i));
    const TColorSquare square = picker.GetSquare(c.i);
    EXPECT_EQ(square, (TColorSquare{c.x, c.y, c.color}));
    EXPECT_EQ(At(c.x + 1, c.y + 1), c.color);
    EXPECT_EQ(At(c.x + 14, c.y + 14), c.color);
    EXPECT_EQ(At(c.x, c.y + 7), 0x000000u) << "grid line on its first column";
    EXPECT_EQ(At(c.x + 7, c.y), 0x000000u) << "grid line on its first row";
  }
}

TEST_F(ShownPicker, EverySquareHasItsOwnPaletteColour) {
  std::set<TColor> colours;
  const std::set<std::uint32_t> levels{0x00, 0x70, 0xD0, 0xFF};
  for (int i = 0; i < 64; ++i) {
    // An offset of 5 is well inside the 14 coloured pixels, clear of the grid line on the square's
    // first row and column.
    const TColor c = At(picker.GetSquare(i).X + 5, picker.GetSquare(i).Y + 5);
    EXPECT_TRUE(levels.count(c & 0xFF) && levels.count((c >> 8) & 0xFF) && levels.count(c >> 16)) << std::hex << c;
    colours.insert(c);
  }
  EXPECT_EQ(colours.size(), 64u);
  // 69 differs from 5 only in bit 6, above the six bits that number 64 squares, so the position
  // has to match as well as the colour.
  EXPECT_EQ(picker.GetSquare(64 + 5), picker.GetSquare(5)) << "only the low bits of each channel count";
}

TEST_F(ShownPicker, FrameGridAndSquaresCoverEveryPixel) {
  const int W = 245, H = 65;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("ring " + std::to_string(i));
    EXPECT_EQ(At(100, i), 0xFFFFFFu);
    EXPECT_EQ(At(i, 30), 0xFFFFFFu);
    // The light and dark sides meet in two corners. On the diagonal the light top side wins at the
    // top right, and in the next check the dark bottom side wins at the bottom left.
    EXPECT_EQ(At(W - 1 - i, i), 0xFFFFFFu) << "top-right corner";
    EXPECT_EQ(At(i, H - 1 - i), 0x000000u) << "bottom-left corner";
    EXPECT_EQ(At(100, H - 1 - i), 0x000000u);
    EXPECT_EQ(At(W - 1 - i, 30), 0x000000u);
  }
  // The grid needs one line more than it has squares: 2 + 16 * 15 = 242 on the right and 2 + 4 *
  // 15 = 62 at the bottom.
  for (int y = 2; y <= 62; ++y) EXPECT_EQ(At(242, y), 0x000000u) << "closing line, y " << y;
  for (int x = 2; x <= 242; ++x) EXPECT_EQ(At(x, 62), 0x000000u) << "closing line, x " << x;
  int background = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) background += At(x, y) == Background;
  EXPECT_EQ(background, 0);
}

TEST_F(ShownPicker, BorderColoursRepaintAtOnce) {
  picker.SetBorderlight(0x0000FF);
  // Read from the canvas with no events processed in between, so the setter itself has to repaint
  // it.
  EXPECT_EQ(At(100, 0), 0x0000FFu) << "before any event cycle";
  picker.SetBorderdark(0x00FF00);
  EXPECT_EQ(At(100, 64), 0x00FF00u);
  Settle();
  // After settling, the widget's own surface has to show the colour too. The grabbed pixel has red
  // in its high byte and TColor in its low one, hence the conversion. Row 1 is the inner row of
  // the 2-pixel border.
  EXPECT_EQ(RgbToColor(picker.grab().toImage().pixel(100, 1)), 0x0000FFu);
}

TEST_F(ShownPicker, WithoutBorderTheGridStartsAtPixelZero) {
  picker.SetBorder(0);
  Settle();
  EXPECT_EQ(picker.Width(), 241);
  EXPECT_EQ(At(0, 0), 0x000000u);
  EXPECT_EQ(At(0, 30), 0x000000u);
  EXPECT_EQ(At(20, 0), 0x000000u);
  // Without the border square 1 starts at x 15, so (20, 5) is inside it; the last grid lines move
  // to 16 * 15 = 240 and 4 * 15 = 60.
  EXPECT_EQ(At(20, 5), 0x000070u);
  EXPECT_EQ(At(240, 30), 0x000000u);
  EXPECT_EQ(At(100, 60), 0x000000u);
}

struct ClickCase {
  const char* name;
  int x;
  int y;
  // nullopt means that the click must select nothing.
  std::optional<TColor> color;
};

class PickerClick : public ShownPicker, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(PickerClick, SelectsTheSquareUnderThePointer) {
  EXPECT_EQ(ClickAt(GetParam().x, GetParam().y), GetParam().color);
}

// An inner grid line belongs to the square that starts on it: x 17 is (17 - 2) / 15 = column 1.
// The four outer lines, at 2, 242 and 62, and the frame belong to no square, so the first and last
// points that select are (3, 3) and (241, 61).
INSTANTIATE_TEST_SUITE_P(
    Points, PickerClick,
    ::testing::Values(ClickCase{"square17", 20, 20, 0x700070}, ClickCase{"firstInside", 3, 3, 0x000000},
                      ClickCase{"lastInside", 241, 61, 0xFFFFFF},
                      ClickCase{"innerVerticalLineGoesRight", 17, 10, 0x000070},
                      ClickCase{"innerHorizontalLineGoesDown", 10, 17, 0x700000},
                      ClickCase{"leftOuterLine", 2, 20, std::nullopt}, ClickCase{"topOuterLine", 20, 2, std::nullopt},
                      ClickCase{"rightOuterLine", 242, 20, std::nullopt},
                      ClickCase{"bottomOuterLine", 20, 62, std::nullopt}, ClickCase{"frame", 1, 20, std::nullopt},
                      ClickCase{"frameCorner", 244, 64, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// (80, 5) is in column (80 - 2) / 15 = 5 of the first row, so square 5. Clicking the square
// already selected has to report it again.
TEST_F(ShownPicker, EveryButtonSelectsOnReleaseAndRepeatsTheSameColour) {
  EXPECT_EQ(ClickAt(80, 5, Qt::RightButton), std::optional<TColor>(0x007070));
  EXPECT_EQ(ClickAt(80, 5, Qt::MiddleButton), std::optional<TColor>(0x007070));
  // ClickAt leaves its last report in the list, which would make the press below seem to have
  // selected something.
  selected.clear();
  ControlHost::Press(&picker, 80, 5);
  EXPECT_TRUE(selected.empty()) << "mouse-down selects nothing";
  ControlHost::Release(&picker, 80, 5);
  EXPECT_EQ(selected.size(), 1u);
}

// In both directions a click reports the colour painted where it lands.
class PickerDirection : public ShownPicker, public ::testing::WithParamInterface<Tcolorboxdir> {
 protected:
  // Replaces the base SetUp rather than calling it, so the picker is set up and shown just once,
  // in the direction under test.
  void SetUp() override { ShowWith(GetParam()); }
};

TEST_P(PickerDirection, ClickReportsThePaintedColour) {
  std::set<TColor> reported;
  for (int a = 0; a < 16; ++a)
    for (int b = 0; b < 4; ++b) {
      // The middle of a square: 7 pixels past its grid line. a counts the 16 squares of the long
      // side and b the 4 of the short one; the direction decides which of them is x.
      const int along = 2 + a * 15 + 7;
      const int across = 2 + b * 15 + 7;
      const int x = GetParam() == cbHor ? along : across;
      const int y = GetParam() == cbHor ? across : along;
      const std::optional<TColor> c = ClickAt(x, y);
      // Stops the test here, because the next line reads the optional.
      ASSERT_TRUE(c.has_value()) << x << "," << y;
      EXPECT_EQ(*c, At(x, y)) << x << "," << y;
      reported.insert(*c);
    }
  // Comparing with the painted colour alone would not notice two squares alike; 64 different
  // reports show that each colour can be reached.
  EXPECT_EQ(reported.size(), 64u);
}

INSTANTIATE_TEST_SUITE_P(Both, PickerDirection, ::testing::Values(cbHor, cbVert),
                         [](const auto& info) { return std::string(info.param == cbHor ? "horizontal" : "vertical"); });

TEST(ColorPickerEight, SquareSixIsCyanAt24_14) {
  TestPicker picker;
  picker.SetColordepth(cb8);
  picker.SetCsquare(10);
  // This picker is never shown, so the canvas is painted by an explicit call before its pixels are
  // read.
  picker.Repaint();
  // With 4 squares to a row, 6 is column 2, row 1: 4 + 2 * 10 = 24 and 4 + 10 = 14. One bit for
  // each channel makes 6, binary 110, the high and middle bytes full and the low one empty.
  EXPECT_EQ(picker.GetSquare(6), (TColorSquare{24, 14, 0xFFFF00}));
  EXPECT_EQ(picker.Canvas.Pixel(25, 15), 0xFFFF00u);
  // The last coloured pixel: a square of 10 has its grid line at 24 and colour from 25 to 33.
  EXPECT_EQ(picker.Canvas.Pixel(33, 23), 0xFFFF00u);
  EXPECT_EQ(picker.Canvas.Pixel(24, 15), 0x000000u);
}

}  // namespace
