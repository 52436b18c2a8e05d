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
  dragState = dsPressed;
}

// Every move rebuilds the whole preview, so no leftover of the previous one can remain.
void ShapeMove() {
  if (dragState == dsPressed) dragState = dsDragging;
  if (dragState != dsDragging) return;
  TToolHost& host = ToolHost();
  host.RefreshWork();
  endPos = mousePos;
  DrawShape(host.WorkMap());
  workDrawn = host.WorkMap().ChangedRect;
  host.ShowWork();
}

// The release point is not used: the committed shape ends at the last move.
// It is the last preview only if nothing changed since that move; a drag whose
// pointer is free lets the settings, the tool or the picture change first. So
// the release shows what it changed and what it took away: the shape, and
// what the tools drew into WorkMap (the rubber band, or a stroke's segments
// when the tool changed), a small part of the area for most shapes. A release
// with no move since the press shows the picture: a press during a drag
// restarts it and leaves the old rubber band on screen. (A full freehand chain
// showed the picture when it was committed, and nothing draws in that state.)
void ShapeRelease() {
  TToolHost& host = ToolHost();
  if (dragState == dsDragging) {
    TXBitmap& picture = host.PictureMap();
    BeginStep();
    SetOutlinePen(picture);
    DrawShape(picture);
    EndStep(picture.ChangedRect);
    host.ShowWorkRect(UnionRects(workDrawn, picture.ChangedRect));
    workDrawn = {};
  } else if (dragState == dsPressed) {
    host.ShowPicture();
    workDrawn = {};
  }
  dragState = dsIdle;
}
}  // namespace

void ShapeTool() {
  switch (mouseAction) {
    case maPress:
      ShapePress();
      return;
    case maMove:
      ShapeMove();
      return;
    case maRelease:
      ShapeRelease();
      return;
    default:
      return;
  }
}

// The fill says where it changed the picture, so the step compares only that.
void FillTool() {
  if (mouseAction != maPress) return;
  TToolHost& host = ToolHost();
  TXBitmap& picture = host.PictureMap();
  BeginStep();
  picture.SetFillColor(drawColor);
  picture.SetFillLevel(2);
  picture.SetFillPattern(patternNr);
  picture.FloodFill(mousePos.x, mousePos.y);
  EndStep(picture.FillChangedRect);
  host.ShowPicture();
  workDrawn = {};
}
