// TZorArrayBtn: painting the control and its buttons.
#include <algorithm>

#include "Bevel.h"
#include "zor7components.h"

namespace {

struct TBtnLook {
  TColor Face;
  TColor Upper;
  TColor Lower;
};

// stDown has the dark colour above and the light one below, which makes the button look sunken;
// stHI reverses this and looks raised.
TBtnLook LookOf(TBtnStatus s, const TBtnColorScheme& colors) {
  switch (s) {
    case stHidden:
    case stFlat: return {colors.FaceColor, colors.ShadowColor, colors.ShadowColor};
    case stDown: return {colors.DownFaceColor, colors.DarkColor, colors.LightColor};
    case stHI: return {colors.FaceColor, colors.LightColor, colors.DarkColor};
  }
  return {colors.FaceColor, colors.ShadowColor, colors.ShadowColor};
}

}  // namespace

// The owner's onBtnPaint finds the brush in the face colour and the pen as the
// frame left it.
void TZorArrayBtn::PaintBtn(std::uint8_t n, TBtnStatus s) {
  const TRect rect = GetBtnRect(n);
  Canvas.SetPenWidth(1);
  // Reached from PaintAllBtns, as Paint skips hidden slots; the return leaves the owner's
  // onBtnPaint uncalled.
  if (s == stHidden) {
    Canvas.SetBrushColor(Color());
    Canvas.FillRect(rect);
    return;
  }
  const TBtnLook look = LookOf(s, BtnColors());
  Canvas.SetBrushColor(look.Face);
  switch (BtnShape_) {
    case bs3D:
      Canvas.FillRect(rect);
      // Each ring lies one pixel inside the last, so a BtnEdge_ of 2 gives a two-pixel frame.
      for (int i = 0; i < BtnEdge_; ++i) DrawBevel(Canvas, rect, i, look.Upper, look.Lower);
      break;
    case bsFlat: {
      // Half the height, kept within 10 to 40: a height of 30 gives 15, the least height of 10
      // gives 10 rather than 5.
      const int r = std::clamp(BtnHeight_ / 2, 10, 40);
      Canvas.SetPenWidth(BtnEdge_);
      Canvas.SetPenColor(look.Upper);
      Canvas.RoundRect({rect.Left + 1, rect.Top + 1, rect.Right, rect.Bottom}, r, r);
      break;
    }
  }
  if (RaisesEvents() && onBtnPaint) onBtnPaint(this, n, s);
}

void TZorArrayBtn::PaintAllBtns() {
  for (int i = 0; i < BtnCount(); ++i) {
    const auto n = static_cast<std::uint8_t>(i);
    PaintBtn(n, GetBtnStatus(n));
  }
}

// A full repaint forgets the hover button, so no button is painted highlighted.
void TZorArrayBtn::Paint() {
  // With no hover button, the next MouseMove over a button that is up counts as a change and
  // highlights it again.
  HoverBtn_ = NoBtn;
  Canvas.SetPenWidth(1);
  Canvas.SetBrushColor(Color());
  Canvas.FillRect({0, 0, Width(), Height()});
  if (Border_ > 0) {
    // In bsFlat both colours are ShadowColor, so the frame is one plain line.
    const TColor upper = BtnShape_ == bs3D ? BtnColors().LightColor : BtnColors().ShadowColor;
    DrawBevel(Canvas, {0, 0, Width(), Height()}, 0, upper, BtnColors().ShadowColor);
  }
  for (int i = 0; i < BtnCount(); ++i) {
    const auto n = static_cast<std::uint8_t>(i);
    const TBtnStatus s = GetBtnStatus(n);
    if (s != stHidden) PaintBtn(n, s);
  }
}
