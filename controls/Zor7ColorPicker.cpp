// Tzor7ColorPicker: the palette grid and the click that selects a colour.
#include <algorithm>
#include <array>

#include "Bevel.h"
#include "zor7components.h"

namespace {

constexpr std::array<std::uint8_t, 2> Levels8{0x00, 0xFF};
constexpr std::array<std::uint8_t, 4> Levels64{0x00, 0x70, 0xD0, 0xFF};
constexpr std::array<std::uint8_t, 8> Levels512{0x00, 0x50, 0x80, 0xA0, 0xC0, 0xD8, 0xF0, 0xFF};

struct TDepthInfo {
  std::int32_t Levels;
  std::int32_t Bits;
  std::uint8_t LargestCsquare;
  std::span<const std::uint8_t> Table;
};

TDepthInfo InfoOf(TcolorDepth depth) {
  switch (depth) {
    case cb8: return {2, 1, 40, Levels8};
    case cb64: return {4, 2, 20, Levels64};
    case cb512: return {8, 3, 10, Levels512};
  }
  return {8, 3, 10, Levels512};
}

}  // namespace

Tzor7ColorPicker::Tzor7ColorPicker(QWidget* owner)
    : TGraphicControl(owner),
      colordepth_(cb512),
      direction_(cbHor),
      border_(4),
      borderlight_(0xFFFFFF),
      borderdark_(0x000000),
      Csquare_(10) {
  UpdateSize();
  LevelTable_ = InfoOf(cb512).Table;
}

std::int32_t Tzor7ColorPicker::Levels() const { return InfoOf(colordepth_).Levels; }
std::int32_t Tzor7ColorPicker::LevelBits() const { return InfoOf(colordepth_).Bits; }

void Tzor7ColorPicker::SetDirection(Tcolorboxdir value) {
  direction_ = value;
  UpdateSize();
}

void Tzor7ColorPicker::SetColordepth(TcolorDepth value) {
  colordepth_ = value;
  FocusSquare_ = 0;
  LevelTable_ = InfoOf(value).Table;
  SetCsquare(Csquare_);
  UpdateSize();
}

// Limited against the depth in force now: a later depth can lower it but
// never raise it again.
void Tzor7ColorPicker::SetCsquare(std::uint8_t value) {
  Csquare_ = std::max<std::uint8_t>(std::min(value, InfoOf(colordepth_).LargestCsquare), 5);
  UpdateSize();
}

void Tzor7ColorPicker::SetBorder(std::uint8_t value) {
  border_ = std::min<std::uint8_t>(value, 10);
  UpdateSize();
}

void Tzor7ColorPicker::SetBorderlight(TColor value) {
  borderlight_ = value;
  Repaint();
}

void Tzor7ColorPicker::SetBorderdark(TColor value) {
  borderdark_ = value;
  Repaint();
}

// The extra pixel holds the closing grid line.
void Tzor7ColorPicker::UpdateSize() {
  const std::int32_t L = Levels();
  const std::int32_t longSide = L * L * Csquare_ + 2 * border_ + 1;
  const std::int32_t shortSide = L * Csquare_ + 2 * border_ + 1;
  switch (direction_) {
    case cbHor:
      SetWidth(longSide);
      SetHeight(shortSide);
      break;
    case cbVert:
      SetHeight(longSide);
      SetWidth(shortSide);
      break;
  }
}

// Red varies fastest, blue slowest: each row is L blocks of L squares, green
// rising from block to block and red within a block.
TColorSquare Tzor7ColorPicker::GetSquare(std::int32_t i) const {
  const std::int32_t L = Levels();
  const std::int32_t k = LevelBits();
  const std::int32_t r = i & (L - 1);
  const std::int32_t g = (i >> k) & (L - 1);
  const std::int32_t b = (i >> (2 * k)) & (L - 1);
  const std::int32_t X = (r + g * L) * Csquare_ + border_;
  const std::int32_t Y = b * Csquare_ + border_;
  const TColor color = LevelTable_[r] + 256u * LevelTable_[g] + 65536u * LevelTable_[b];
  return {X, Y, color};
}

// Frame, squares, then the black grid over the first row and column of every
// square; at the natural size these cover every pixel.
void Tzor7ColorPicker::Paint() {
  Canvas.SetPenWidth(1);
  const TRect whole{0, 0, Width(), Height()};
  for (int i = 0; i < border_; ++i) DrawBevel(Canvas, whole, i, borderlight_, borderdark_);

  const std::int32_t L = Levels();
  for (std::int32_t i = 0; i < L * L * L; ++i) {
    TColorSquare square = GetSquare(i);
    if (direction_ == cbVert) std::swap(square.X, square.Y);
    Canvas.SetBrushColor(square.Color);
    Canvas.FillRect({square.X, square.Y, square.X + Csquare_, square.Y + Csquare_});
  }

  Canvas.SetPenColor(0x000000);
  for (std::int32_t j = 0; j <= (Width() - 2 * border_) / Csquare_; ++j) {
    const std::int32_t x = border_ + j * Csquare_;
    Canvas.MoveTo(x, border_);
    Canvas.LineTo(x, Height() - border_);
  }
  for (std::int32_t j = 0; j <= (Height() - 2 * border_) / Csquare_; ++j) {
    const std::int32_t y = border_ + j * Csquare_;
    Canvas.MoveTo(border_, y);
    Canvas.LineTo(Width() - border_, y);
  }
}

// Every mouse button selects; the frame and the outer grid lines do not.
void Tzor7ColorPicker::MouseUp(TMouseButton, TShiftState, int X, int Y) {
  const bool inside = border_ < X && X < Width() - border_ - 1 && border_ < Y && Y < Height() - border_ - 1;
  if (!inside) return;
  std::int32_t a = (X - border_) / Csquare_;
  std::int32_t b = (Y - border_) / Csquare_;
  if (direction_ == cbVert) std::swap(a, b);
  const std::int32_t L = Levels();
  SelectSquare(a + b * L * L);
}

void Tzor7ColorPicker::SelectSquare(std::int32_t i) {
  const TColor color = GetSquare(i).Color;
  if (OnSelect) OnSelect(this, color);
}
