#pragma once
// Pictures as pixel words in tests: a picture's words, their comparison with a
// readable failure, the background word and a pixel position.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "PixelCompare.h"
#include "TBitmap.h"

// The picture's background as the window paints it: the colour value, and the
// pixel word it becomes (level 3, so patterns let it show through).
inline constexpr TColor BackgroundColour = 0xE3FFFF;
inline constexpr std::uint32_t BackgroundWord = 0xFFFFE3;

// A pixel in picture coordinates. (Not the platform's TPoint, which the tool
// tests do not see and whose members are X and Y.)
struct TPos {
  int x;
  int y;
};

// Every word of a picture, rows from the top, each from the left.
using Words = std::vector<std::uint32_t>;

inline Words WordsOf(const TBitmap& b) {
  Words words;
  words.reserve(static_cast<std::size_t>(b.Width()) * b.Height());
  for (int y = 0; y < b.Height(); ++y) words.insert(words.end(), b.ScanLine(y), b.ScanLine(y) + b.Width());
  return words;
}

// into becomes a copy of from, its size included.
inline void CopyPicture(TBitmap& into, const TBitmap& from) {
  into.SetWidth(from.Width());
  into.SetHeight(from.Height());
  into.CopyPixels(from);
}

inline ::testing::AssertionResult SamePixels(const TBitmap& seen, const TBitmap& expected) {
  if (seen.Width() != expected.Width() || seen.Height() != expected.Height())
    return SizesDiffer(seen.Width(), seen.Height(), expected.Width(), expected.Height());
  return ComparePixelWords(
      seen.Width(), seen.Height(), [&](int x, int y) { return seen.ScanLine(y)[x]; },
      [&](int x, int y) { return expected.ScanLine(y)[x]; });
}

// expected as WordsOf gives it, width words a row.
inline ::testing::AssertionResult SamePixels(const Words& seen, const Words& expected, int width) {
  const int height = width > 0 ? static_cast<int>(seen.size() / width) : 0;
  if (seen.size() != expected.size() || static_cast<std::size_t>(width) * height != seen.size())
    return ::testing::AssertionFailure() << "the sizes differ: expected " << expected.size() << " words, seen "
                                         << seen.size() << " (" << width << " a row)";
  return ComparePixelWords(
      width, height, [&](int x, int y) { return seen[static_cast<std::size_t>(y) * width + x]; },
      [&](int x, int y) { return expected[static_cast<std::size_t>(y) * width + x]; });
}

inline ::testing::AssertionResult SamePixels(const TBitmap& seen, const Words& expected) {
  return SamePixels(WordsOf(seen), expected, seen.Width());
}
