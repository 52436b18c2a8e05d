#pragma once
// Random pictures for the fill's tests: each with its size, ClipRect, seed and
// pattern, made again from its number alone.
#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FillPictures.h"

namespace fillpictures {

struct TRandomCase {
  std::uint32_t seed;
  std::int32_t width, height, x, y;
  TRect clip;  // as repaired by SetClipRect
  std::uint8_t pattern;
  std::vector<std::uint32_t> words;  // row 0 first

  std::uint32_t At(std::int32_t px, std::int32_t py) const { return words[py * width + px]; }

  void PaintInto(TXBitmap& b) const {
    b.SetWidth(width);
    b.SetHeight(height);
    for (std::int32_t py = 0; py < height; ++py)
      for (std::int32_t px = 0; px < width; ++px) Word(b, px, py) = At(px, py);
    b.SetClipRect(clip);
    SetFillTool(b, pattern);
  }

  std::string Describe() const {
    std::ostringstream s;
    s << "case seed " << seed << ": " << width << "x" << height << ", ClipRect (" << clip.Left << "," << clip.Top
      << "," << clip.Right << "," << clip.Bottom << "), FloodFill(" << x << "," << y << "), pattern "
      << int(pattern) << "; levels, row 0 first:\n";
    for (std::int32_t py = 0; py < height; ++py) {
      for (std::int32_t px = 0; px < width; ++px) s << (At(px, py) & 3);
      s << '\n';
    }
    return s.str();
  }
};

// Cheap pixel noise for large numbers of pictures.
inline std::uint32_t NextNoise(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>(z ^ (z >> 31));
}

// Up to 40 wide, so that runs of eight entries and seven finishes happen, and
// up to 64 high, so that walks cross the chunks in which rows are prepared;
// mostly open, with whole walls across some rows so that walks end at every
// distance from the seed. With stale set, some pixels anywhere in the storage
// carry a high byte on entry, as no caller should leave them.
inline TRandomCase MakeWideCase(std::uint32_t seed, bool stale) {
  std::uint64_t noise = seed;
  auto uniform = [&](std::int32_t lo, std::int32_t hi) {
    return lo + static_cast<std::int32_t>(NextNoise(noise) % static_cast<std::uint32_t>(hi - lo + 1));
  };
  TRandomCase c{seed, uniform(1, 40), uniform(1, 64), 0, 0, {}, static_cast<std::uint8_t>(uniform(0, 16)), {}};
  const std::int32_t blockedPercent = uniform(0, 3) == 0 ? uniform(0, 45) : uniform(0, 8);
  const std::int32_t stalePercent = !stale ? 0 : std::array{1, 5, 30, 100}[uniform(0, 3)];
  const std::int32_t wallRow = uniform(0, 2) == 0 ? uniform(0, c.height - 1) : -1;
  for (std::int32_t y = 0; y < c.height; ++y)
    for (std::int32_t x = 0; x < c.width; ++x) {
      const std::uint32_t r = NextNoise(noise);
      const bool blocked = y == wallRow || static_cast<std::int32_t>(r % 100) < blockedPercent;
      std::uint32_t w = (r >> 8 & 0xFFFFFC) | (blocked ? (r >> 7 & 1) : 2 + (r >> 7 & 1));
      if (static_cast<std::int32_t>((r >> 1) % 100) < stalePercent) w |= NextNoise(noise) & 0xFF000000;
      c.words.push_back(w);
    }
  auto side = [&](std::int32_t size, std::int32_t& lo, std::int32_t& hi) {
    lo = uniform(0, std::min(3, size - 1));
    hi = std::max(lo + 1, size - uniform(0, 3));
  };
  side(c.width, c.clip.Left, c.clip.Right);
  side(c.height, c.clip.Top, c.clip.Bottom);
  c.x = uniform(0, 15) == 0 ? uniform(-1, c.width) : uniform(c.clip.Left, c.clip.Right - 1);
  c.y = uniform(0, 15) == 0 ? uniform(-1, c.height) : uniform(c.clip.Top, c.clip.Bottom - 1);
  return c;
}

}  // namespace fillpictures
