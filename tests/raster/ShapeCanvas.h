#pragma once
// A small bitmap for the shape tests: level-3 background, black level-0 pen and a
// red level-2 fill, and its pixels as text with the pen and the fill told apart.
#include <cstdint>
#include <string>

#include "BitmapProbe.h"
#include "Unit3.h"

namespace shape_test {

struct Canvas {
  TXBitmap map;

  Canvas(std::int32_t width, std::int32_t height) {
    MakeBitmap(map, width, height);
    map.SetPenColor(0x000000);
    map.SetPenLevel(0);
    map.SetFillColor(0x0000FF);
    map.SetFillLevel(2);
    map.FillShapes = false;
  }

  std::uint32_t Pixel(std::int32_t x, std::int32_t y) const { return map.ScanLine(y)[x]; }

  // Rows top to bottom, each ended by a newline: X the pen pixel, f the fill
  // pixel, . the background, ? anything else.
  std::string Picture() const {
    std::string text;
    for (std::int32_t y = 0; y < map.Height(); ++y) {
      for (std::int32_t x = 0; x < map.Width(); ++x) {
        const std::uint32_t p = Pixel(x, y);
        text += p == map.PenPixel ? 'X' : p == map.FillPixel ? 'f' : p == BackgroundWord ? '.' : '?';
      }
      text += '\n';
    }
    return text;
  }
};

}  // namespace shape_test
