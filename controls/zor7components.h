#pragma once
// zor7components: the button grid TZorArrayBtn and the colour picker Tzor7ColorPicker.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "TGraphicControl.h"

// ---------------------------------------------------------------------------
// Button grid

// Plain enums: their values are stored in the button bytes and compared by order.
enum TBtnShape : std::uint8_t { bsFlat, bs3D };
enum TBtnStatus : std::uint8_t { stHidden, stFlat, stDown, stHI };

class TZorArrayBtn;
using TBtnChangeProc =
    std::function<void(TZorArrayBtn* sender, std::uint8_t BtnNr, TBtnStatus status, TMouseButton button)>;
using TBtnPaintProc = std::function<void(TZorArrayBtn* sender, std::uint8_t BtnNr, TBtnStatus status)>;

struct TBtnColorScheme {
  TColor FaceColor;
  TColor DownFaceColor;
  TColor ShadowColor;
  TColor LightColor;
  TColor DarkColor;
};

// The one colour scheme all grids share.
inline constexpr TBtnColorScheme ZorBtnColors{
    .FaceColor = 0xC0C0C0,
    .DownFaceColor = 0xF0F0F0,
    .ShadowColor = 0x808080,
    .LightColor = 0xFFFFFF,
    .DarkColor = 0x202020,
};

// Stands for "no button" in HoverBtn, PressedBtn and as a hit-test result;
// also the last button slot, which is always hidden.
inline constexpr std::uint8_t NoBtn = 48;

// A grid of Rows x Columns owner-painted buttons (at most 48), numbered row by
// row from 0. The control paints each button's background and frame and then
// raises onBtnPaint so the owner draws the face; onBtnChange reports buttons
// going down or up through the pointer. All buttons form one group of
// latching radio buttons. For screen readers the grid is a group of radio
// buttons named by the owner; from the keyboard the arrows move the focus by
// row and column and Space or Enter clicks the focused button.
class TZorArrayBtn : public TGraphicControl {
 public:
  explicit TZorArrayBtn(QWidget* owner = nullptr);

  TBtnChangeProc onBtnChange;
  TBtnPaintProc onBtnPaint;
  TNotifyEvent OnEnter;
  TNotifyEvent OnLeave;

  std::uint8_t HoverBtn() const { return HoverBtn_; }
  std::uint8_t PressedBtn() const { return PressedBtn_; }

  std::uint8_t Border() const { return Border_; }
  void SetBorder(std::uint8_t value);
  std::uint8_t BtnHeight() const { return BtnHeight_; }
  void SetBtnHeight(std::uint8_t value);
  std::uint8_t BtnSpacing() const { return BtnSpacing_; }
  void SetBtnSpacing(std::uint8_t value);
  TBtnShape BtnShape() const { return BtnShape_; }
  void SetBtnShape(TBtnShape value);
  std::uint8_t BtnWidth() const { return BtnWidth_; }
  void SetBtnWidth(std::uint8_t value);
  std::uint8_t BtnEdge() const { return BtnEdge_; }
  void SetBtnEdge(std::uint8_t value);
  std::uint8_t Columns() const { return Columns_; }
  void SetColumns(std::uint8_t value);
  std::uint8_t Rows() const { return Rows_; }
  void SetRows(std::uint8_t value);
  const TBtnColorScheme& BtnColors() const { return *BtnColors_; }

  // Slots 0 to 48: bits 0-3 group, 4-5 mode, 6-7 status.
  const std::array<std::uint8_t, NoBtn + 1>& BtnBytes() const { return BtnBytes_; }

  // Puts button n down as a click would, without onBtnChange. Throws
  // std::out_of_range for n above 48 before changing anything.
  void PressBtn(std::uint8_t n);
  // Clicks button n as the pointer does on it, onBtnChange included: an up
  // button goes down, its group's other buttons come up, then onBtnChange
  // reports it with stDown and mbLeft. A button that is down already or a
  // hidden slot does nothing. The pointer's own state (HoverBtn, PressedBtn)
  // is left alone. Throws std::out_of_range for n above 48.
  void ClickBtn(std::uint8_t n);
  // In control coordinates; an index beyond the grid gives a rectangle beyond it.
  TRect GetBtnRect(std::uint8_t n) const;
  void GetBtnRect(std::uint8_t n, TRect& rect) const { rect = GetBtnRect(n); }

