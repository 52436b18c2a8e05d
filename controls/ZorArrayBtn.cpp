// TZorArrayBtn: construction, settings, button slots and geometry.
#include <algorithm>
#include <stdexcept>

#include "zor7components.h"

namespace {

constexpr int MaxButtons = 48;

// Raises 0 to 1, since GetBtnRect divides by Columns_.
std::uint8_t ClampCount(std::uint8_t value) { return std::clamp<std::uint8_t>(value, 1, MaxButtons); }

// Slot 48 itself passes: BtnBytes_ has 49 entries, the last one standing for NoBtn.
void CheckSlot(std::uint8_t n) {
  if (n > NoBtn) throw std::out_of_range("TZorArrayBtn: button index above 48");
}

}  // namespace

TZorArrayBtn::TZorArrayBtn(QWidget* owner)
    : TGraphicControl(owner),
      HoverBtn_(NoBtn),
      Rows_(2),
      Columns_(2),
      BtnWidth_(40),
      BtnHeight_(30),
      BtnEdge_(1),
      BtnSpacing_(5),
      Border_(10),
      BtnShape_(bs3D),
      BtnColors_(&ZorBtnColors),
      PressedBtn_(NoBtn) {
  Canvas.SetFont(Font());
  // Needs Rows_ and Columns_ already set, as it marks the first BtnCount() slots as visible.
  ResetBtns();
  UpdateSize();
}

void TZorArrayBtn::SetBorder(std::uint8_t value) {
  Border_ = value;
  UpdateSize();
}

void TZorArrayBtn::SetBtnHeight(std::uint8_t value) {
  BtnHeight_ = std::max<std::uint8_t>(value, 10);
  UpdateSize();
}

void TZorArrayBtn::SetBtnSpacing(std::uint8_t value) {
  BtnSpacing_ = value;
  UpdateSize();
}

void TZorArrayBtn::SetBtnShape(TBtnShape value) {
  BtnShape_ = value;
  // The shape leaves the control's size alone, so a repaint is enough.
  Invalidate();
}

void TZorArrayBtn::SetBtnWidth(std::uint8_t value) {
  BtnWidth_ = std::max<std::uint8_t>(value, 10);
  UpdateSize();
}

void TZorArrayBtn::SetBtnEdge(std::uint8_t value) {
  BtnEdge_ = std::clamp<std::uint8_t>(value, 1, 2);
  PaintAllBtns();
}

// Rows and Columns put every button back up and repaint only through a size change.
void TZorArrayBtn::SetColumns(std::uint8_t value) {
  Columns_ = ClampCount(value);
  // The dimension set last wins: 10 columns with 6 rows would make 60 buttons, so the rows drop to
  // 1.
  if (BtnCount() > MaxButtons) Rows_ = 1;
  ResetBtns();
  UpdateSize();
}

void TZorArrayBtn::SetRows(std::uint8_t value) {
  Rows_ = ClampCount(value);
  if (BtnCount() > MaxButtons) Columns_ = 1;
  ResetBtns();
  UpdateSize();
}

std::uint8_t TZorArrayBtn::GetBtnGroup(std::uint8_t n) const {
  CheckSlot(n);
  return BtnBytes_[n] & 0x0F;
}

std::uint8_t TZorArrayBtn::GetBtnMode(std::uint8_t n) const {
  CheckSlot(n);
  return (BtnBytes_[n] >> 4) & 0x03;
}

TBtnStatus TZorArrayBtn::GetBtnStatus(std::uint8_t n) const {
  CheckSlot(n);
  return static_cast<TBtnStatus>(BtnBytes_[n] >> 6);
}

// Screen readers hear when a button goes down or comes up.
void TZorArrayBtn::SetBtnStatus(std::uint8_t n, TBtnStatus s) {
  CheckSlot(n);
  const bool wasDown = GetBtnStatus(n) == stDown;
  // Keeps the group and mode bits: 0x50 set to stDown becomes 0x90.
  BtnBytes_[n] = static_cast<std::uint8_t>((BtnBytes_[n] & 0x3F) | ((s & 0x03) << 6));
  // Compares only down against not down, so a change between stHidden and stFlat is not reported.
  if (wasDown != (s == stDown)) ChildCheckedChanged(n);
}

// Group 0, latching, up for the grid's buttons; hidden beyond them.
void TZorArrayBtn::ResetBtns() {
  // 0x50 is status 1 (stFlat), mode 1 and group 0.
  constexpr std::uint8_t LatchingUp = 0x50;
  for (int i = 0; i <= NoBtn; ++i) BtnBytes_[i] = i < BtnCount() ? LatchingUp : 0;
}

// With the default sizes button 3 is in column 1, row 1 and gets {55, 45, 95, 75}.
TRect TZorArrayBtn::GetBtnRect(std::uint8_t n) const {
  const int column = n % Columns_;
  const int row = n / Columns_;
  const int left = Border_ + column * (BtnWidth_ + BtnSpacing_);
  const int top = Border_ + row * (BtnHeight_ + BtnSpacing_);
  return {left, top, left + BtnWidth_, top + BtnHeight_};
}

void TZorArrayBtn::UpdateSize() {
  if (Rows_ == 0) Rows_ = 1;
  if (Columns_ == 0) Columns_ = 1;
  // The last column has no spacing after it: by default 45 * 2 - 5 + 20 gives a width of 105.
  SetWidth((BtnWidth_ + BtnSpacing_) * Columns_ - BtnSpacing_ + 2 * Border_);
  SetHeight((BtnHeight_ + BtnSpacing_) * Rows_ - BtnSpacing_ + 2 * Border_);
}
