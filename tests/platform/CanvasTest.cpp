// The platform canvas: exact pixels of fills, thin lines, copies and
// transparent pictures on a small image.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "TCanvas.h"

namespace {

// Draws on small in-memory images through a TCanvas and reads the pixels back with Pixel(). The
// first fixture starts from a white 8 x 6 image and turns it into rows of text, so a failed
// comparison shows the two pictures. The second uses a 40 x 30 image for outlined shapes, where
// single pixels and a count of one colour are enough. The canvas paints into the fixture's own
// image, which therefore has to be filled before a test draws.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Red = 0x0000FF;  // 0x00BBGGRR

// A 8 x 6 white image with a canvas on it.
struct CanvasFixture : ::testing::Test {
  // Declared before the canvas, which is built from its address; members are also destroyed in
  // reverse order, so the image outlives the canvas.
  QImage image{8, 6, QImage::Format_RGB32};
  TCanvas canvas{&image};
  // A QImage made from a size alone has undefined pixels, so the white background must be written
  // here.
  CanvasFixture() { image.fill(0xFFFFFFFFu); }

  // One character per pixel: '#' pen or brush colour Red, '.' white, '?' else.
  std::vector<std::string> Picture() const {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
      std::string row;
      for (int x = 0; x < image.width(); ++x) {
        const TColor c = canvas.Pixel(x, y);
        // Any third colour, such as a blended edge pixel, becomes '?' and fails the comparison.
        row += c == Red ? '#' : c == White ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(CanvasFixture, FillRectCoversLeftTopInclusiveRightBottomExclusiveAndClips) {
  canvas.SetBrushColor(Red);
  canvas.FillRect({1, 1, 3, 4});
  // Clipped at the top and right: columns 6 and 7 of row 0 are all that remains.
  canvas.FillRect({6, -2, 12, 1});
  const std::vector<std::string> expected = {
      "......##",
      ".##.....",
      ".##.....",
      ".##.....",
      "........",
      "........",
  };
  EXPECT_EQ(Picture(), expected);
}

TEST_F(CanvasFixture, LineToExcludesItsEndAndMovesTheCurrentPoint) {
  canvas.SetPenColor(Red);
  canvas.MoveTo(6, 0);
  // Drawn leftwards and stops before (1, 0); that pixel in the expected top row comes from the
  // next line, which starts there.
  canvas.LineTo(1, 0);  // top row 2..6
  canvas.LineTo(1, 4);  // left column 0..3
  // Covers (1, 4), (2, 4) and (3, 5); the end (4, 5) stays white.
  canvas.LineTo(4, 5);  // a diagonal, end excluded
  EXPECT_EQ(canvas.PenPos(), (TPoint{4, 5}));
  const std::vector<std::string> expected = {
      ".######.",
      ".#......",
      ".#......",
      ".#......",
      ".##.....",
      "...#....",
  };
  EXPECT_EQ(Picture(), expected);
}

TEST_F(CanvasFixture, LineToTheCurrentPointDrawsNothing) {
  canvas.SetPenColor(Red);
  canvas.MoveTo(3, 3);
  canvas.LineTo(3, 3);
  EXPECT_EQ(canvas.Pixel(3, 3), White);
}

TEST_F(CanvasFixture, DrawCopiesBitmapWordsIgnoringTheirTopByte) {
  TBitmap bitmap;
  bitmap.SetWidth(2);
  bitmap.SetHeight(2);
  // Bitmap words are 0x00RRGGBB while TColor is 0x00BBGGRR, so this word reads back as 0xFF0000
  // once its 0xAB is dropped.
  bitmap.ScanLine(0)[0] = 0xAB0000FFu;  // blue
  bitmap.ScanLine(0)[1] = 0x00FF0000u;  // red
  bitmap.ScanLine(1)[0] = 0x0000FF00u;  // green
  bitmap.ScanLine(1)[1] = 0x00010203u;
  // (7, 5) is the last pixel of the 8 x 6 image, so the other three fall outside it.
  canvas.Draw(7, 5, bitmap);  // only its top-left pixel lands
  canvas.Draw(2, 1, bitmap);
  EXPECT_EQ(canvas.Pixel(2, 1), 0xFF0000u);
  EXPECT_EQ(canvas.Pixel(3, 1), 0x0000FFu);
  EXPECT_EQ(canvas.Pixel(2, 2), 0x00FF00u);
  // Three different bytes show that red and blue change places: 0x010203 becomes 0x030201.
  EXPECT_EQ(canvas.Pixel(3, 2), 0x030201u);
  EXPECT_EQ(canvas.Pixel(7, 5), 0xFF0000u);
  EXPECT_EQ(canvas.Pixel(4, 1), White);
}

TEST_F(CanvasFixture, TransparentPictureLeavesWhitePixelsAlone) {
  canvas.SetBrushColor(Red);
  canvas.FillRect({0, 0, 8, 6});
  QImage picture(3, 1, QImage::Format_Mono);
  picture.setColor(0, 0xFFFFFFFFu);
  picture.setColor(1, 0xFF000000u);
  // The last argument is an index into the colour table, not a colour: 1 is black, 0 is white.
  picture.setPixel(0, 0, 1);
  picture.setPixel(1, 0, 0);
  picture.setPixel(2, 0, 1);
  canvas.DrawTransparent(4, 2, picture);
  EXPECT_EQ(canvas.Pixel(4, 2), 0x000000u);
  EXPECT_EQ(canvas.Pixel(5, 2), Red);
  EXPECT_EQ(canvas.Pixel(6, 2), 0x000000u);
}

TEST_F(CanvasFixture, ReportsTheChangedRectangle) {
  std::vector<TRect> changes;
  canvas.OnChanged = [&](const TRect& r) { changes.push_back(r); };
  canvas.FillRect({-3, 2, 4, 3});
  ASSERT_EQ(changes.size(), 1u);
  // The left edge -3 is reported as 0: the rectangle is cut to the image.
  EXPECT_EQ(changes[0], (TRect{0, 2, 4, 3}));
}

TEST(CanvasWithoutImage, DoesNothing) {
  TCanvas canvas;
  canvas.FillRect({0, 0, 5, 5});
  canvas.MoveTo(0, 0);
  canvas.LineTo(5, 5);
  EXPECT_EQ(canvas.Width(), 0);
  // The top byte is set, so this result cannot be mistaken for White, which is 0x00FFFFFF.
  EXPECT_EQ(canvas.Pixel(0, 0), 0xFFFFFFFFu);
}

}  // namespace

namespace {

// The toolkit's shapes: filled with the brush, outlined with the pen, inside
// the given box.
struct ShapeFixture : ::testing::Test {
  QImage image{40, 30, QImage::Format_RGB32};
  TCanvas canvas{&image};
  ShapeFixture() {
    image.fill(0xFFFFFFFFu);
    canvas.SetPenColor(0x0000FF);
    canvas.SetBrushColor(0x00FF00);
  }
  int Count(TColor c) const {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += canvas.Pixel(x, y) == c;
    return n;
  }
};

TEST_F(ShapeFixture, EllipseStaysInsideItsBox) {
  canvas.Ellipse({10, 5, 30, 25});
  EXPECT_EQ(canvas.Pixel(20, 15), 0x00FF00u) << "centre in the brush";
  EXPECT_EQ(canvas.Pixel(20, 5), 0x0000FFu) << "top of the outline";
  EXPECT_EQ(canvas.Pixel(10, 15), 0x0000FFu) << "left of the outline";
  EXPECT_EQ(canvas.Pixel(10, 5), 0xFFFFFFu) << "the box corner is outside";
  // The box spans columns 10 to 29, so 9 and 30 are the nearest columns the outline must not
  // touch.
  for (int y = 0; y < 30; ++y) {
    EXPECT_EQ(canvas.Pixel(9, y), 0xFFFFFFu);
    EXPECT_EQ(canvas.Pixel(30, y), 0xFFFFFFu);
  }
}

TEST_F(ShapeFixture, RoundRectRoundsOnlyItsCorners) {
  canvas.RoundRect({5, 5, 35, 25}, 10, 10);
  EXPECT_EQ(canvas.Pixel(20, 15), 0x00FF00u);
  EXPECT_EQ(canvas.Pixel(20, 5), 0x0000FFu);
  // Column 34 and row 24 are the last ones inside the box; 35 and 25, checked below, are already
  // outside.
  EXPECT_EQ(canvas.Pixel(34, 15), 0x0000FFu);
  EXPECT_EQ(canvas.Pixel(20, 24), 0x0000FFu);
  EXPECT_EQ(canvas.Pixel(5, 5), 0xFFFFFFu);
  EXPECT_EQ(canvas.Pixel(35, 15), 0xFFFFFFu);
  EXPECT_EQ(canvas.Pixel(20, 25), 0xFFFFFFu);
}

TEST_F(ShapeFixture, WidePenLineCoversMoreThanOnePixelAndMovesThePen) {
  canvas.SetPenWidth(2);
  canvas.MoveTo(5, 10);
  canvas.LineTo(30, 10);
  EXPECT_EQ(canvas.PenPos(), (TPoint{30, 10}));
  // The line is 25 pixels long, so two rows make 50. The integer division accepts 50 to 74, which
  // leaves room for extra pixels at the line's ends.
  EXPECT_EQ(Count(0x0000FF) / 25, 2) << "two rows along the line";
  EXPECT_EQ(canvas.Pixel(15, 5), 0xFFFFFFu);
}

}  // namespace
