// The freehand tool and its chain of direction codes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Unit2.h"

std::uint16_t chainCount = 0;
std::uint16_t chainCodes[2000] = {};
TPoint16 chainStart{};
std::uint8_t lastCode = 0;
bool mergeAllowed = false;
TPoint16 newPos{};

// Direction for a step index: 2 x grows, 3 x shrinks, +8 y grows, +12 y shrinks.
const std::uint8_t DirectionTable[16] = {0, 0, 0, 4, 0, 0, 0, 0, 6, 0, 7, 5, 2, 0, 1, 3};

namespace {
constexpr std::uint8_t RepeatBit = 8;
constexpr std::uint8_t NoMerge = 0xFF;

// The one-pixel move of a direction.
struct TMove {
  int x;
  int y;
};
// Directions 0 east, counter-clockwise to 7 south-east; y grows downward.
constexpr TMove DirectionMoves[8] = {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// An axis step followed by a perpendicular one becomes their diagonal; nothing
// else merges (a doubled code never equals an axis direction).
std::uint8_t MergedDirection(std::uint8_t previous, std::uint8_t next) {
  static constexpr std::uint8_t Table[8][8] = {
      //            E        NE       N        NW       W        SW       S        SE
      /* E  */ {NoMerge, NoMerge, 1, NoMerge, NoMerge, NoMerge, 7, NoMerge},
      /* NE */ {NoMerge, NoMerge, NoMerge, NoMerge, NoMerge, NoMerge, NoMerge, NoMerge},
      /* N  */ {1, NoMerge, NoMerge, NoMerge, 3, NoMerge, NoMerge, NoMerge},
      /* NW */ {NoMerge, NoMerge, NoMerge, NoMerge, NoMerge, NoMerge, NoMerge, NoMerge},
      /* W  */ {NoMerge, NoMerge, 3, NoMerge, NoMerge, NoMerge, 5, NoMerge},
      /* SW */ {NoMerge, NoMerge, NoMerge, NoMerge, NoMerge, NoMerge, NoMerge, NoMerge},
      /* S  */ {7, NoMerge, NoMerge, NoMerge, 5, NoMerge, NoMerge, NoMerge},
      /* SE */ {NoMerge, NoMerge, NoMerge, NoMerge, NoMerge, NoMerge, NoMerge, NoMerge},
  };
  if (previous >= 8 || next >= 8) return NoMerge;
  return Table[previous][next];
}

std::uint8_t CodeAt(std::uint16_t i) { return (chainCodes[i / 4] >> (4 * (i % 4))) & 0xF; }

void SetCodeAt(std::uint16_t i, std::uint8_t code) {
  const unsigned shift = 4 * (i % 4);
  const unsigned word = (chainCodes[i / 4] & ~(0xFu << shift)) | (unsigned{code} << shift);
  chainCodes[i / 4] = static_cast<std::uint16_t>(word);
}

// Nearest whole number, halves going up, on both sides of 0: truncating p + 0.5
// would swallow a step below 0 and shift the rest of the stroke when replayed.
int NearestPixel(float p) { return static_cast<int>(std::floor(p + 0.5f)); }

void FreehandPress() {
  dragState = dsPressed;
  chainCount = 0;
  SetOutlinePen(ToolHost().WorkMap());
  chainStart = mousePos;
  startPos = mousePos;
  endPos = mousePos;
}

// The stroke replaces the segments drawn during the drag.
void CommitStroke() {
  ChangePicture([](TXBitmap&) {
    ReplayChain();
    return StrokeRect();
  });
  ShowWholePicture();
}

// The stroke is committed as soon as the chain is full: a modal message takes
// the pointer away, so its release may never arrive.
void CommitFullChain() {
  CommitStroke();
  dragState = dsChainFull;
  ToolHost().ShowMessage(BufferFullText);
}

void FreehandMove() {
  if (dragState == dsPressed) dragState = dsDragging;
  if (dragState != dsDragging) return;
  newPos = mousePos;
  if (!RecordMove()) {
    CommitFullChain();
    return;
  }
  TXBitmap& work = ToolHost().WorkMap();
  work.PenLine(endPos.x, endPos.y, newPos.x, newPos.y);
  endPos = newPos;
  workDrawn = UnionRects(workDrawn, work.ChangedRect);
  ToolHost().ShowWorkRect(work.ChangedRect);
}

// A full chain was committed, and the picture shown, when it filled up; its
// release adds nothing. A release with no move since the press shows the
// picture: a press during a drag restarts it and leaves the old segments on
// screen.
void FreehandRelease() {
  if (dragState == dsDragging) {
    CommitStroke();
  } else if (dragState == dsPressed) {
    ShowWholePicture();
  }
  dragState = dsIdle;
}
}  // namespace

void FreehandTool() {
  switch (mouseAction) {
    case maPress:
      FreehandPress();
      return;
    case maMove:
      FreehandMove();
      return;
    case maRelease:
      FreehandRelease();
      return;
    default:
      return;
  }
}

int Sign(float value) { return value >= 0 ? 1 : -1; }

bool RecordMove() {
  const float dx = static_cast<float>(newPos.x - endPos.x);
  const float dy = static_cast<float>(newPos.y - endPos.y);
  if (dx == 0 && dy == 0) return true;
  int n;
  float incX, incY;
  if (std::fabs(dx) > std::fabs(dy)) {
    n = static_cast<int>(std::fabs(dx));
    incY = dy / static_cast<float>(n);
    incX = static_cast<float>(Sign(dx));
  } else {
    n = static_cast<int>(std::fabs(dy));
    incX = dx / static_cast<float>(n);
    incY = static_cast<float>(Sign(dy));
  }
  int px = endPos.x, py = endPos.y;
  float ax = endPos.x, ay = endPos.y;
  for (int k = 0; k < n; ++k) {
    ax += incX;
    ay += incY;
    const int qx = NearestPixel(ax), qy = NearestPixel(ay);
    const int index = (qx > px ? 2 : qx < px ? 3 : 0) + (qy > py ? 8 : qy < py ? 12 : 0);
    if (!AppendCode(DirectionTable[index])) return false;
    px = qx;
    py = qy;
  }
  return true;
}

bool AppendCode(std::uint8_t code) {
  if (chainCount >= ChainLimit) return false;
  if (chainCount == 0) {
    lastCode = 0;
  } else {
    const std::uint16_t last = chainCount - 1;
    if (code == lastCode) {
      SetCodeAt(last, CodeAt(last) | RepeatBit);
      mergeAllowed = false;
      lastCode |= RepeatBit;
      return true;
    }
    const std::uint8_t merged = mergeAllowed ? MergedDirection(lastCode, code) : NoMerge;
    if (merged != NoMerge) {
      SetCodeAt(last, merged);
      lastCode = merged;
      return true;
    }
  }
  SetCodeAt(chainCount, code);
  ++chainCount;
  mergeAllowed = code != lastCode;
  lastCode = code;
  return true;
}

namespace {
// Calls dot(x, y) at chainStart and after every recorded step, in order.
template <class F>
void WalkChain(F&& dot) {
  std::int32_t x = chainStart.x, y = chainStart.y;
  dot(x, y);
  for (std::uint16_t i = 0; i < chainCount; ++i) {
    const std::uint8_t code = CodeAt(i);
    const TMove move = DirectionMoves[code & 7];
    for (int t = (code & RepeatBit) ? 2 : 1; t > 0; --t) {
      x += move.x;
      y += move.y;
      dot(x, y);
    }
  }
}
}  // namespace

void ReplayChain() {
  TXBitmap& picture = ToolHost().PictureMap();
  SetOutlinePen(picture);
  WalkChain([&](std::int32_t x, std::int32_t y) { picture.PenDot(x, y); });
}

// Each dot's margin is the same, so the box of the dots widened by it holds the whole stroke.
TRect StrokeRect() {
  std::int32_t left = chainStart.x, top = chainStart.y, right = left, bottom = top;
  WalkChain([&](std::int32_t x, std::int32_t y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  });
  const TXBitmap& picture = ToolHost().PictureMap();
  const std::int32_t m = picture.ChangedMargin();
  return IntersectRects({left - m, top - m, right + m, bottom + m}, picture.ClipRect);
}
