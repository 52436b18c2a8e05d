// The window's fixed layout: every control's position, size, settings and events.
#include "Unit1.h"

namespace {

// The design's outer size, 917 x 808, less a standard frame of 8 pixels on each
// side and a 31-pixel caption bar.
constexpr std::int32_t kClientWidth = 917 - 2 * 8;
constexpr std::int32_t kClientHeight = 808 - 31 - 8;

const TFont kWindowFont{"Arial", 12, 0x000000, false};

TFont Bold(std::int32_t height, TColor color) { return TFont{"Arial", height, color, true}; }

}  // namespace

void TForm1::LoadLayout() {
  SetCaption("Tintwell");
  SetClientSize(kClientWidth, kClientHeight);
  SetFont(kWindowFont);
  OnPaint = [this] { FormPaint(); };

  clearBtn.SetBounds(856, 32, 30, 30);
  clearBtn.SetCaption("X");
  clearBtn.SetFont(Bold(24, 0x0000FF));
  clearBtn.SetHint("clear all");
  clearBtn.OnClick = [this] { clearBtnClick(); };

  Label1.SetBounds(88, 8, 51, 15);
  Label1.SetCaption("pen color");
  Label2.SetBounds(16, 8, 53, 15);
  Label2.SetCaption("pen width");
  Label4.SetBounds(16, 184, 53, 15);
  Label4.SetCaption("fill pattern");

  PaintBox1.SetBounds(88, 152, 801, 601);
  PaintBox1.OnPaint = [this] { PaintBox1Paint(); };
  PaintBox1.OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) { PaintBox1MouseDown(b, s, x, y); };
  PaintBox1.OnMouseMove = [this](TShiftState s, int x, int y) { PaintBox1MouseMove(s, x, y); };
  PaintBox1.OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) { PaintBox1MouseUp(b, s, x, y); };

  msgtext.SetAutoSize(false);
  msgtext.SetBounds(424, 88, 369, 33);
  msgtext.SetFont(Bold(16, 0x000000));
  msgtext.SetCaption("");

  Label5.SetBounds(440, 8, 32, 15);
  Label5.SetCaption("menu");
  Label6.SetBounds(856, 8, 27, 15);
  Label6.SetCaption("clear");

  Image1.SetBounds(96, 160, 80, 40);
  Image1.SetVisible(false);
  Image1.LoadPicture("freehand.pbm");
  Image1.SetTransparent(true);
  Image2.SetBounds(184, 160, 80, 40);
  Image2.SetVisible(false);
  Image2.LoadPicture("fill.pbm");
  Image2.SetTransparent(true);

  PaintBox2.SetBounds(88, 32, 65, 65);
  PaintBox2.OnPaint = [this] { PaintBox2Paint(); };

  Image3.SetBounds(808, 88, 79, 19);
  Image3.LoadPicture("link.xpm");
  Image3.SetTransparent(true);
  Image3.SetCursor(TCursor::crHandPoint);
  Image3.SetHint("visit website");
  Image3.SetShowHint(true);
  Image3.OnClick = [this] { Image3Click(); };
}
