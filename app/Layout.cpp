// The window's fixed layout: every control's position, size, settings and events.
#include "Unit1.h"

#include <functional>

#include "Accessible.h"
#include "KeyboardFocus.h"

namespace {

const TFont WindowFont{"Arial", 12, 0x000000, false};

TFont Bold(std::int32_t height, TColor color) { return TFont{"Arial", height, color, true}; }

}  // namespace

// Each control starts from its own defaults and then takes its settings in the
// order it lists its published properties: the picker's depth limits Csquare,
// so it comes first. The sizes given are the ones the controls compute.
void TForm1::LoadPalettes() {
  using namespace std::placeholders;

  colorpicker.SetBounds(168, 32, 245, 65);
  colorpicker.SetCursor(TCursor::crHandPoint);
  colorpicker.OnSelect = std::bind(&TForm1::colorpickerSelect, this, _1, _2);
  colorpicker.SetDirection(cbHor);
  colorpicker.SetColordepth(cb64);
  colorpicker.SetCsquare(15);
  colorpicker.SetBorder(2);
  colorpicker.SetBorderlight(0xFFFFFF);
  colorpicker.SetBorderdark(0x000000);

  widthBtn.SetBounds(16, 32, 44, 138);
  widthBtn.SetBorder(2);
  widthBtn.SetBtnHeight(32);
  widthBtn.SetBtnSpacing(2);
  widthBtn.SetBtnShape(bs3D);
  widthBtn.SetBtnWidth(40);
  widthBtn.SetBtnEdge(2);
  widthBtn.SetColumns(1);
  widthBtn.onBtnChange = std::bind(&TForm1::widthBtnBtnChange, this, _1, _2, _3, _4);
  widthBtn.onBtnPaint = std::bind(&TForm1::widthBtnBtnPaint, this, _1, _2, _3);
  widthBtn.SetRows(4);

  fillselector.SetBounds(16, 208, 44, 546);
  fillselector.SetBorder(2);
  fillselector.SetBtnHeight(32);
  fillselector.SetBtnSpacing(2);
  fillselector.SetBtnShape(bs3D);
  fillselector.SetBtnWidth(40);
  fillselector.SetBtnEdge(2);
  fillselector.SetColumns(1);
  fillselector.onBtnChange = std::bind(&TForm1::fillselectorBtnChange, this, _1, _2, _3, _4);
  fillselector.onBtnPaint = std::bind(&TForm1::fillselectorBtnPaint, this, _1, _2, _3);
  fillselector.SetRows(16);

  menuBtn.SetBounds(424, 32, 424, 44);
  menuBtn.SetBorder(2);
  menuBtn.SetBtnHeight(40);
  menuBtn.SetBtnSpacing(5);
  menuBtn.SetBtnShape(bs3D);
  menuBtn.SetBtnWidth(80);
  menuBtn.SetBtnEdge(1);
  menuBtn.SetColumns(5);
  menuBtn.onBtnChange = std::bind(&TForm1::menuBtnBtnChange, this, _1, _2, _3, _4);
  menuBtn.onBtnPaint = std::bind(&TForm1::menuBtnBtnPaint, this, _1, _2, _3);
  menuBtn.SetRows(1);

  NamePalettes();
  colorpicker.SetTabStop(true);
  widthBtn.SetTabStop(true);
  fillselector.SetTabStop(true);
  menuBtn.SetTabStop(true);
}

void TForm1::LoadLayout(TShowing showing) {
  SetCaption("Tintwell");
  // The menu's icon in every size it is installed in.
  SetIcon("icons");
  SetOuterSize(917, 808);
  if (showing == TShowing::OnceSized) ShowCentred();
  SetFont(WindowFont);
  OnPaint = [this] { FormPaint(); };
  OnKeyDown = [this](TKeyCode key, TShiftState shift) { FormKeyDown(key, shift); };

  LoadPalettes();

  // The drawing area shows WorkMap itself (FormCreate hands it over): it
  // keeps no pixels of its own, not even before.
  PaintBox1.ShowBitmap(nullptr);
  PaintBox1.SetBounds(88, 152, DrawingWidth, DrawingHeight);
  PaintBox1.OnPaint = [this] { PaintBox1Paint(); };
  PaintBox1.OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) { PaintBox1MouseDown(b, s, x, y); };
  PaintBox1.OnMouseMove = [this](TShiftState s, int x, int y) { PaintBox1MouseMove(s, x, y); };
  PaintBox1.OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) { PaintBox1MouseUp(b, s, x, y); };
  PaintBox1.OnMouseLost = [this] { PaintBox1MouseLost(); };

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
  Image3.SetTabStop(true);

  // The controls that show text.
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

  msgtext.SetAutoSize(false);
  msgtext.SetBounds(424, 88, 369, 33);
  msgtext.SetFont(Bold(16, 0x000000));
  msgtext.SetCaption("");

  Label5.SetBounds(440, 8, 32, 15);
  Label5.SetCaption("menu");
  Label6.SetBounds(856, 8, 27, 15);
  Label6.SetCaption("clear");

  // What a screen reader hears of the rest, and the keyboard's way through the
  // window in reading order: the top row left to right, the link picture below
  // it, then the patterns down the left side.
  PaintBox1.SetAccessibleName("drawing area");
  PaintBox2.SetAccessibleName("pen color");
  PaintBox2.SetAccessibleDescription(ColorWords(drawColor));
  MarkStatusLine(msgtext);
  SetFocusOrder(*this, {&widthBtn, &colorpicker, &menuBtn, &clearBtn, &Image3, &fillselector});
}
