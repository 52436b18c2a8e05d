// The round pen and straight lines.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Float32.h"
#include "Unit3.h"

namespace {
// trunc(p + 0.5) toward zero, saturated so that a position beyond the int32 range
// (only reachable from coordinates near the limits) cannot overflow.
std::int32_t RoundPosition(float p) {
  const float q = Float32(p + 0.5f);
  if (!(q > -2147483648.0f)) return INT32_MIN;
  if (q >= 2147483648.0f) return INT32_MAX;
  return static_cast<std::int32_t>(q);
}
}  // namespace

void TXBitmap::SetPenWidth(std::uint8_t width) {
  if (width == PenWidth) return;
  if (width > 32) width = 32;
  PenWidth = width;
  PenRadius = static_cast<std::uint8_t>((width - 1) / 2);
  for (auto& word : PenMask) word = 0;
  // A cell belongs to the pen when its centre lies inside or on the circle of
  // diameter w; in integers (w - 2j - 1)^2 + (w - 2i - 1)^2 <= w^2, exact.
  const int w = width;
  for (int i = 0; i <= PenRadius && i < w; ++i) {
    for (int j = 0; j <= PenRadius && j < w; ++j) {
      const int dx = w - 2 * j - 1, dy = w - 2 * i - 1;
      if (dx * dx + dy * dy > w * w) continue;
      const std::uint32_t b = (1u << j) | (1u << (w - j - 1));
      PenMask[i] |= b;
      PenMask[w - 1 - i] |= b;
    }
  }
}

void TXBitmap::StampPen(std::int32_t x, std::int32_t y) {
  // A stamp wholly outside ClipRect costs only this test.
  if (!StampReaches(x, y)) return;
  const std::int64_t x0 = static_cast<std::int64_t>(x) - PenRadius;
  const std::int64_t y0 = static_cast<std::int64_t>(y) - PenRadius;
  // Columns of the pen that lie inside ClipRect.
  const int jFrom = static_cast<int>(std::max<std::int64_t>(0, ClipRect.Left - x0));
  const int jTo = static_cast<int>(std::min<std::int64_t>(PenWidth, ClipRect.Right - x0));
  for (int i = 0; i < PenWidth; ++i) {
    const std::int64_t yy = y0 + i;
    if (yy < ClipRect.Top || yy >= ClipRect.Bottom) continue;
    const std::uint32_t rowMask = PenMask[i];
    auto* pixel = PixelAt(static_cast<std::int32_t>(x0 + jFrom), static_cast<std::int32_t>(yy));
    for (int j = jFrom; j < jTo; ++j, ++pixel)
      if ((rowMask & (1u << j)) && (*pixel & 3) >= PenLevel) *pixel = PenPixel;
  }
}

void TXBitmap::PenDot(std::int32_t x, std::int32_t y) {
  StampPen(x, y);
  SetChangedRect(x, y, x, y, ChangedMargin());
}

// A one-pixel pen along a row or a column stamps exactly the pixels between
// the ends where the analyser's float steps and its rounding are exact: at
// coordinates from 0 below 2^23 (further out, or below 0, the rounding moves
// the stamps). There the stamps are a span, drawn by the level rule the pen
// obeys; the grid lines of every new picture are such lines.
bool TXBitmap::IsOnePixelSpan(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
  constexpr std::int32_t ExactBelow = 1 << 23;
  const auto exact = [](std::int32_t v) { return v >= 0 && v < ExactBelow; };
  // The pen's fields are open to callers; the span stands for the stamp only
  // while they hold what SetPenWidth and the pen setters make of them.
  const bool onePixelPen = PenWidth == 1 && PenRadius == 0 && (PenMask[0] & 1) && (PenPixel & 3) == PenLevel;
  return onePixelPen && (x1 == x2 || y1 == y2) && exact(x1) && exact(y1) && exact(x2) && exact(y2);
}

void TXBitmap::PenLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
  const std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
  if (dx == 0 && dy == 0) {
    PenDot(x1, y1);
    return;
  }
  if (IsOnePixelSpan(x1, y1, x2, y2)) {
    if (dy == 0)
      DrawHSpan(x1, y1, x2, PenPixel);
    else
      DrawVSpan(x1, y1, y2, PenPixel);
    SetChangedRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), ChangedMargin());
    return;
  }
  // A digital differential analyser in 32-bit floats: the major axis steps by
  // exactly 1, the minor one by a rounded float increment. The float rounding
  // decides which pixels are hit, so every sum is kept in float.
  const bool yMajor = std::llabs(dy) > std::llabs(dx);
  const std::int64_t n = yMajor ? std::llabs(dy) : std::llabs(dx);
  const auto quotient = [n](std::int64_t d) {
    return Float32(Float32(static_cast<float>(d)) / Float32(static_cast<float>(n)));
  };
  const float incX = yMajor ? quotient(dx) : (dx > 0 ? 1.0f : -1.0f);
  const float incY = yMajor ? (dy > 0 ? 1.0f : -1.0f) : quotient(dy);
  // The major coordinate of the float positions never turns back, so once a
  // stamp has passed ClipRect in the direction of travel every later one would
  // too: ending there draws the same pixels, sooner.
  const bool forward = yMajor ? dy > 0 : dx > 0;
  const std::int64_t clipFrom = yMajor ? ClipRect.Top : ClipRect.Left;
  const std::int64_t clipTo = yMajor ? ClipRect.Bottom : ClipRect.Right;
  const auto passedClip = [&](std::int32_t major) {
    const std::int64_t first = static_cast<std::int64_t>(major) - PenRadius;
    return forward ? first >= clipTo : first + PenWidth <= clipFrom;
  };
  // Far from 0 (beyond about 10,000) the float steps of the minor axis drift,
  // so the stamps may leave the box of the end points: ChangedRect holds every
  // stamp that reaches into ClipRect as well.
  // Where none leaves it, as for every line that starts and ends near the
  // bitmap, it is the box of the end points.
  std::int32_t left = std::min(x1, x2), right = std::max(x1, x2);
  std::int32_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  float fx = Float32(static_cast<float>(x1)), fy = Float32(static_cast<float>(y1));
  std::int32_t x = x1, y = y1;
  for (std::int64_t k = 0; k <= n; ++k) {
    if (StampReaches(x, y)) {
      StampPen(x, y);
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    fx = Float32(fx + incX);
    x = RoundPosition(fx);
    fy = Float32(fy + incY);
    y = RoundPosition(fy);
    if (passedClip(yMajor ? y : x)) break;
  }
  SetChangedRect(left, top, right, bottom, ChangedMargin());
}
