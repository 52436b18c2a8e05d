// The palettes with real pointer events: tools and the status line, pen widths,
// fill-pattern swatches, the colour picker; and the state they start in.
#include <string>
#include <vector>

#include <QPoint>

#include "ExpectedPatterns.h"
#include "PaletteInput.h"
#include "WindowFixture.h"

namespace {

constexpr std::uint32_t ButtonInk = 0x000000;  // the width bars and tool pictures
constexpr std::uint32_t Face = 0xC0C0C0;      // up and highlighted buttons
constexpr std::uint32_t DownFace = 0xF0F0F0;  // down buttons

}  // namespace

class PaletteTest : public WindowTest {};

struct PaletteSize {
  const char* name;
  TGraphicControl* (*control)(TForm1&);
  int left, top, width, height;
};

void PrintTo(const PaletteSize& p, std::ostream* os) { *os << p.name; }

class PaletteSizeTest : public WindowTest, public ::testing::WithParamInterface<PaletteSize> {};

// The sizes are the ones the controls compute from their settings.
TEST_P(PaletteSizeTest, ComputesItsLayoutSizeAtItsLayoutPosition) {
  const PaletteSize& p = GetParam();
  EXPECT_EQ(p.control(*form)->geometry(), QRect(p.left, p.top, p.width, p.height));
}

