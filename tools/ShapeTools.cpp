// The rubber-band shape tools (lines, ellipses, rounded rectangles) and the fill tool.
#include "Unit2.h"

void SetOutlinePen(TXBitmap& map) {
  map.SetPenColor(drawColor);
  map.SetPenLevel(0);
  map.SetPenWidth(penSize);
}

namespace {
constexpr std::uint8_t CornerRadius = 10;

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

// WorkMap is the picture but for workDrawn, so taking that box back leaves
// no leftover of the previous preview (or of a stroke's segments), and the
// screen needs only it and the new shape's box.
void ShapeMove() {
  if (dragState == dsPressed) dragState = dsDragging;
  if (dragState != dsDragging) return;
  TToolHost& host = ToolHost();
  TXBitmap& work = host.WorkMap();
  RestoreWork();
  endPos = mousePos;
  DrawShape(work);
  const TRect shown = UnionRects(workDrawn, work.ChangedRect);
  workDrawn = work.ChangedRect;
  host.ShowWorkRect(shown);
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
  if (dragState == dsDragging) {
    const TRect changed = ChangePicture([](TXBitmap& picture) {
      SetOutlinePen(picture);
      DrawShape(picture);
      return picture.ChangedRect;
    });
    ToolHost().ShowWorkRect(UnionRects(workDrawn, changed));
    workDrawn = {};
  } else if (dragState == dsPressed) {
    ShowWholePicture();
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

// The fill says where it changed the picture, so the step compares only that,
// and recording the step gives WorkMap the picture's words there: the screen
// needs only that box and whatever the tools had drawn (a press during a drag
// of another tool leaves its rubber band in workDrawn).
void FillTool() {
  if (mouseAction != maPress) return;
  const TRect changed = ChangePicture([](TXBitmap& picture) {
    picture.SetFillColor(drawColor);
    picture.SetFillLevel(2);
    picture.SetFillPattern(patternNr);
    picture.FloodFill(mousePos.x, mousePos.y);
    return picture.FillChangedRect;
  });
  ToolHost().ShowWorkRect(UnionRects(workDrawn, changed));
  workDrawn = {};
}
