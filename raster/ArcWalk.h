#pragma once
// The outline walk of an ellipse, kept apart from TXBitmap so that the walk can
// drive any stamp: TXBitmap::PenArc passes StampPen, a test can record centres.
// Not part of the drawing interface.
#include <cstdint>
#include <optional>

// Centre and half-axes of the box of two opposite corners, in any order. The
// divisions truncate toward zero, so (-5, -5)-(-1, -2) has its centre at (-3, -3).
// Computed in 64 bits: any two int32 corners give a centre inside the box.
struct TEllipseBox {
  std::int32_t cx, cy;
  std::int64_t a, b;

  static TEllipseBox FromCorners(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  // Each side of the box from 2 to 2001: half-axes from 1 to 1000.
  bool Drawable() const { return a >= 1 && b >= 1 && a <= 1000 && b <= 1000; }
};

// The four sides of the outline, in the order of travel (counter-clockwise on
// screen); the codes are part of the walk's contract.
enum TArcSide : std::uint8_t { asTop = 0, asLeft = 1, asBottom = 2, asRight = 3 };

// A side and a coordinate relative to the centre: x on top and bottom, y on the
// left and right.
struct TArcPos {
  TArcSide side;
  std::int32_t c;
  friend bool operator==(const TArcPos&, const TArcPos&) = default;
};

struct TArcOffset {
  std::int32_t ox, oy;
  friend bool operator==(const TArcOffset&, const TArcOffset&) = default;
};

// What the walk derives for one ellipse. The sides meet where the slope is +-1:
// top and bottom cover the columns -P..P, left and right the rows -Q..Q. The
// float fields are 32-bit on purpose: their rounding decides the pixels.
struct TArcEllipse {
  std::int32_t cx, cy, a, b;
  float s;  // sqrt(a^2 + b^2)
  std::int32_t P, Q;
  float rb, ra;  // b / a and a / b

  // Nothing for a box that is not Drawable or whose P and Q are both 0.
  static std::optional<TArcEllipse> FromBox(const TEllipseBox& box);

  // The position at which a walk towards the direction (dx, dy), seen from the
  // centre, starts or stops; (0, 0) stands for the direction to the right.
  TArcPos ArcPosTowards(std::int64_t dx, std::int64_t dy) const;
  // Moves a position at the end of a side on to the start of the next one.
  void NormalizeArcPos(TArcPos& pos) const;
  // One step in the direction of travel.
  void NextArcPos(TArcPos& pos) const;
  // The curve point of a position, relative to the centre.
  TArcOffset ArcPoint(TArcPos pos) const;
  // The positions of one full round, each stamped once.
  std::int32_t RoundLength() const { return 4 * P + 4 * Q; }
};

// Stamps from the start position up to, not including, the end position; equal
// positions make one full round. The test comes after the step, and no walk goes
// further than one round.
template <class Stamp>
void WalkArc(const TArcEllipse& e, TArcPos start, TArcPos end, Stamp&& stamp) {
  TArcPos pos = start;
  for (std::int32_t left = e.RoundLength(); left > 0; --left) {
    const TArcOffset o = e.ArcPoint(pos);
    stamp(e.cx + o.ox, e.cy + o.oy);
    e.NextArcPos(pos);
    if (pos == end) return;
  }
}

// The walk of PenArc: box corners in any order, then the start and end points
// that give the directions of the ends. Draws nothing for a refused box.
template <class Stamp>
void WalkArc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t sx, std::int32_t sy,
             std::int32_t ex, std::int32_t ey, Stamp&& stamp) {
  const std::optional<TArcEllipse> e = TArcEllipse::FromBox(TEllipseBox::FromCorners(x1, y1, x2, y2));
  if (!e) return;
  const TArcPos start = e->ArcPosTowards(std::int64_t{sx} - e->cx, std::int64_t{sy} - e->cy);
  const TArcPos end = e->ArcPosTowards(std::int64_t{ex} - e->cx, std::int64_t{ey} - e->cy);
  WalkArc(*e, start, end, stamp);
}
