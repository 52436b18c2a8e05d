// The pointer dispatcher, the program-wide settings and the pointer state.
#include <algorithm>
#include <cassert>
#include <iterator>

#include "Unit2.h"

// Each pointer event is left in globals and then handled by the tool that toolNr picks; the tool
// functions take no arguments, so they read the event and the drag's state from here and reach the
// bitmaps through the one bound host.
std::uint8_t toolNr = NoTool;
std::uint8_t penSize = 1;
std::uint8_t patternNr = 0;
TColor drawColor = 0;

std::uint8_t mouseAction = maPress;
TPoint16 mousePos{};
std::uint8_t dragState = dsIdle;
TPoint16 startPos{};
TPoint16 endPos{};
TRect workDrawn{};

namespace {
TToolHost* boundHost = nullptr;
}  // namespace

void SetToolHost(TToolHost* host) { boundHost = host; }

TToolHost& ToolHost() {
  assert(boundHost && "the tools run only while a window is bound");
  return *boundHost;
}

void ResetTools() {
  toolNr = NoTool;
  penSize = 1;
  patternNr = 0;
  drawColor = 0;
  mouseAction = maPress;
  mousePos = {};
  dragState = dsIdle;
  startPos = {};
  endPos = {};
  workDrawn = {};
  chainCount = 0;
  std::fill(std::begin(chainCodes), std::end(chainCodes), std::uint16_t{0});
  chainStart = {};
  lastCode = 0;
  mergeAllowed = false;
  newPos = {};
  // The steps belong to the host, so bind it first: a reset with none bound leaves its history as
  // it was.
  if (boundHost) boundHost->History().Clear();
}

void HandleMouse(std::uint8_t action, std::int16_t x, std::int16_t y) {
  mousePos = {x, y};
  mouseAction = action;
  // ToolHost() asserts a bound host, so without one the event stops here, with only mousePos and
  // mouseAction updated.
  if (!boundHost) return;
  switch (toolNr) {
    case 0:
    case 1:
    case 2:
      ShapeTool();
      return;
    case 3:
      FreehandTool();
      return;
    case 4:
      FillTool();
      return;
    default:
      return;  // NoTool and above
  }
}
