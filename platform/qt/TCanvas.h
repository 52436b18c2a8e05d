#pragma once
#include <cstdint>
#include <functional>

#include <QImage>

#include "Graphics.h"
#include "TBitmap.h"

// Drawing surface over an image it does not own (Format_RGB32). Every
// operation clips to the image and does nothing while there is none or it is
// empty.
// Coordinates are device pixels, (0, 0) the top-left pixel; rectangles have
// Left/Top inclusive and Right/Bottom exclusive. After each operation
// OnChanged (when assigned) receives the rectangle that may have changed, so a
// widget showing the image can update just that part.
class TCanvas {
 public:
  explicit TCanvas(QImage* image = nullptr) : image_(image) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  void SetImage(QImage* image) { image_ = image; }
  std::int32_t Width() const;
  std::int32_t Height() const;

  void SetPenColor(TColor c) { penColor_ = c; }
  TColor PenColor() const { return penColor_; }
  // Widths below 1 count as 1.
  void SetPenWidth(std::int32_t w) { penWidth_ = w < 1 ? 1 : w; }
  std::int32_t PenWidth() const { return penWidth_; }
  // The brush is always solid.
  void SetBrushColor(TColor c) { brushColor_ = c; }
  TColor BrushColor() const { return brushColor_; }
  // The canvas draws no text; the font is kept for its owner.
  void SetFont(const TFont& font) { font_ = font; }
  const TFont& Font() const { return font_; }

  // Every pixel of r becomes the brush colour.
  void FillRect(const TRect& r);
  void MoveTo(std::int32_t x, std::int32_t y) { penPos_ = {x, y}; }
  // From the current point to (x, y), which becomes the current point. The
  // line covers its start pixel and not its end pixel. With a one-pixel pen
  // the pixels are those of the integer Bresenham walk, so horizontal and
  // vertical lines are exact; wider pens use the toolkit's round-capped line.
  void LineTo(std::int32_t x, std::int32_t y);
  TPoint PenPos() const { return penPos_; }

  // Filled with the brush and outlined with the pen, inside the box r (the
  // toolkit's primitive, without antialiasing).
  void Ellipse(const TRect& r);
  // As Ellipse for a rectangle whose corners are quarters of an ellipse of
  // cornerWidth x cornerHeight pixels (the toolkit's primitive).
  void RoundRect(const TRect& r, std::int32_t cornerWidth, std::int32_t cornerHeight);

  // Plain copy of the bitmap's pixels with its top-left at (x, y): red from
  // bits 16-23, green 8-15, blue 0-7; bits 24-31 are ignored.
  void Draw(std::int32_t x, std::int32_t y, const TBitmap& bitmap);
  // A two-colour picture drawn transparent: its white pixels leave the surface
  // unchanged, every other pixel is copied as it is.
  void DrawTransparent(std::int32_t x, std::int32_t y, const QImage& picture);

  // The colour at (x, y), or 0xFFFFFFFF outside the surface.
  TColor Pixel(std::int32_t x, std::int32_t y) const;

  std::function<void(const TRect&)> OnChanged;

 private:
  // The image's words, taken once for a whole line or picture: asked of the
  // image pixel by pixel, the size and the row cost more than the write.
  class TWords {
   public:
    explicit TWords(QImage& image)
        : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()), height_(image.height()) {}
    void Plot(std::int32_t x, std::int32_t y, std::uint32_t rgb) {
      if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
      reinterpret_cast<std::uint32_t*>(bits_ + static_cast<qsizetype>(y) * stride_)[x] = rgb;
    }

   private:
    uchar* bits_;
    qsizetype stride_;
    std::int32_t width_, height_;
  };

  bool HasImage() const;
  bool Contains(std::int32_t x, std::int32_t y) const;
  void Changed(const TRect& r) const;
  void ThinLine(TPoint from, TPoint to);

  QImage* image_;
  TColor penColor_ = 0x000000;
  std::int32_t penWidth_ = 1;
  TColor brushColor_ = 0xFFFFFF;
  TFont font_;
  TPoint penPos_;
};