  // What a screen reader calls button n; "button n + 1" where none is given.
  std::vector<std::string> BtnNames;

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::arGroup; }
  int AccessibleChildCount() const override { return BtnCount(); }
  std::string AccessibleChildName(int child) const override;
  TAccessibleRole AccessibleChildRole(int) const override { return TAccessibleRole::arRadioButton; }
  bool AccessibleChildChecked(int child) const override;
  TRect AccessibleChildRect(int child) const override;
  // As a click on the button: ClickBtn.
  void PressChild(int child) override;
  int FocusedChild() const override { return FocusBtn_ < BtnCount() ? FocusBtn_ : -1; }

 protected:
  bool NavigateKey(TNavigationKey key) override;
  // Tab lands on the button that is down, as in any radio group; on the first
  // where none is.
  void FocusEntered() override;
  // Inside the button's frame, one pixel off it.
  TRect FocusMarkRect(int child) const override;
  void MoveFocus(int row, int column);

  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int X, int Y) override;
  void MouseMove(TShiftState shift, int X, int Y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int X, int Y) override;
  void MouseEnter() override;
  void MouseLeave() override;

  // The slot accessors throw std::out_of_range for n above 48.
  std::uint8_t GetBtnGroup(std::uint8_t n) const;
  std::uint8_t GetBtnMode(std::uint8_t n) const;
  TBtnStatus GetBtnStatus(std::uint8_t n) const;
  void SetBtnStatus(std::uint8_t n, TBtnStatus s);
  void ResetBtns();
  void ReleaseGroup(std::uint8_t n);
  // Down, repainted, the group released, then onBtnChange with stDown.
  void PutDown(std::uint8_t n, TMouseButton button);
  void PaintBtn(std::uint8_t n, TBtnStatus s);
  void PaintAllBtns();
  void UpdateSize();
  // The button whose sensitive area holds (X, Y), or NoBtn.
  std::uint8_t HitTest(int X, int Y) const;
  int BtnCount() const { return Rows_ * Columns_; }
  bool RaisesEvents() const { return !DesignTime(); }

  std::uint8_t HoverBtn_;
  std::uint8_t Rows_;
  std::uint8_t Columns_;
  std::uint8_t BtnWidth_;
  std::uint8_t BtnHeight_;
  std::uint8_t BtnEdge_;
  std::uint8_t BtnSpacing_;
  std::uint8_t Border_;
  TBtnShape BtnShape_;
  const TBtnColorScheme* BtnColors_;
  std::array<std::uint8_t, NoBtn + 1> BtnBytes_{};
  std::uint8_t PressedBtn_;
  // The button the keys act on, NoBtn until the keyboard first reaches the grid.
  std::uint8_t FocusBtn_ = NoBtn;
};

// ---------------------------------------------------------------------------
// Colour picker

enum TcolorDepth : std::uint8_t { cb8, cb64, cb512 };
enum Tcolorboxdir : std::uint8_t { cbHor, cbVert };

// A colour as a screen reader says it: "red 255, green 112, blue 0".
std::string ColorWords(TColor color);

class Tzor7ColorPicker;
using TColorSelect = std::function<void(Tzor7ColorPicker* sender, TColor color)>;

// Position (top-left, control coordinates before any exchange for cbVert) and
// colour of one square.
struct TColorSquare {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  TColor Color = 0;
  friend bool operator==(const TColorSquare&, const TColorSquare&) = default;
};

// A fixed palette of 8, 64 or 512 colours as a grid of squares inside a
// bevelled frame; a click on a square reports its colour through OnSelect.
// It keeps no selection and shows no mark but the keyboard's focus mark. For
// screen readers the squares are buttons named by their red, green and blue;
// the arrows move the focus among them and Space or Enter selects.
class Tzor7ColorPicker : public TGraphicControl {
 public:
  explicit Tzor7ColorPicker(QWidget* owner = nullptr);

  TColorSelect OnSelect;

  Tcolorboxdir direction() const { return direction_; }
  void SetDirection(Tcolorboxdir value);
  TcolorDepth colordepth() const { return colordepth_; }
  // Applies the current Csquare again, lowering it to the new depth's largest.
  void SetColordepth(TcolorDepth value);
  std::uint8_t Csquare() const { return Csquare_; }
  // Lowered to the depth's largest (40, 20, 10), then raised to at least 5.
  void SetCsquare(std::uint8_t value);
  std::uint8_t border() const { return border_; }
  // At most 10.
  void SetBorder(std::uint8_t value);
  TColor borderlight() const { return borderlight_; }
  void SetBorderlight(TColor value);
  TColor borderdark() const { return borderdark_; }
  void SetBorderdark(TColor value);

  // Channel levels of the current depth, the same for red, green and blue.
  std::span<const std::uint8_t> LevelTable() const { return LevelTable_; }

  // The squares in palette order (GetSquare's index), which is reading order
  // in the horizontal layout.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::arGroup; }
  int AccessibleChildCount() const override;
  // The square's ColorWords.
  std::string AccessibleChildName(int child) const override;
  TRect AccessibleChildRect(int child) const override;
  // As a click on the square: OnSelect with its colour.
  void PressChild(int child) override;
  int FocusedChild() const override { return FocusSquare_; }

 protected:
  void Paint() override;
  void MouseUp(TMouseButton button, TShiftState shift, int X, int Y) override;
  bool NavigateKey(TNavigationKey key) override;
  // Inside the square's colour, a pixel away from its grid lines.
  TRect FocusMarkRect(int child) const override;

  // Raises OnSelect with the colour of square i.
  void SelectSquare(std::int32_t i);
  // Square i's top-left corner as shown, cbVert's exchange made.
  TPoint ShownCorner(std::int32_t i) const;

  void UpdateSize();
  // Square i of the palette; only the low bits of each channel field count,
  // so every index gives a palette colour.
  TColorSquare GetSquare(std::int32_t i) const;
  std::int32_t Levels() const;
  std::int32_t LevelBits() const;

  TcolorDepth colordepth_;
  Tcolorboxdir direction_;
  std::uint8_t border_;
  TColor borderlight_;
  TColor borderdark_;
  std::uint8_t Csquare_;
  std::span<const std::uint8_t> LevelTable_;
  // The square the keys act on: state of the keyboard's alone.
  std::int32_t FocusSquare_ = 0;
};
