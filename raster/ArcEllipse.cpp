// The ellipse the outline walk goes round: centre and half-axes from the box,
// where the sides meet, and the curve point of each position on them.
#include <cmath>
#include <cstdlib>

#include "ArcWalk.h"
#include "Float32.h"

namespace {
// Trunc(sqrt(axis^2 - c^2) * ratio + 0.25): the other coordinate of the curve
// point at c. The root is taken of the exact integer, the rest in double.
std::int32_t CurveReach(std::int32_t axis, std::int32_t c, float ratio) {
  const std::int64_t d = std::int64_t{axis} * axis - std::int64_t{c} * c;
  return static_cast<std::int32_t>(std::sqrt(static_cast<double>(d)) * ratio + 0.25);
}
}  // namespace

TEllipseBox TEllipseBox::FromCorners(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return {static_cast<std::int32_t>((std::int64_t{x1} + x2) / 2), static_cast<std::int32_t>((std::int64_t{y1} + y2) / 2),
          std::llabs(std::int64_t{x2} - x1) / 2, std::llabs(std::int64_t{y2} - y1) / 2};
}

std::optional<TArcEllipse> TArcEllipse::FromBox(const TEllipseBox& box) {
  if (!box.Drawable()) return std::nullopt;
  TArcEllipse e{};
  e.cx = box.cx;
  e.cy = box.cy;
  e.a = static_cast<std::int32_t>(box.a);
  e.b = static_cast<std::int32_t>(box.b);
  const double a2 = double(e.a) * e.a, b2 = double(e.b) * e.b;
  e.s = Float32(static_cast<float>(std::sqrt(a2 + b2)));
  e.P = static_cast<std::int32_t>(a2 / e.s + 0.75);
  e.Q = static_cast<std::int32_t>(b2 / e.s + 0.75);
  e.rb = Float32(static_cast<float>(double(e.b) / e.a));
  e.ra = Float32(static_cast<float>(double(e.a) / e.b));
  // With no positions on any side the positions could not be normalised.
  if (e.P == 0 && e.Q == 0) return std::nullopt;
  return e;
}

TArcPos TArcEllipse::ArcPosTowards(std::int64_t dx, std::int64_t dy) const {
  // The direction to the right is (P, 0); when P is 0 that would be no direction
  // at all, so (1, 0) stands in.
  if (dx == 0 && dy == 0) dx = P > 0 ? P : 1;
  // k scales (dx, dy) onto the ellipse. The two products and k are 32-bit floats.
  const auto bdx = Float32(static_cast<float>(b * dx));
  const auto ady = Float32(static_cast<float>(a * dy));
  const auto k = Float32(static_cast<float>(double(a) * b / std::sqrt(double(bdx) * bdx + double(ady) * ady)));
  const auto px = static_cast<std::int32_t>(double(dx) * k);
  const auto py = static_cast<std::int32_t>(double(dy) * k);
  TArcPos pos = std::abs(px) > P ? TArcPos{dx < 0 ? asLeft : asRight, py} : TArcPos{dy > 0 ? asBottom : asTop, px};
  NormalizeArcPos(pos);
  return pos;
}

void TArcEllipse::NormalizeArcPos(TArcPos& pos) const {
  // With P or Q 0 a side has no positions, and a position passes straight on.
  for (;;) {
    if (pos.side == asTop && pos.c == -P)
      pos = {asLeft, -Q};
    else if (pos.side == asLeft && pos.c == Q)
      pos = {asBottom, -P};
    else if (pos.side == asBottom && pos.c == P)
      pos = {asRight, Q};
    else if (pos.side == asRight && pos.c == -Q)
      pos = {asTop, P};
    else
      return;
  }
}

void TArcEllipse::NextArcPos(TArcPos& pos) const {
  pos.c += (pos.side == asTop || pos.side == asRight) ? -1 : 1;
  NormalizeArcPos(pos);
}

TArcOffset TArcEllipse::ArcPoint(TArcPos pos) const {
  switch (pos.side) {
    case asTop:
      return {pos.c, -CurveReach(a, pos.c, rb)};
    case asLeft:
      return {-CurveReach(b, pos.c, ra), pos.c};
    case asBottom:
      return {pos.c, CurveReach(a, pos.c, rb)};
    case asRight:
      return {CurveReach(b, pos.c, ra), pos.c};
  }
  __builtin_unreachable();
}
