// The paint box: a graphic control whose paint and pointer events go to its
// owner's sender-less handlers, and whose DrawRect puts one part of a bitmap
// on screen.
#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <string>
#include <vector>

#include "ControlHost.h"
#include "QtConvert.h"
#include "TPaintBox.h"

namespace {

struct PaintBoxFixture : ::testing::Test {
  ControlHost host;
  TPaintBox box{host.Parent()};
  int paints = 0;
  PaintBoxFixture() {
    box.SetBounds(10, 20, 6, 4);
    box.OnPaint = [this] {
      ++paints;
      box.Canvas.SetBrushColor(0xFFFFFF);
      box.Canvas.FillRect({0, 0, box.Width(), box.Height()});
    };
  }
  // One character per shown pixel: '#' the bitmap's colour, '.' white, '?' else.
  std::vector<std::string> Shown() {
    const QImage image = box.grab().toImage();
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
      std::string row;
      for (int x = 0; x < image.width(); ++x) {
        const TColor c = RgbToColor(image.pixel(x, y));
        row += c == 0x0000FF ? '#' : c == 0xFFFFFF ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(PaintBoxFixture, DrawRectShowsOnlyThePartOfTheBitmapInsideTheRectangle) {
  host.Show();
  TBitmap bitmap;  // 5 x 5, pixel words of red, larger than the box downwards
  bitmap.SetWidth(5);
  bitmap.SetHeight(5);
  bitmap.FillRect({0, 0, 5, 5}, 0x0000FF);
  box.DrawRect(bitmap, {1, 1, 3, 3});
  box.DrawRect(bitmap, {4, 2, 9, 9});  // cut to the bitmap's last column and the box's last row
  Settle();
  const std::vector<std::string> expected = {
      "......",
      ".##...",
      ".##.#.",
      "....#.",
  };
  EXPECT_EQ(Shown(), expected);
  EXPECT_EQ(paints, 1) << "a copy is not a paint request";
}

// Every rectangle the toolkit is asked to paint on a widget, as "x,y wxh".
struct PaintedRegions : QObject {
  std::vector<std::string> rects;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
      rects.push_back(std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                      std::to_string(r.height()));
    return false;
  }
};

// Only the copied part goes back to the toolkit to be put on screen, so a
// rubber band's move sends the window system its boxes, not the whole area.
TEST_F(PaintBoxFixture, DrawRectRepaintsOnlyThePartItCopied) {
  host.Show();
  Settle();
  PaintedRegions painted;
  box.installEventFilter(&painted);
  TBitmap bitmap;
  bitmap.SetWidth(6);
  bitmap.SetHeight(4);
  box.DrawRect(bitmap, {1, 1, 3, 3});
  Settle();
  box.DrawRect(bitmap, {4, -2, 9, 2});  // cut to the box
  Settle();
  box.removeEventFilter(&painted);
  const std::vector<std::string> expected = {"1,1 2x2", "4,0 2x2"};
  EXPECT_EQ(painted.rects, expected);
}

TEST_F(PaintBoxFixture, PointerEventsReachTheHandlersInBoxCoordinates) {
  std::vector<std::string> log;
  const auto at = [](int X, int Y) { return std::to_string(X) + "," + std::to_string(Y); };
  box.OnMouseDown = [&](TMouseButton b, TShiftState, int X, int Y) {
    log.push_back("down " + std::string(b == TMouseButton::mbLeft ? "L " : "? ") + at(X, Y));
  };
  box.OnMouseMove = [&](TShiftState shift, int X, int Y) {
    log.push_back("move " + std::string(shift & ssLeft ? "L " : "- ") + at(X, Y));
  };
  box.OnMouseUp = [&](TMouseButton, TShiftState, int X, int Y) { log.push_back("up " + at(X, Y)); };
  host.Show();
  ControlHost::Press(&box, 2, 1);
  ControlHost::Move(&box, 8, -3);  // outside the box, as moves come while a button is held
  ControlHost::Release(&box, 8, -3);
  const std::vector<std::string> expected = {"down L 2,1", "move L 8,-3", "up 8,-3"};
  EXPECT_EQ(log, expected);
  box.Invalidate();
  Settle();
  EXPECT_EQ(paints, 2) << "painted when first shown and after Invalidate";
}

}  // namespace
