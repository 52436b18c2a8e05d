// Tzor7ColorPicker: what a screen reader hears of the squares, and the keys.
#include <algorithm>

#include "zor7components.h"

int Tzor7ColorPicker::AccessibleChildCount() const {
  const std::int32_t L = Levels();
  return L * L * L;
}

std::string ColorWords(TColor c) {
  return "red " + std::to_string(c & 0xFF) + ", green " + std::to_string((c >> 8) & 0xFF) + ", blue " +
         std::to_string((c >> 16) & 0xFF);
}

std::string Tzor7ColorPicker::AccessibleChildName(int child) const { return ColorWords(GetSquare(child).Color); }

TPoint Tzor7ColorPicker::ShownCorner(std::int32_t i) const {
  const TColorSquare square = GetSquare(i);
  return direction_ == cbVert ? TPoint{square.Y, square.X} : TPoint{square.X, square.Y};
}

// The square and its grid lines round it.
TRect Tzor7ColorPicker::AccessibleChildRect(int child) const {
  const TPoint p = ShownCorner(child);
  return {p.X, p.Y, p.X + Csquare_ + 1, p.Y + Csquare_ + 1};
}

void Tzor7ColorPicker::PressChild(int child) {
  if (child >= 0 && child < AccessibleChildCount()) SelectSquare(child);
}

TRect Tzor7ColorPicker::FocusMarkRect(int child) const {
  const TPoint p = ShownCorner(child);
  return {p.X + 2, p.Y + 2, p.X + Csquare_ - 1, p.Y + Csquare_ - 1};
}

// The arrows move over the squares as they are shown, row by row; the focus
// stops at the edges, and the key is taken all the same.
bool Tzor7ColorPicker::NavigateKey(TNavigationKey key) {
  if (key == TNavigationKey::nkPress) {
    SelectSquare(FocusSquare_);
    return true;
  }
  const std::int32_t L = Levels();
  const std::int32_t longSide = L * L;
  // Position in the layout: a along the long side, b across it (MouseUp's a and b).
  std::int32_t a = FocusSquare_ % longSide;
  std::int32_t b = FocusSquare_ / longSide;
  std::int32_t column = direction_ == cbVert ? b : a;
  std::int32_t row = direction_ == cbVert ? a : b;
  const std::int32_t columns = direction_ == cbVert ? L : longSide;
  const std::int32_t rows = direction_ == cbVert ? longSide : L;
  switch (key) {
    case TNavigationKey::nkLeft: column = std::max(column - 1, 0); break;
    case TNavigationKey::nkRight: column = std::min(column + 1, columns - 1); break;
    case TNavigationKey::nkUp: row = std::max(row - 1, 0); break;
    case TNavigationKey::nkDown: row = std::min(row + 1, rows - 1); break;
    case TNavigationKey::nkPress: break;
  }
  a = direction_ == cbVert ? row : column;
  b = direction_ == cbVert ? column : row;
  const std::int32_t old = FocusSquare_;
  FocusSquare_ = a + b * longSide;
  if (FocusSquare_ != old) FocusedChildChanged(old);
  return true;
}
