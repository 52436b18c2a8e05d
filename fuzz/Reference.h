#pragma once
// Plain restatements of the core writers, pixel by pixel with no shortcuts, to
// check the engine's clipped and early-ending walks against. They work on a
// copy of the pixels held top-down.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Unit3.h"

struct Frame {
  std::int32_t width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // row 0 first

  std::uint32_t& At(std::int64_t x, std::int64_t y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
  std::uint32_t At(std::int64_t x, std::int64_t y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline Frame Snapshot(TXBitmap& b) {
  Frame f{b.Width(), b.Height(), {}};
  f.pixels.reserve(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height));
  for (std::int32_t y = 0; y < f.height; ++y) {
    const std::uint32_t* row = b.ScanLine(y);
    f.pixels.insert(f.pixels.end(), row, row + f.width);
  }
  return f;
}

inline bool Inside(const TRect& r, std::int64_t x, std::int64_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

inline bool IsEmptyRect(const TRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }

inline void RefWrite(Frame& f, const TRect& clip, std::int64_t x, std::int64_t y, std::uint32_t p) {
  if (Inside(clip, x, y) && (f.At(x, y) & 3) >= (p & 3)) f.At(x, y) = p;
}

// Every pixel of ClipRect's row y whose x lies between the ends.
inline void RefHSpan(Frame& f, const TRect& clip, std::int32_t x1, std::int32_t y, std::int32_t x2, std::uint32_t p) {
  for (std::int64_t x = clip.Left; x < clip.Right; ++x)
    if (x >= std::min(x1, x2) && x <= std::max(x1, x2)) RefWrite(f, clip, x, y, p);
}

inline void RefVSpan(Frame& f, const TRect& clip, std::int32_t x, std::int32_t y1, std::int32_t y2, std::uint32_t p) {
  for (std::int64_t y = clip.Top; y < clip.Bottom; ++y)
    if (y >= std::min(y1, y2) && y <= std::max(y1, y2)) RefWrite(f, clip, x, y, p);
}

struct Pen {
  int width, radius;
  std::uint32_t pixel;
  std::uint8_t level;
};

// The disc straight from its definition: a cell belongs to the pen when its
// centre lies in or on the circle of diameter w.
inline bool InPen(int w, int i, int j) {
  const int dx = w - 2 * j - 1, dy = w - 2 * i - 1;
  return dx * dx + dy * dy <= w * w;
}

inline void RefStamp(Frame& f, const TRect& clip, const Pen& pen, std::int64_t x, std::int64_t y) {
  const std::int64_t x0 = x - pen.radius, y0 = y - pen.radius;
  if (x0 >= clip.Right || y0 >= clip.Bottom || x0 + pen.width <= clip.Left || y0 + pen.width <= clip.Top) return;
  for (int i = 0; i < pen.width; ++i)
    for (int j = 0; j < pen.width; ++j)
      if (InPen(pen.width, i, j) && Inside(clip, x0 + j, y0 + i) && (f.At(x0 + j, y0 + i) & 3) >= pen.level)
        f.At(x0 + j, y0 + i) = pen.pixel;
}

// Whether a stamp at (x, y) reaches into clip.
inline bool RefReaches(const TRect& clip, const Pen& pen, std::int64_t x, std::int64_t y) {
  const std::int64_t x0 = x - pen.radius, y0 = y - pen.radius;
  return x0 < clip.Right && y0 < clip.Bottom && x0 + pen.width > clip.Left && y0 + pen.width > clip.Top;
}

// All max(|dx|, |dy|) + 1 stamps of the float analyser, none left out. Returns
// the box of the end points and of every stamp that reaches into clip, as
// (left, top, right, bottom), inclusive.
inline std::array<std::int64_t, 4> RefLine(Frame& f, const TRect& clip, const Pen& pen, std::int32_t x1,
                                           std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  std::array<std::int64_t, 4> box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  const std::int64_t dx = static_cast<std::int64_t>(x2) - x1, dy = static_cast<std::int64_t>(y2) - y1;
  if (dx == 0 && dy == 0) {
    RefStamp(f, clip, pen, x1, y1);
    return box;
  }
  const bool yMajor = std::llabs(dy) > std::llabs(dx);
  const std::int64_t n = yMajor ? std::llabs(dy) : std::llabs(dx);
  const float incX = yMajor ? static_cast<float>(dx) / static_cast<float>(n) : (dx > 0 ? 1.0f : -1.0f);
  const float incY = yMajor ? (dy > 0 ? 1.0f : -1.0f) : static_cast<float>(dy) / static_cast<float>(n);
  float fx = static_cast<float>(x1), fy = static_cast<float>(y1);
  std::int64_t x = x1, y = y1;
  for (std::int64_t k = 0; k <= n; ++k) {
    RefStamp(f, clip, pen, x, y);
    if (RefReaches(clip, pen, x, y)) box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                                            std::max(box[3], y)};
    fx += incX;
    x = static_cast<std::int64_t>(fx + 0.5f);
    fy += incY;
    y = static_cast<std::int64_t>(fy + 0.5f);
  }
  return box;
}

// A plain copy: every word of src, read from its storage, where row 0 is the
// last row in memory.
inline void RefCopy(Frame& f, const TBitmap& src) {
  for (std::int32_t y = 0; y < f.height; ++y)
    for (std::int32_t x = 0; x < f.width; ++x)
      f.At(x, y) = src.Bits()[static_cast<std::size_t>(f.height - 1 - y) * static_cast<std::size_t>(f.width) + x];
}

inline TRect RefChangedRect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::int64_t m,
                            const TRect& clip) {
  return {static_cast<std::int32_t>(std::max<std::int64_t>(std::min(x1, x2) - m, clip.Left)),
          static_cast<std::int32_t>(std::max<std::int64_t>(std::min(y1, y2) - m, clip.Top)),
          static_cast<std::int32_t>(std::min<std::int64_t>(std::max(x1, x2) + m, clip.Right)),
          static_cast<std::int32_t>(std::min<std::int64_t>(std::max(y1, y2) + m, clip.Bottom))};
}

// SetClipRect from its rule, one axis at a time: a side outside the bitmap
// (below 0 or beyond the size) takes its default, the low side 0 and the high
// side the size; the two sides are put in order; an axis that comes out
// empty makes the whole bitmap the result.
inline TRect RefClipRect(const TRect& r, std::int32_t w, std::int32_t h) {
  if (w <= 0 || h <= 0) return {0, 0, 0, 0};
  struct Axis {
    std::int32_t lo, hi;
  };
  auto axis = [](std::int32_t lo, std::int32_t hi, std::int32_t size) {
    const auto within = [&](std::int32_t v) { return v >= 0 && v <= size; };
    const std::int32_t a = within(lo) ? lo : 0, b = within(hi) ? hi : size;
    return Axis{std::min(a, b), std::max(a, b)};
  };
  const Axis x = axis(r.Left, r.Right, w), y = axis(r.Top, r.Bottom, h);
  if (x.lo == x.hi || y.lo == y.hi) return {0, 0, w, h};
  return {x.lo, y.lo, x.hi, y.hi};
}

// FloodFill from its definition: the pixels 4-connected to the seed over inner
// pixels of ClipRect at level 2 or 3 are reached; every pixel of ClipRect then
// takes the fill word where it was reached, or lies on the border with bit 29
// already set on entry, and its pattern bit is set, and otherwise keeps bits
// 0-23 with bits 24-31 cleared. Nothing happens for a seed outside ClipRect.
inline void RefFloodFill(Frame& f, const TRect& clip, std::int32_t x, std::int32_t y, const std::uint8_t (&pattern)[8],
                         std::uint32_t fill) {
  if (!Inside(clip, x, y)) return;
  const TRect inner{clip.Left + 1, clip.Top + 1, clip.Right - 1, clip.Bottom - 1};
  auto open = [&](std::int64_t px, std::int64_t py) { return Inside(inner, px, py) && (f.At(px, py) & 2); };
  std::vector<bool> reached(f.pixels.size());
  std::vector<std::pair<std::int64_t, std::int64_t>> todo;
  if (open(x, y)) {
    reached[static_cast<std::size_t>(y * f.width + x)] = true;
    todo.emplace_back(x, y);
  }
  while (!todo.empty()) {
    const auto [px, py] = todo.back();
    todo.pop_back();
    const std::int64_t nx[4] = {px + 1, px - 1, px, px}, ny[4] = {py, py, py - 1, py + 1};
    for (int k = 0; k < 4; ++k) {
      const std::size_t i = static_cast<std::size_t>(ny[k] * f.width + nx[k]);
      if (open(nx[k], ny[k]) && !reached[i]) {
        reached[i] = true;
        todo.emplace_back(nx[k], ny[k]);
      }
    }
  }
  for (std::int64_t py = clip.Top; py < clip.Bottom; ++py)
    for (std::int64_t px = clip.Left; px < clip.Right; ++px) {
      std::uint32_t& w = f.At(px, py);
      const bool border = !Inside(inner, px, py);
      const bool painted = reached[static_cast<std::size_t>(py * f.width + px)] || (border && (w >> 29 & 1));
      w = painted && (pattern[py & 7] >> (px & 7) & 1) ? fill : w & 0x00FFFFFFu;
    }
}
