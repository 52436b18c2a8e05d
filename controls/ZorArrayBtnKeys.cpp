// TZorArrayBtn: what a screen reader hears of the buttons, and the keys.
#include "zor7components.h"

std::string TZorArrayBtn::AccessibleChildName(int child) const {
  // BtnNames may be shorter than the grid; the sign test comes first because a negative child
  // would turn into a huge index in the cast.
  if (child >= 0 && static_cast<std::size_t>(child) < BtnNames.size() && !BtnNames[child].empty())
    return BtnNames[child];
  return "button " + std::to_string(child + 1);
}

bool TZorArrayBtn::AccessibleChildChecked(int child) const {
  // The range test must precede the cast, which would turn 256 into button 0.
  return child >= 0 && child < BtnCount() && GetBtnStatus(static_cast<std::uint8_t>(child)) == stDown;
}

TRect TZorArrayBtn::AccessibleChildRect(int child) const { return GetBtnRect(static_cast<std::uint8_t>(child)); }

void TZorArrayBtn::PressChild(int child) {
  if (child >= 0 && child < BtnCount()) ClickBtn(static_cast<std::uint8_t>(child));
}

void TZorArrayBtn::FocusEntered() {
  FocusBtn_ = 0;
  // The lowest-numbered button that is down wins.
  for (int i = 0; i < BtnCount(); ++i)
    if (GetBtnStatus(static_cast<std::uint8_t>(i)) == stDown) {
      FocusBtn_ = static_cast<std::uint8_t>(i);
      return;
    }
}

TRect TZorArrayBtn::FocusMarkRect(int child) const {
  const TRect r = GetBtnRect(static_cast<std::uint8_t>(child));
  const int inset = BtnEdge_ + 1;
  return {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
}

// The focus stops at the grid's edges; the key is taken all the same, so that
// it does not reach the window.
bool TZorArrayBtn::NavigateKey(TNavigationKey key) {
  // No focused button means FocusBtn_ is NoBtn or lies beyond a grid that has since shrunk. This
  // key then only places the focus; even nkPress clicks nothing.
  if (FocusedChild() < 0) {
    FocusEntered();
    FocusedChildChanged(-1);
    return true;
  }
  const int row = FocusBtn_ / Columns_;
  const int column = FocusBtn_ % Columns_;
  switch (key) {
    case TNavigationKey::nkPress: ClickBtn(FocusBtn_); break;
    case TNavigationKey::nkLeft: MoveFocus(row, column - 1); break;
    case TNavigationKey::nkRight: MoveFocus(row, column + 1); break;
    case TNavigationKey::nkUp: MoveFocus(row - 1, column); break;
    case TNavigationKey::nkDown: MoveFocus(row + 1, column); break;
  }
  return true;
}

void TZorArrayBtn::MoveFocus(int row, int column) {
  // Row and column are tested separately, so that moving right from a row's last button does not
  // wrap to the next row.
  if (row < 0 || row >= Rows_ || column < 0 || column >= Columns_) return;
  const int old = FocusBtn_;
  FocusBtn_ = static_cast<std::uint8_t>(row * Columns_ + column);
  FocusedChildChanged(old);
}
