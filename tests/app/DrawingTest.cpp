// Drawing on the main window with real pointer events on the drawing area.
#include <string>
#include <vector>

#include "WindowFixture.h"

namespace {

// The pen colour is Ink; a drawing ends with the picture committed and shown.
class DrawingTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    drawColor = Ink;
  }
  void ExpectCommittedAndShown() {
    ExpectPictureShown();
    EXPECT_EQ(dragState, dsIdle);
  }
};

struct ShapeDrag {
  const char* name;
  std::uint8_t tool;
  std::vector<TPos> path;  // press, moves, release
};

void PrintTo(const ShapeDrag& d, std::ostream* os) { *os << d.name; }

class ShapeDragTest : public DrawingTest, public ::testing::WithParamInterface<ShapeDrag> {};

// The committed shape is the one to the last move, drawn into the start picture.
TEST_P(ShapeDragTest, TheShapeIsDrawnAndCommitted) {
  const ShapeDrag& drag = GetParam();
  toolNr = drag.tool;
  penSize = 2;
  Drag(drag.path);
  const TXBitmap& want = ExpectedShape(drag.tool, drag.path.front(), drag.path[drag.path.size() - 2]);
  EXPECT_FALSE(SamePixels(want, startPicture));
  EXPECT_TRUE(SamePixels(form->PictureMap(), want));
  ExpectCommittedAndShown();
}

INSTANTIATE_TEST_SUITE_P(Window, ShapeDragTest,
                         ::testing::Values(ShapeDrag{"Line", 0, {{100, 100}, {150, 120}, {300, 220}, {300, 220}}},
                                           ShapeDrag{"Ellipse", 1, {{400, 300}, {500, 350}, {250, 150}, {240, 140}}},
                                           ShapeDrag{"RoundRect", 2, {{120, 400}, {200, 450}, {380, 560}, {380, 560}}},
                                           // leaves the drawing area to the upper left and is released out there
                                           ShapeDrag{"RoundRectLeavingTheArea", 2, {{60, 80}, {20, 30}, {-40, -60}, {-70, -90}}},
                                           ShapeDrag{"LineLeavingTheArea", 0, {{700, 100}, {790, 140}, {820, 160}, {830, 170}}},
                                           // beyond the window itself
                                           ShapeDrag{"EllipseLeavingTheWindow", 1, {{600, 400}, {700, 500}, {950, 700}, {990, 720}}}),
                         [](const ::testing::TestParamInfo<ShapeDrag>& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, AFreehandStrokeIsDrawnAndCommitted) {
  toolNr = 3;
  const std::vector<TPos> path{{200, 200}, {205, 203}, {215, 210}, {230, 212}, {240, 230}, {240, 230}};
  Press(path.front());
  for (std::size_t i = 1; i + 1 < path.size(); ++i) Move(path[i]);
  EXPECT_FALSE(SamePixels(form->WorkMap(), startPicture)) << "the stroke shows while it is drawn";
  EXPECT_TRUE(SamePixels(form->PictureMap(), startPicture)) << "and is not committed yet";
  Release(path.back());
  // An 8-connected chain of dots through every point the pointer reported.
  const std::uint32_t ink = ColorToPixel(Ink) & ~3u;
  for (TPos p : path) EXPECT_EQ(form->PictureMap().ScanLine(p.y)[p.x], ink) << p.x << ", " << p.y;
  ExpectCommittedAndShown();
}

TEST_F(DrawingTest, AFillInsideAClosedRectangleStaysInside) {
  toolNr = 2;
  Drag({{100, 100}, {300, 250}, {300, 250}});
  toolNr = 4;
  patternNr = 15;
  drawColor = 0x2080F0;
  Drag({{200, 175}, {200, 175}});
  const std::uint32_t fill = (ColorToPixel(0x2080F0) & ~3u) | 2;
  EXPECT_EQ(form->PictureMap().ScanLine(175)[200], fill);
  EXPECT_EQ(form->PictureMap().ScanLine(120)[120], fill);
  EXPECT_EQ(form->PictureMap().ScanLine(90)[200], startPicture.ScanLine(90)[200]) << "outside the rectangle";
  EXPECT_EQ(form->PictureMap().ScanLine(100)[200], ColorToPixel(Ink) & ~3u) << "the outline stays";
  ExpectCommittedAndShown();
}

// A stroke that fills the chain is committed at once; the message goes through
// the test's handler instead of a dialog.
TEST_F(DrawingTest, AFullFreehandChainIsCommittedAndReportedOnce) {
  toolNr = 3;
  Press({10, 300});
  for (int k = 1; k <= ChainLimit + 5; ++k) {
    const int t = k % 200;
    Move({10 + (t <= 100 ? t : 200 - t), 300 - k % 2});
  }
  EXPECT_EQ(messages, std::vector<std::string>{"buffer full"});
  EXPECT_EQ(dragState, dsChainFull);
  EXPECT_FALSE(SamePixels(form->PictureMap(), startPicture));
  Release({50, 50});
  ExpectCommittedAndShown();
}

}  // namespace
