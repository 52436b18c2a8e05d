// The rubber-band shape tools (lines, ellipses, rounded rectangles) and the fill tool.
#include "Unit2.h"

namespace {
constexpr std::uint8_t CornerRadius = 10;

void SetOutlinePen(TXBitmap& map) {
  map.SetPenColor(drawColor);
  map.SetPenLevel(0);
  map.SetPenWidth(penSize);
}

// The shape of toolNr from startPos to endPos, outline only.
void DrawShape(TXBitmap& map) {
  map.FillShapes = false;
  switch (toolNr) {
    case 0:
      map.PenLine(startPos.x, startPos.y, endPos.x, endPos.y);
      return;
    case 1:
      map.PenEllipse(startPos.x, startPos.y, endPos.x, endPos.y);
      return;
    case 2:
      map.PenRoundRect(startPos.x, startPos.y, endPos.x, endPos.y, CornerRadius);
      return;
    default:
      return;
  }
}

void ShapePress() {
  SetOutlinePen(ToolHost().WorkMap());
  startPos = mousePos;
  dragState = 1;
}

// Every move rebuilds the whole preview, so no leftover of the previous one can remain.
void ShapeMove() {
  if (dragState == 1) dragState = 2;
  if (dragState != 2) return;
  TToolHost& host = ToolHost();
  host.RefreshWork();
  endPos = mousePos;
  DrawShape(host.WorkMap());
  host.ShowWork();
}

// The release point is not used: the committed shape is exactly the last preview,
// which the screen already shows, so nothing needs showing.
void ShapeRelease() {
  if (dragState == 2) {
    TXBitmap& picture = ToolHost().PictureMap();
    SetOutlinePen(picture);
    DrawShape(picture);
  }
  dragState = 0;
}
}  // namespace

void ShapeTool() {
  switch (mouseAction) {
    case 0:
      ShapePress();
      return;
    case 1:
      ShapeMove();
      return;
    case 2:
      ShapeRelease();
      return;
    default:
      return;
  }
}

void FillTool() {
  if (mouseAction != 0) return;
  TToolHost& host = ToolHost();
  TXBitmap& picture = host.PictureMap();
  picture.SetFillColor(drawColor);
  picture.SetFillLevel(2);
  picture.SetFillPattern(patternNr);
  picture.FloodFill(mousePos.x, mousePos.y);
  host.ShowPicture();
}
