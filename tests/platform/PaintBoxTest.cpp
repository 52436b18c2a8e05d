// The paint box: a graphic control whose paint and pointer events go to its
// owner's sender-less handlers, and whose DrawRect puts one part of a bitmap
// on screen.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>

#include "ControlHost.h"
#include "QtConvert.h"
#include "Settle.h"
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

// A box that shows a bitmap of its owner's: what the window's backing store
// holds (where the box lies), what a grab of the box gets and what it renders
// onto an image of another format, one character a
// pixel: '#' blue, 'r' red, '.' white, 'g' the box's grey, '?' else. Both must
// be opaque, whatever the bitmap's top bytes hold.
struct ShownBitmapFixture : ::testing::Test {
  static constexpr TColor Grey = 0x808080;
  ControlHost host;
  TPaintBox box{host.Parent()};
  TBitmap bitmap;
  ShownBitmapFixture() {
    box.SetColor(Grey);
    box.ShowBitmap(&bitmap);
    box.SetBounds(10, 20, 6, 4);
    Resize(5, 3, 0x0000FF);
  }
  void Resize(int width, int height, TColor c) {
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    bitmap.FillRect({0, 0, width, height}, c);
    // The top byte is not shown; the fill uses it as a mark.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) bitmap.ScanLine(y)[x] |= static_cast<std::uint32_t>(x * 0x40) << 24;
  }
  static char Letter(std::uint32_t word) {
    if ((word >> 24) != 0xFF) return '?';
    const TColor c = RgbToColor(word);
    return c == 0xFF0000 ? '#' : c == 0x0000FF ? 'r' : c == 0xFFFFFF ? '.' : c == Grey ? 'g' : '?';
  }
  static std::vector<std::string> Letters(const QImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
      std::string row;
      const auto* words = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) row += Letter(words[x]);
      rows.push_back(row);
    }
    return rows;
  }
  std::vector<std::string> Stored() {
    const QPixmap store = QGuiApplication::primaryScreen()->grabWindow(host.Parent()->winId(), 10, 20, 6, 4);
    return Letters(store.toImage().convertToFormat(QImage::Format_ARGB32));
  }
  std::vector<std::string> Grabbed() { return Letters(box.grab().toImage().convertToFormat(QImage::Format_ARGB32)); }
  // Onto an image of 24-bit pixels, which the box cannot write words into.
  std::vector<std::string> Rendered() {
    QImage image(box.size(), QImage::Format_RGB888);
    image.fill(Qt::black);
    box.render(&image);
    return Letters(image.convertToFormat(QImage::Format_ARGB32));
  }
};

TEST_F(ShownBitmapFixture, TheStoreAndAGrabShowTheBitmapAsItIsWhenPainted) {
  host.Show();
  struct Case {
    const char* what;
    std::function<void(ShownBitmapFixture&)> change;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"the bitmap, the colour where it does not reach", [](ShownBitmapFixture&) {},
       {"rrrrrg", "rrrrrg", "rrrrrg", "gggggg"}},
      {"a part changed and drawn goes on screen",
       [](ShownBitmapFixture& f) {
         f.bitmap.FillRect({1, 0, 3, 2}, 0xFF0000);
         f.box.DrawRect(f.bitmap, {1, 0, 3, 2});
       },
       {"r##rrg", "r##rrg", "rrrrrg", "gggggg"}},
      {"a bitmap other than the one shown is not drawn",
       [](ShownBitmapFixture& f) {
         TBitmap other;
         other.SetWidth(6);
         other.SetHeight(4);
         other.FillRect({0, 0, 6, 4}, 0xFFFFFF);
         f.box.DrawRect(other, {0, 0, 6, 4});
       },
       {"r##rrg", "r##rrg", "rrrrrg", "gggggg"}},
      {"new storage of another size, then drawn whole",
       [](ShownBitmapFixture& f) {
         f.Resize(8, 2, 0xFFFFFF);
         f.box.DrawRect(f.bitmap, {0, 0, 8, 4});  // where it was and where it is
       },
       {"......", "......", "gggggg", "gggggg"}},
      {"a paint request shows it as it is then",
       [](ShownBitmapFixture& f) {
         f.bitmap.FillRect({0, 1, 1, 2}, 0xFF0000);
         f.box.Invalidate();
       },
       {"......", "#.....", "gggggg", "gggggg"}},
      {"none: only the colour",
       [](ShownBitmapFixture& f) { f.box.ShowBitmap(nullptr); },
       {"gggggg", "gggggg", "gggggg", "gggggg"}},
  };
  for (const Case& c : cases) {
    c.change(*this);
    Settle();
    EXPECT_EQ(Stored(), c.shown) << c.what;
    EXPECT_EQ(Grabbed(), c.shown) << c.what;
    EXPECT_EQ(Rendered(), c.shown) << c.what;
  }
}

TEST_F(ShownBitmapFixture, KeepsNoPixelsOfItsOwn) {
  box.SetBounds(10, 20, 801, 601);
  EXPECT_EQ(box.Canvas.Width(), 0) << "Canvas draws nowhere";
  EXPECT_EQ(box.Canvas.Height(), 0);
}

}  // namespace
