// Button grid pixels read from its surface: faces, bevel rings, the control's
// outline and the rounded buttons.
#include <cmath>

#include <QImage>

#include "GridSupport.h"
#include "QtConvert.h"

namespace {

constexpr TColor Background = 0x123456;

class ZorArrayBtnPixels : public ShownGrid {
 protected:
  void SetUp() override {
    grid.SetColor(Background);
    ShownGrid::SetUp();
  }
  TColor At(int x, int y) const { return grid.Canvas.Pixel(x, y); }
};

struct LookCase {
  const char* name;
  TBtnStatus status;
  TColor face;
  TColor upper;
  TColor lower;
};

class BtnLook : public ZorArrayBtnPixels, public ::testing::WithParamInterface<LookCase> {
 protected:
  // Puts button 1, (2, 36)-(42, 68), into the case's status.
  void Bring(TBtnStatus s) {
    switch (s) {
      case stHidden: break;
      case stFlat: MoveTo(0); break;
      case stDown: grid.PressBtn(1); break;
      case stHI: MoveTo(1); break;
    }
  }
};

// Two one-pixel rings: top row and left column upper, bottom row and right
// column lower; the top-right corner is upper, the bottom-left lower.
TEST_P(BtnLook, FaceAndBothBevelRings) {
  const LookCase& c = GetParam();
  Bring(c.status);
  const int L = 2, T = 36, R = 42, B = 68;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("ring " + std::to_string(i));
    EXPECT_EQ(At(20, T + i), c.upper);
    EXPECT_EQ(At(L + i, 50), c.upper);
    EXPECT_EQ(At(L + i, T + i), c.upper);
    EXPECT_EQ(At(R - 1 - i, T + i), c.upper) << "top-right corner";
    EXPECT_EQ(At(20, B - 1 - i), c.lower);
    EXPECT_EQ(At(R - 1 - i, 50), c.lower);
    EXPECT_EQ(At(L + i, B - 1 - i), c.lower) << "bottom-left corner";
    EXPECT_EQ(At(R - 1 - i, B - 1 - i), c.lower);
  }
  EXPECT_EQ(At(L + 2, T + 2), c.face);
  EXPECT_EQ(At(R - 3, B - 3), c.face);
  EXPECT_EQ(At(20, 50), c.face);
  EXPECT_EQ(At(20, T - 1), Background) << "the gap above stays";
  EXPECT_EQ(At(20, B), Background) << "the gap below stays";
  // The screen shows the surface once the event cycle has run.
  Settle();
  const QImage shown = grid.grab().toImage();
  EXPECT_EQ(RgbToColor(shown.pixel(20, T)), c.upper);
  EXPECT_EQ(RgbToColor(shown.pixel(20, 50)), c.face);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, BtnLook,
    ::testing::Values(LookCase{"flat", stFlat, 0xC0C0C0, 0x808080, 0x808080},
                      LookCase{"down", stDown, 0xF0F0F0, 0x202020, 0xFFFFFF},
                      LookCase{"highlighted", stHI, 0xC0C0C0, 0xFFFFFF, 0x202020}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZorArrayBtnPixels, HoverPaintsAtOnceAndOnlyTheButtonsWhoseLookChanges) {
  MoveTo(2);
  EXPECT_EQ(At(20, 70), ZorBtnColors.LightColor) << "before any event cycle";
  grid.Canvas.SetBrushColor(0x00FF00);
  grid.Canvas.FillRect({20, 20, 21, 21});  // a mark on button 0
  MoveTo(3);
  MoveTo(1);
  EXPECT_EQ(At(20, 20), 0x00FF00u) << "button 0 was not repainted";
  EXPECT_EQ(At(20, 70), ZorBtnColors.ShadowColor);
}

TEST_F(ZorArrayBtnPixels, BevelledOutlineIsOnePixelLightAboveShadowBelow) {
  const int W = 44, H = 138;
  EXPECT_EQ(At(0, 0), ZorBtnColors.LightColor);
  EXPECT_EQ(At(20, 0), ZorBtnColors.LightColor);
  EXPECT_EQ(At(W - 1, 0), ZorBtnColors.LightColor);
  EXPECT_EQ(At(0, 70), ZorBtnColors.LightColor);
  EXPECT_EQ(At(0, H - 1), ZorBtnColors.ShadowColor);
  EXPECT_EQ(At(20, H - 1), ZorBtnColors.ShadowColor);
  EXPECT_EQ(At(W - 1, 70), ZorBtnColors.ShadowColor);
  EXPECT_EQ(At(1, 1), Background);
  EXPECT_EQ(At(1, 70), Background);
}

TEST_F(ZorArrayBtnPixels, WideBorderStillHasAOnePixelOutline) {
  grid.SetBorder(5);
  grid.Repaint();
  EXPECT_EQ(At(0, 20), ZorBtnColors.LightColor);
  for (int x = 1; x < 5; ++x) EXPECT_EQ(At(x, 20), Background) << "x " << x;
  EXPECT_EQ(At(5, 20), ZorBtnColors.ShadowColor) << "button 0 frame";
}

TEST_F(ZorArrayBtnPixels, NoBorderNoOutline) {
  grid.SetBorder(0);
  grid.Repaint();
  EXPECT_EQ(At(0, 0), ZorBtnColors.ShadowColor) << "button 0 frame";
  EXPECT_EQ(At(0, 32), Background) << "gap between buttons 0 and 1";
  EXPECT_EQ(At(20, 32), Background);
}

TEST_F(ZorArrayBtnPixels, FlatShapeOutlinesEverythingInShadow) {
  grid.SetBtnShape(bsFlat);
  grid.Repaint();
  EXPECT_EQ(At(0, 0), ZorBtnColors.ShadowColor);
  EXPECT_EQ(At(0, 70), ZorBtnColors.ShadowColor);
  EXPECT_EQ(At(43, 70), ZorBtnColors.ShadowColor);
}

TEST_F(ZorArrayBtnPixels, ShapeChangeRepaintsLater) {
  grid.SetBtnShape(bsFlat);
  EXPECT_EQ(At(0, 0), ZorBtnColors.LightColor);
  Settle();
  EXPECT_EQ(At(0, 0), ZorBtnColors.ShadowColor);
}

TEST_F(ZorArrayBtnPixels, HiddenSlotPaintsTheBackground) {
  class Exposed : public TestGrid {
   public:
    using TestGrid::TestGrid;
    using TestGrid::PaintBtn;
  };
  Exposed exposed;
  exposed.SetColor(Background);
  exposed.Repaint();
  exposed.PaintBtn(0, stHidden);
  EXPECT_EQ(exposed.Canvas.Pixel(10, 10), Background);
  EXPECT_EQ(exposed.Canvas.Pixel(30, 20), Background);
}

// Rounded buttons with a one-pixel pen: the outline runs one pixel inside the
// rectangle's left and top edge and along its right and bottom edge.
struct FlatCase {
  const char* name;
  std::uint8_t btnHeight;
  int corner;  // width of the corner ellipse
};

class FlatBtn : public ZorArrayBtnPixels, public ::testing::WithParamInterface<FlatCase> {
 protected:
  void SetUp() override {
    grid.SetColor(Background);
    GridSettings s{1, 1, 120, GetParam().btnHeight, 2, 2, 1, bsFlat};
    ShowWith(s);
  }
};

TEST_P(FlatBtn, OutlineFaceAndCorners) {
  const TRect r = grid.GetBtnRect(0);
  const int midY = (r.Top + r.Bottom) / 2;
  MoveTo(0);  // highlighted: outline in LightColor
  EXPECT_EQ(At(r.Left, midY), Background);
  EXPECT_EQ(At(r.Left + 1, midY), ZorBtnColors.LightColor);
  EXPECT_EQ(At(r.Right - 1, midY), ZorBtnColors.LightColor);
  EXPECT_EQ(At((r.Left + r.Right) / 2, r.Top), Background);
  EXPECT_EQ(At((r.Left + r.Right) / 2, r.Top + 1), ZorBtnColors.LightColor);
  EXPECT_EQ(At((r.Left + r.Right) / 2, r.Bottom - 1), ZorBtnColors.LightColor);
  EXPECT_EQ(At((r.Left + r.Right) / 2, midY), ZorBtnColors.FaceColor);
  EXPECT_EQ(At(r.Left + 1, r.Top + 1), Background) << "outside the rounded corner";
  // A corner arc of radius q meets the top row about q - sqrt(q) pixels in
  // from the left, where it comes within half a pixel of the top.
  int first = r.Left + 1;
  while (first < r.Right && At(first, r.Top + 1) != ZorBtnColors.LightColor) ++first;
  const double q = GetParam().corner / 2.0;
  EXPECT_NEAR(first - (r.Left + 1), q - std::sqrt(q), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Corners, FlatBtn,
                         ::testing::Values(FlatCase{"height32", 32, 16}, FlatCase{"height10", 10, 10},
                                           FlatCase{"height200", 200, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
