// Fill patterns: the table, the early return, the empty pattern, and how the
// patterns come out through a fill.
#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "ExpectedPatterns.h"
#include "FillPictures.h"

using namespace fillpictures;

namespace {

TPatternRows Rows(const TXBitmap& b) {
  TPatternRows rows;
  std::copy(std::begin(b.PatternBits), std::end(b.PatternBits), rows.begin());
  return rows;
}

TEST(SetFillPattern, BuildsEachPatternFromAnyOther) {
  TXBitmap b;
  EXPECT_EQ(b.FillPattern, 0);
  EXPECT_EQ(Rows(b), ExpectedPatterns[0]);
  for (std::uint8_t n = 15;; --n) {  // downwards, so that each call changes the number
    b.SetFillPattern(n);
    EXPECT_EQ(b.FillPattern, n);
    EXPECT_EQ(Rows(b), ExpectedPatterns[n]) << "pattern " << int(n);
    if (n == 0) break;
  }
}

TEST(SetFillPattern, SameNumberReturnsAtOnce) {
  TXBitmap b;
  b.SetFillPattern(3);
  b.PatternBits[2] = 0x5A;
  b.SetFillPattern(3);
  EXPECT_EQ(b.PatternBits[2], 0x5A);
}

TEST(SetFillPattern, NumbersAbove15AreEmptyAndAValidNumberRestores) {
  TXBitmap b;
  for (const std::uint8_t n : {16, 100, 255}) {
    b.SetFillPattern(15);
    b.SetFillPattern(n);
    EXPECT_EQ(b.FillPattern, n);
    EXPECT_EQ(Rows(b), TPatternRows{}) << "pattern " << int(n);
  }
  b.SetFillPattern(7);
  EXPECT_EQ(Rows(b), ExpectedPatterns[7]);
}

// The fill-pattern palette's preview: 32 x 24 grey, fill at (10, 10) in black.
class PatternPreview : public testing::TestWithParam<int> {};

TEST_P(PatternPreview, ShowsPatternInsideAGreyRing) {
  const std::uint8_t n = static_cast<std::uint8_t>(GetParam());
  constexpr std::uint32_t Grey = 0xC0C0C3;
  TXBitmap b;
  b.SetWidth(32);
  b.SetHeight(24);
  b.FillRect({0, 0, 32, 24}, 0xC3C0C0);
  b.SetFillColor(0x000000);
  b.SetFillLevel(2);
  b.SetFillPattern(n);
  b.FloodFill(10, 10);
  const TPatternRows rows = n < 16 ? ExpectedPatterns[n] : TPatternRows{};
  for (std::int32_t y = 0; y < 24; ++y)
    for (std::int32_t x = 0; x < 32; ++x) {
      const bool ring = x == 0 || y == 0 || x == 31 || y == 23;
      const bool bit = (rows[y & 7] >> (x & 7)) & 1;
      ASSERT_EQ(Word(b, x, y), !ring && bit ? 0x000002u : Grey) << "pattern " << int(n) << " at (" << x << "," << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(AllPatternsAndEmpty, PatternPreview, testing::Range(0, 17));

// Which pixels of a 40 x 40 area a fill with pattern n paints, with ClipRect
// starting at an odd column and row so that an anchor at the clip would show.
struct TPainted {
  std::array<std::array<bool, 40>, 40> at{};
  explicit TPainted(std::uint8_t n) {
    TXBitmap b;
    b.SetWidth(40);
    b.SetHeight(40);
    b.FillRect({0, 0, 40, 40}, BackgroundColour);
    b.SetClipRect({3, 6, 40, 40});
    SetFillTool(b, n);
    b.FloodFill(20, 20);
    for (std::int32_t y = 0; y < 40; ++y)
      for (std::int32_t x = 0; x < 40; ++x) at[y][x] = Word(b, x, y) == FillWord;
  }
};

TEST(PatternFill, Pattern7PaintsWhereXPlusYIsEven) {
  const TPainted p(7);
  for (std::int32_t y = 7; y < 39; ++y)
    for (std::int32_t x = 4; x < 39; ++x) EXPECT_EQ(p.at[y][x], (x + y) % 2 == 0) << "(" << x << "," << y << ")";
}

TEST(PatternFill, RepeatsWithPeriod8AndFrom7On4) {
  for (std::uint8_t n = 0; n < 16; ++n) {
    const TPainted p(n);
    const std::int32_t period = n >= 7 ? 4 : 8;
    for (std::int32_t y = 7; y + period < 39; ++y)
      for (std::int32_t x = 4; x + period < 39; ++x) {
        ASSERT_EQ(p.at[y][x], p.at[y][x + period]) << "pattern " << int(n) << " at (" << x << "," << y << ")";
        ASSERT_EQ(p.at[y][x], p.at[y + period][x]) << "pattern " << int(n) << " at (" << x << "," << y << ")";
      }
  }
}

}  // namespace
