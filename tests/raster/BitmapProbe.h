#pragma once
// Small helpers for looking at a bitmap's pixels in tests. They reach the pixels
// through ScanLine, not through RowZero and RowStride, so they also check the
// engine's own addressing.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PixelWords.h"
#include "Unit3.h"

inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

using Point = std::pair<std::int32_t, std::int32_t>;  // (x, y)
using Points = std::vector<Point>;

// The pixel word at (x, y), to read or to set.
inline std::uint32_t& WordAt(TXBitmap& b, std::int32_t x, std::int32_t y) { return b.ScanLine(y)[x]; }

inline void FillAll(TXBitmap& b, std::uint32_t word) {
  for (std::int32_t y = 0; y < b.Height(); ++y)
    for (std::int32_t x = 0; x < b.Width(); ++x) WordAt(b, x, y) = word;
}

inline TXBitmap& MakeBitmap(TXBitmap& b, std::int32_t w, std::int32_t h, std::uint32_t word = BackgroundWord) {
  b.SetWidth(w);
  b.SetHeight(h);
  FillAll(b, word);
  return b;
}

// Every pixel that holds word, row by row from the top, left to right.
inline Points PixelsEqualTo(TXBitmap& b, std::uint32_t word) {
  Points found;
  for (std::int32_t y = 0; y < b.Height(); ++y)
    for (std::int32_t x = 0; x < b.Width(); ++x)
      if (WordAt(b, x, y) == word) found.emplace_back(x, y);
  return found;
}

// The same order as PixelsEqualTo, so the two compare directly.
inline Points RowOrder(Points p) {
  std::sort(p.begin(), p.end(), [](const Point& a, const Point& b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  return p;
}

// The bitmap as rows of 'X' (pixel equals word) and '.', for readable failures.
inline std::string Picture(TXBitmap& b, std::uint32_t word) {
  std::string s;
  for (std::int32_t y = 0; y < b.Height(); ++y) {
    for (std::int32_t x = 0; x < b.Width(); ++x) s += WordAt(b, x, y) == word ? 'X' : '.';
    s += '\n';
  }
  return s;
}

// A GoogleTest case name from a description: letters and digits, '_' for the rest.
inline std::string CaseName(std::string s) {
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}