INSTANTIATE_TEST_SUITE_P(
    Layout, PaletteSizeTest,
    ::testing::Values(PaletteSize{"colorpicker", [](TForm1& f) -> TGraphicControl* { return &f.colorpicker; }, 168, 32,
                                  245, 65},
                      PaletteSize{"widthBtn", [](TForm1& f) -> TGraphicControl* { return &f.widthBtn; }, 16, 32, 44,
                                  138},
                      PaletteSize{"fillselector", [](TForm1& f) -> TGraphicControl* { return &f.fillselector; }, 16,
                                  208, 44, 546},
                      PaletteSize{"menuBtn", [](TForm1& f) -> TGraphicControl* { return &f.menuBtn; }, 424, 32, 424,
                                  44}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaletteTest, SettingsArriveInPropertyOrder) {
  EXPECT_EQ(form->colorpicker.colordepth(), cb64);
  EXPECT_EQ(form->colorpicker.Csquare(), 15);  // 15 survives only if the depth came first
  EXPECT_EQ(form->colorpicker.border(), 2);
  EXPECT_EQ(form->colorpicker.Cursor(), TCursor::crHandPoint);
  EXPECT_EQ(form->menuBtn.BtnEdge(), 1);
  EXPECT_EQ(form->widthBtn.BtnEdge(), 2);
  EXPECT_EQ(form->fillselector.Rows(), 16);
  EXPECT_EQ(form->menuBtn.Columns(), 5);
}

// The start settings and the empty status line are checked with the window.
TEST_F(PaletteTest, StartsWithNoToolAndTheFirstWidthAndPatternDown) {
  EXPECT_EQ(DownButtons(form->widthBtn), std::vector<std::uint8_t>{0});
  EXPECT_EQ(DownButtons(form->fillselector), std::vector<std::uint8_t>{0});
  EXPECT_TRUE(DownButtons(form->menuBtn).empty());
  // The down buttons show it.
  const QImage widths = Shown(form->widthBtn);
  EXPECT_EQ(Rgb(widths, 10, 10), DownFace);
  EXPECT_EQ(Rgb(widths, 10, 10 + 34), Face);
}

TEST_F(PaletteTest, ToolButtonsSetTheToolAndReplaceTheStatusText) {
  ClickButton(form->menuBtn, 3);
  EXPECT_EQ(toolNr, 3);
  EXPECT_EQ(form->msgtext.Caption(), "freehand drawing");
  ClickButton(form->menuBtn, 0);
  EXPECT_EQ(toolNr, 0);
  EXPECT_EQ(form->msgtext.Caption(), "paint lines");
  EXPECT_EQ(DownButtons(form->menuBtn), std::vector<std::uint8_t>{0});
}

TEST_F(PaletteTest, EveryToolButtonNamesItsTool) {
  const char* const texts[] = {"paint lines", "paint ellipses", "paint rectangle", "freehand drawing", "fill area"};
  for (std::uint8_t n = 0; n < 5; ++n) {
    ClickButton(form->menuBtn, n);
    EXPECT_EQ(toolNr, n);
    EXPECT_EQ(form->msgtext.Caption(), texts[n]);
  }
}

// The grid's latching buttons only ever report stDown through the pointer, so
// the other statuses are handed to the handler as the grid would pass them.
TEST_F(PaletteTest, AToolChangeThatIsNotDownLeavesNoToolAndNoText) {
  std::uint8_t button = 1;
  for (const TBtnStatus status : {stFlat, stHI, stHidden}) {
    // A button that is already down raises no change event, so take another.
    ClickButton(form->menuBtn, button);
    ASSERT_EQ(toolNr, button);
    form->menuBtnBtnChange(&form->menuBtn, button++, status, TMouseButton::mbLeft);
    EXPECT_EQ(toolNr, NoTool) << "status " << int(status);
    EXPECT_EQ(form->msgtext.Caption(), "") << "status " << int(status);
  }
}

TEST_F(PaletteTest, ToolNumbersBeyondTheMenuSelectNothingNamed) {
  form->menuBtnBtnChange(&form->menuBtn, 7, stDown, TMouseButton::mbLeft);
  EXPECT_EQ(toolNr, 7);
  EXPECT_EQ(form->msgtext.Caption(), "");
}

TEST_F(PaletteTest, PenWidthButtonsSetThePenSizeAndShowABarOfThatHeight) {
  for (std::uint8_t n : {3, 0, 2, 1}) {
    ClickButton(form->widthBtn, n);
    EXPECT_EQ(penSize, n + 1);
    const QImage shown = Shown(form->widthBtn);
    const TRect r = form->widthBtn.GetBtnRect(n);
    int rows = 0;
    for (int y = r.Top; y < r.Bottom; ++y) {
      const bool inked = Rgb(shown, r.Left + 20, y) == ButtonInk;
      if (!inked) continue;
      ++rows;
      EXPECT_GE(y, r.Top + 20);
      // The bar runs from L + 4 to R - 5.
      EXPECT_EQ(Rgb(shown, r.Left + 4, y), ButtonInk);
      EXPECT_EQ(Rgb(shown, r.Right - 5, y), ButtonInk);
      EXPECT_NE(Rgb(shown, r.Left + 3, y), ButtonInk);
      EXPECT_NE(Rgb(shown, r.Right - 4, y), ButtonInk);
    }
    EXPECT_EQ(rows, n + 1) << "button " << int(n);
  }
}

TEST_F(PaletteTest, PatternButtonsSetThePatternNumber) {
  for (std::uint8_t n : {15, 7, 0, 9}) {
    ClickButton(form->fillselector, n);
    EXPECT_EQ(patternNr, n);
    EXPECT_EQ(DownButtons(form->fillselector), std::vector<std::uint8_t>{n});
  }
}

TEST_F(PaletteTest, ToolPicturesAreDrawnTransparentOnTheirButtons) {
  const QImage shown = Shown(form->menuBtn);
  for (std::uint8_t n : {3, 4}) {
    const QImage& picture = (n == 3 ? form->Image1 : form->Image2).Picture();
    ASSERT_EQ(picture.size(), QSize(80, 40));
    const TRect r = form->menuBtn.GetBtnRect(n);
    int inked = 0;
    for (int y = 2; y < 38; ++y)
      for (int x = 2; x < 78; ++x) {
        const bool black = (picture.pixel(x, y) & 0xFFFFFFu) == 0;
        inked += black;
        ASSERT_EQ(Rgb(shown, r.Left + x, r.Top + y), black ? ButtonInk : Face) << "button " << int(n) << " at " << x << ", "
                                                                           << y;
      }
    EXPECT_GT(inked, 100);
  }
}

TEST_F(PaletteTest, AChosenColourRepaintsOnlyTheSwatch) {
  TXBitmap& picture = form->PictureMap();
  picture.SetPenLevel(0);
  picture.SetPenColor(0x008000);
  picture.SetPenWidth(2);
  picture.PenLine(5, 5, 700, 500);
  form->ShowPicture();
  const Words pictureBefore = WordsOf(picture);
  const QImage before = WindowSurface();

  // Square 3 of the first row: full red, no green or blue.
  const QPoint red(2 + 3 * 15 + 7, 2 + 7);
  QTest::mouseMove(&form->colorpicker, QPoint(1, 1));
  QTest::mouseMove(&form->colorpicker, red);
  QTest::mouseClick(&form->colorpicker, Qt::LeftButton, Qt::NoModifier, red);

  EXPECT_EQ(drawColor, 0x0000FFu);
  const QImage after = WindowSurface();
  const QRect swatch = form->PaintBox2.geometry();
  int changedOutside = 0, swatchRed = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      if (swatch.contains(x, y)) {
        swatchRed += Rgb(after, x, y) == 0xFF0000u;
        continue;
      }
      changedOutside += Rgb(after, x, y) != Rgb(before, x, y);
    }
  EXPECT_EQ(changedOutside, 0);
  EXPECT_EQ(swatchRed, 65 * 65);
  EXPECT_TRUE(SamePixels(picture, pictureBefore));
}

