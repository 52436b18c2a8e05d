// Drawing on the main window with real pointer events on the drawing area.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Present.h"
#include "TMessageBox.h"
#include "Unit1.h"

namespace {

constexpr TColor Ink = 0x804020;

struct TPoint {
  int x;
  int y;
};

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Bits(), a.Bits() + a.Width() * a.Height(), b.Bits());
}

int DifferingPixels(const TBitmap& a, const TBitmap& b) {
  int n = 0;
  for (int i = 0; i < a.Width() * a.Height(); ++i) n += a.Bits()[i] != b.Bits()[i];
  return n;
}

class DrawingTest : public ::testing::Test {
 protected:
  // The new window puts the tools back to their start; the pen colour is Ink.
  void SetUp() override {
    previousHandler = SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
    form = std::make_unique<TForm1>();
    drawColor = Ink;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    start.SetWidth(form->PictureMap().Width());
    start.SetHeight(form->PictureMap().Height());
    start.CopyPixels(form->PictureMap());
  }
  void TearDown() override {
    form.reset();
    SetMessageHandler(previousHandler);
  }

  QWidget* Area() { return &form->PaintBox1; }
  void Press(TPoint p) { QTest::mousePress(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y)); }
  void Move(TPoint p) { QTest::mouseMove(Area(), QPoint(p.x, p.y)); }
  void Release(TPoint p) { QTest::mouseRelease(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y)); }
  void Drag(const std::vector<TPoint>& path) {
    Press(path.front());
    for (std::size_t i = 1; i + 1 < path.size(); ++i) Move(path[i]);
    Release(path.back());
  }

  // What the drawing area shows, as pixel words without the alpha byte.
  QImage Screen() { return Area()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The start picture with a level-0 pen as the tools set it.
  TXBitmap& Expected() {
    expected.SetWidth(start.Width());
    expected.SetHeight(start.Height());
    expected.CopyPixels(start);
    expected.SetPenColor(drawColor);
    expected.SetPenLevel(0);
    expected.SetPenWidth(penSize);
    expected.FillShapes = false;
    return expected;
  }

  void ExpectCommittedAndShown() {
    EXPECT_TRUE(SamePixels(form->WorkMap(), form->PictureMap()));
    EXPECT_EQ(Screen(), ToImage(form->PictureMap()));
    EXPECT_EQ(dragState, dsIdle);
  }

  std::unique_ptr<TForm1> form;
  TBitmap start;
  TXBitmap expected;
  std::vector<std::string> messages;
  TMessageHandler previousHandler;
};

struct ShapeDrag {
  const char* name;
  std::uint8_t tool;
  std::vector<TPoint> path;  // press, moves, release
};

void PrintTo(const ShapeDrag& d, std::ostream* os) { *os << d.name; }

class ShapeDragTest : public DrawingTest, public ::testing::WithParamInterface<ShapeDrag> {};

// The committed shape is the one to the last move, drawn into the start picture.
TEST_P(ShapeDragTest, TheShapeIsDrawnAndCommitted) {
  const ShapeDrag& drag = GetParam();
  toolNr = drag.tool;
  penSize = 2;
  Drag(drag.path);
  const TPoint a = drag.path.front(), b = drag.path[drag.path.size() - 2];
  TXBitmap& want = Expected();
  switch (drag.tool) {
    case 0:
      want.PenLine(a.x, a.y, b.x, b.y);
      break;
    case 1:
      want.PenEllipse(a.x, a.y, b.x, b.y);
      break;
    case 2:
      want.PenRoundRect(a.x, a.y, b.x, b.y, 10);
      break;
  }
  EXPECT_GT(DifferingPixels(want, start), 0);
  EXPECT_EQ(DifferingPixels(form->PictureMap(), want), 0);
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
  const std::vector<TPoint> path{{200, 200}, {205, 203}, {215, 210}, {230, 212}, {240, 230}, {240, 230}};
  Press(path.front());
  for (std::size_t i = 1; i + 1 < path.size(); ++i) Move(path[i]);
  EXPECT_GT(DifferingPixels(form->WorkMap(), start), 0) << "the stroke shows while it is drawn";
  EXPECT_TRUE(SamePixels(form->PictureMap(), start)) << "and is not committed yet";
  Release(path.back());
  // An 8-connected chain of dots through every point the pointer reported.
  const std::uint32_t ink = ColorToPixel(Ink) & ~3u;
  for (TPoint p : path) EXPECT_EQ(form->PictureMap().ScanLine(p.y)[p.x], ink) << p.x << ", " << p.y;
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
  EXPECT_EQ(form->PictureMap().ScanLine(90)[200], start.ScanLine(90)[200]) << "outside the rectangle";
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
  EXPECT_GT(DifferingPixels(form->PictureMap(), start), 0);
  Release({50, 50});
  ExpectCommittedAndShown();
}

}  // namespace
