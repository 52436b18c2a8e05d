#pragma once
// Compares two pictures pixel by pixel and, when they differ, says how many
// pixels differ, the first one from the top left with both words, and the box
// all of them lie in, instead of printing every word of both.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

// 0x and eight hex digits. (An AssertionResult streams each piece on its own,
// so std::hex would not reach the number.)
inline std::string HexWord(std::uint32_t word) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(word));
  return text;
}

// seen(x, y) and expected(x, y) give the word at (x, y), row 0 at the top; both
// pictures are width x height.
template <class SeenAt, class ExpectedAt>
::testing::AssertionResult ComparePixelWords(int width, int height, SeenAt seen, ExpectedAt expected) {
  long differing = 0;
  int firstX = 0, firstY = 0, left = width, top = height, right = -1, bottom = -1;
  std::uint32_t firstSeen = 0, firstExpected = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t s = seen(x, y), e = expected(x, y);
      if (s == e) continue;
      if (differing++ == 0) {
        firstX = x;
        firstY = y;
        firstSeen = s;
        firstExpected = e;
      }
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  const long all = static_cast<long>(width) * height;
  if (differing == 0) return ::testing::AssertionSuccess() << "all " << all << " pixels are the same";
  return ::testing::AssertionFailure() << differing << " of " << all << " pixels differ, the first at (" << firstX
                                       << ", " << firstY << "): expected " << HexWord(firstExpected) << ", seen "
                                       << HexWord(firstSeen) << "; all within x " << left << ".." << right << ", y "
                                       << top << ".." << bottom;
}

inline ::testing::AssertionResult SizesDiffer(int seenWidth, int seenHeight, int expectedWidth, int expectedHeight) {
  return ::testing::AssertionFailure() << "the sizes differ: expected " << expectedWidth << " x " << expectedHeight
                                       << ", seen " << seenWidth << " x " << seenHeight;
}
