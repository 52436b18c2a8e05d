// TZorArrayBtn: hit test, pointer handling and radio behaviour.
#include "zor7components.h"

namespace {

enum TBtnMode : std::uint8_t { bmMomentary = 0, bmLatching = 1, bmToggling = 2 };

}  // namespace

// Truncating division and remainder, so points left of or above the grid
// never hit; the sensitive area leaves out BtnEdge + 1 pixels on the left and
// top and BtnEdge pixels on the right and bottom.
std::uint8_t TZorArrayBtn::HitTest(int X, int Y) const {
  const int x = X - Border_;
  const int y = Y - Border_;
  const int pitchX = BtnWidth_ + BtnSpacing_;
  const int pitchY = BtnHeight_ + BtnSpacing_;
  const int rx = x % pitchX;
  const int ry = y % pitchY;
  const bool inGrid = x < Columns_ * pitchX && y < Rows_ * pitchY;
  const bool inButton = BtnEdge_ < rx && rx < BtnWidth_ - BtnEdge_ && BtnEdge_ < ry && ry < BtnHeight_ - BtnEdge_;
  if (!inGrid || !inButton) return NoBtn;
  const auto hit = static_cast<std::uint8_t>((y / pitchY) * Columns_ + x / pitchX);
  if (GetBtnStatus(hit) == stHidden) return NoBtn;
  return hit;
}

void TZorArrayBtn::MouseMove(TShiftState, int X, int Y) {
  const std::uint8_t hit = HitTest(X, Y);
  if (hit == HoverBtn_) return;
  SetCursor(hit == NoBtn ? TCursor::crArrow : TCursor::crHandPoint);
  if (HoverBtn_ != NoBtn && GetBtnStatus(HoverBtn_) != stDown) PaintBtn(HoverBtn_, stFlat);
  if (hit != NoBtn && GetBtnStatus(hit) != stDown) PaintBtn(hit, stHI);
  HoverBtn_ = hit;
}

// Acts on the hover button, whatever the mouse button and position.
void TZorArrayBtn::MouseDown(TMouseButton button, TShiftState, int, int) {
  PressedBtn_ = NoBtn;
  const std::uint8_t h = HoverBtn_;
  if (h == NoBtn) return;
  const TBtnStatus old = GetBtnStatus(h);
  if (old == stFlat) PutDown(h, button);
  switch (GetBtnMode(h)) {
    case bmMomentary: PressedBtn_ = h; break;
    case bmToggling:
      if (old == stDown) PressedBtn_ = h;
      break;
    default: break;
  }
}

// PressedBtn stays as it is; the next MouseDown clears it.
void TZorArrayBtn::MouseUp(TMouseButton button, TShiftState, int, int) {
  const std::uint8_t p = PressedBtn_;
  if (p == NoBtn) return;
  SetBtnStatus(p, stFlat);
  PaintBtn(p, stFlat);
  if (RaisesEvents() && onBtnChange) onBtnChange(this, p, stFlat, button);
}

void TZorArrayBtn::MouseEnter() {
  if (RaisesEvents() && OnEnter) OnEnter(this);
}

void TZorArrayBtn::MouseLeave() {
  if (HoverBtn_ != NoBtn) {
    if (GetBtnStatus(HoverBtn_) != stDown) PaintBtn(HoverBtn_, stFlat);
    HoverBtn_ = NoBtn;
  }
  if (RaisesEvents() && OnLeave) OnLeave(this);
}

void TZorArrayBtn::PressBtn(std::uint8_t n) {
  if (GetBtnStatus(n) != stFlat) return;
  SetBtnStatus(n, stDown);
  PaintBtn(n, stDown);
  ReleaseGroup(n);
}

// Every grid's buttons latch (ResetBtns writes no other mode), so the release
// half of a click changes nothing and the press half is all there is.
void TZorArrayBtn::ClickBtn(std::uint8_t n) {
  if (GetBtnStatus(n) == stFlat) PutDown(n, TMouseButton::mbLeft);
}

void TZorArrayBtn::PutDown(std::uint8_t n, TMouseButton button) {
  SetBtnStatus(n, stDown);
  PaintBtn(n, stDown);
  ReleaseGroup(n);
  if (onBtnChange && RaisesEvents()) onBtnChange(this, n, stDown, button);
}

void TZorArrayBtn::ReleaseGroup(std::uint8_t n) {
  const std::uint8_t group = GetBtnGroup(n);
  for (int i = 0; i < BtnCount(); ++i) {
    const auto other = static_cast<std::uint8_t>(i);
    if (other == n || GetBtnGroup(other) != group || GetBtnStatus(other) != stDown) continue;
    SetBtnStatus(other, stFlat);
    PaintBtn(other, stFlat);
  }
}
