// The palettes' faces and their events: tool, pen width, fill pattern, colour.
#include <iterator>
#include <string>
#include <string_view>

#include "Unit1.h"

namespace {

constexpr TColor FaceInk = 0x000000;
constexpr TColor SwatchGrey = 0xC3C3C3;

constexpr std::string_view ToolTexts[] = {"paint lines", "paint ellipses", "paint rectangle", "freehand drawing",
                                           "fill area"};

constexpr const char* WidthNames[] = {"1 pixel", "2 pixels", "3 pixels", "4 pixels"};

// The sixteen fill patterns in words, by number.
constexpr const char* PatternNames[] = {
    "cross-hatch with rings",  "diagonals falling to the right",      "diagonals rising to the right",
    "diagonal cross-hatch",    "horizontal lines",                    "vertical lines",
    "square grid",             "checkerboard",                        "wide diagonals falling to the right",
    "wide diagonals rising to the right", "wide diagonal cross-hatch", "wide horizontal lines",
    "wide vertical lines",     "wide square grid",                    "small diamonds",
    "solid",
};

}  // namespace

// The tools by the status texts that name them; the groups by the labels above them.
void TForm1::NamePalettes() {
  menuBtn.SetAccessibleName("menu");
  menuBtn.BtnNames.assign(std::begin(ToolTexts), std::end(ToolTexts));
  widthBtn.SetAccessibleName("pen width");
  widthBtn.BtnNames.assign(std::begin(WidthNames), std::end(WidthNames));
  fillselector.SetAccessibleName("fill pattern");
  fillselector.BtnNames.assign(std::begin(PatternNames), std::end(PatternNames));
  colorpicker.SetAccessibleName("color picker");
}

void TForm1::menuBtnBtnPaint(TZorArrayBtn*, std::uint8_t BtnNr, TBtnStatus) {
  const TRect r = menuBtn.GetBtnRect(BtnNr);
  TCanvas& canvas = menuBtn.Canvas;
  canvas.SetPenColor(FaceInk);
  canvas.SetPenWidth(2);
  // The brush is still the face colour the grid has just painted with, so the
  // ellipse and the rectangle show only their outlines.
  switch (BtnNr) {
    case 0:
      canvas.MoveTo(r.Left + 4, r.Bottom - 4);
      canvas.LineTo(r.Right - 4, r.Top + 4);
      return;
    case 1:
      canvas.Ellipse({r.Left + 4, r.Top + 4, r.Right - 4, r.Bottom - 4});
      return;
    case 2:
      canvas.RoundRect({r.Left + 5, r.Top + 5, r.Right - 5, r.Bottom - 5}, 10, 10);
      return;
    case 3:
      canvas.DrawTransparent(r.Left, r.Top, Image1.Picture());
      return;
    case 4:
      canvas.DrawTransparent(r.Left, r.Top, Image2.Picture());
      return;
    default:
      return;
  }
}

// The pointer cannot reach a palette while it drags, but the keyboard and a
// screen reader can: a setting changed under a rubber band would commit
// something other than it shows, so a palette's press ends the drag as Esc
// does.
void TForm1::menuBtnBtnChange(TZorArrayBtn*, std::uint8_t BtnNr, TBtnStatus status, TMouseButton) {
  CancelDrag();
  msgtext.SetCaption("");
  toolNr = NoTool;
  if (status == stDown) {
    toolNr = BtnNr;
    if (BtnNr < std::size(ToolTexts)) msgtext.SetCaption(std::string(ToolTexts[BtnNr]));
  }
  // Over the drawing area, a crosshair while a tool draws and the arrow while none does.
  PaintBox1.SetCursor(toolNr < NoTool ? TCursor::crCross : TCursor::crDefault);
}

// Button n shows a bar n + 1 pixels high: the pen width it selects.
void TForm1::widthBtnBtnPaint(TZorArrayBtn*, std::uint8_t BtnNr, TBtnStatus) {
  const TRect r = widthBtn.GetBtnRect(BtnNr);
  TCanvas& canvas = widthBtn.Canvas;
  canvas.SetPenColor(FaceInk);
  canvas.SetPenWidth(1);
  for (std::int32_t i = 0; i <= BtnNr; ++i) {
    canvas.MoveTo(r.Left + 4, r.Top + 20 + i);
    canvas.LineTo(r.Right - 4, r.Top + 20 + i);
  }
}

void TForm1::widthBtnBtnChange(TZorArrayBtn*, std::uint8_t BtnNr, TBtnStatus, TMouseButton) {
  CancelDrag();
  penSize = BtnNr + 1;
}

// The swatch is painted by the same fill the fill tool uses, so it shows the
// pattern exactly as a fill will; a fresh grey buffer each time leaves no trace
// of the previous swatch.
void TForm1::fillselectorBtnPaint(TZorArrayBtn*, std::uint8_t BtnNr, TBtnStatus) {
  TXBitmap& preview = *previewMap_;
  preview.FillRect({0, 0, preview.Width(), preview.Height()}, SwatchGrey);
  preview.SetFillLevel(2);
  preview.SetFillPattern(BtnNr);
  preview.SetFillColor(FaceInk);
  preview.FloodFill(10, 10);
  const TRect r = fillselector.GetBtnRect(BtnNr);
  fillselector.Canvas.Draw(r.Left + 4, r.Top + 4, preview);
}

void TForm1::fillselectorBtnChange(TZorArrayBtn*, std::uint8_t BtnNr, TBtnStatus, TMouseButton) {
  CancelDrag();
  patternNr = BtnNr;
}

// What is already drawn keeps its colour; only the swatch shows the new one.
void TForm1::colorpickerSelect(Tzor7ColorPicker*, TColor color) {
  CancelDrag();
  drawColor = color;
  PaintBox2.SetAccessibleDescription(ColorWords(color));
  PaintBox2.Invalidate();
}