namespace {

constexpr std::uint32_t SwatchGrey = 0xC3C3C3;
// Black painted at fill level 2: the level sits in blue's two low bits, and the
// swatch is a plain copy of the pixel words.
constexpr std::uint32_t SwatchInk = 0x000002;

// The swatch of button n: a 32 x 24 preview at (L + 4, T + 4) with a grey
// one-pixel ring, inside it pattern n in black on grey, anchored at the
// preview's origin; the face shows in the 4-pixel margin inside the button's
// frame (the frame is BtnEdge = 2 pixels wide).
void ExpectSwatch(const QImage& shown, const TRect& r, std::uint8_t n, std::uint32_t face, const char* when) {
  SCOPED_TRACE(testing::Message() << "pattern " << int(n) << ", " << when);
  EXPECT_TRUE(ComparePixelWords(
      32, 24, [&](int x, int y) { return Rgb(shown, r.Left + 4 + x, r.Top + 4 + y); },
      [&](int x, int y) {
        const bool ring = x == 0 || y == 0 || x == 31 || y == 23;
        const bool set = !ring && (ExpectedPatterns[n][y & 7] >> (x & 7) & 1);
        return set ? SwatchInk : SwatchGrey;
      }));
  for (int i = 2; i < 4; ++i) {
    EXPECT_EQ(Rgb(shown, r.Left + i, r.Top + 12), face) << "left margin";
    EXPECT_EQ(Rgb(shown, r.Right - 1 - i, r.Top + 12), face) << "right margin";
    EXPECT_EQ(Rgb(shown, r.Left + 20, r.Top + i), face) << "top margin";
    EXPECT_EQ(Rgb(shown, r.Left + 20, r.Bottom - 1 - i), face) << "bottom margin";
  }
}

}  // namespace

// Each swatch is checked raised, highlighted and pressed, every one painted
// right after its neighbour's, so no trace of the previous one may remain.
TEST_F(PaletteTest, EveryPatternButtonShowsItsPatternInEveryStatus) {
  TZorArrayBtn& grid = form->fillselector;
  const QImage start = Shown(grid);
  ExpectSwatch(start, grid.GetBtnRect(0), 0, DownFace, "down at start");
  for (std::uint8_t n = 1; n < 16; ++n) ExpectSwatch(start, grid.GetBtnRect(n), n, Face, "raised at start");

  for (std::uint8_t n = 0; n < 16; ++n) {
    const std::uint8_t m = static_cast<std::uint8_t>(15 - n);  // from the solid one down
    HoverButton(grid, m);
    if (m != patternNr) ExpectSwatch(Shown(grid), grid.GetBtnRect(m), m, Face, "highlighted");
    ClickButton(grid, m);
    const QImage pressed = Shown(grid);
    ExpectSwatch(pressed, grid.GetBtnRect(m), m, DownFace, "pressed");
    if (m < 15) ExpectSwatch(pressed, grid.GetBtnRect(m + 1), m + 1, Face, "released");
  }
}
