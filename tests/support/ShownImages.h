#pragma once
// Images the widgets show, compared as the toolkit compares them, with the
// pixel report of PixelCompare.h when they differ.
#include <gtest/gtest.h>
#include <QImage>

#include "PixelCompare.h"

inline ::testing::AssertionResult SameImage(const QImage& seen, const QImage& expected) {
  if (seen.size() != expected.size())
    return SizesDiffer(seen.width(), seen.height(), expected.width(), expected.height());
  if (seen.format() != expected.format())
    return ::testing::AssertionFailure() << "the formats differ: expected " << expected.format() << ", seen "
                                         << seen.format();
  // The verdict is the toolkit's own comparison; the pixels only explain it.
  if (seen == expected) return ::testing::AssertionSuccess() << "the images are the same";
  ::testing::AssertionResult pixels = ComparePixelWords(
      seen.width(), seen.height(), [&](int x, int y) { return seen.pixel(x, y); },
      [&](int x, int y) { return expected.pixel(x, y); });
  if (pixels) return ::testing::AssertionFailure() << "the images differ, though no pixel does";
  return pixels;
}
