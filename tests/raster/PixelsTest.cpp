// Pixel model: colour conversion, clip and changed rectangles, setters, spans,
// size changes and the storage layout.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "BitmapProbe.h"
#include "Unit3.h"

namespace {

constexpr std::int32_t Min = INT32_MIN;
constexpr std::int32_t Max = INT32_MAX;

TEST(TXBitmapCreate, StartsAsATenByTenBitmapWithTheDefaults) {
  TXBitmap b;
  EXPECT_EQ(b.Width(), 10);
  EXPECT_EQ(b.Height(), 10);
  EXPECT_EQ(b.ClipRect, (TRect{0, 0, 10, 10}));
  EXPECT_EQ(b.ChangedRect, (TRect{-1, -1, -1, -1}));
  EXPECT_EQ(b.PenWidth, 1);
  EXPECT_EQ(b.PenRadius, 0);
  EXPECT_EQ(b.PenMask[0], 1u);
  for (int i = 1; i < 32; ++i) EXPECT_EQ(b.PenMask[i], 0u) << "word " << i;
  EXPECT_EQ(b.PenPixel, 0u);
  EXPECT_EQ(b.PenLevel, 0);
  EXPECT_EQ(b.FillPixel, 0xFFFFFFu);
  EXPECT_EQ(b.FillLevel, 3);
  EXPECT_TRUE(b.FillShapes);
  EXPECT_EQ(b.FillPattern, 0);
  const std::uint8_t pattern0[8] = {0x81, 0x42, 0x3C, 0x24, 0x24, 0x3C, 0x42, 0x81};
  for (int row = 0; row < 8; ++row) EXPECT_EQ(b.PatternBits[row], pattern0[row]) << "pattern row " << row;
}

TEST(ColorToPixel, ExchangesRedAndBlueAndDropsTheTopByte) {
  EXPECT_EQ(ColorToPixel(0xFFE0E0), 0xE0E0FFu);
  EXPECT_EQ(ColorToPixel(0x0000FF), 0xFF0000u);
  EXPECT_EQ(ColorToPixel(BackgroundColour), BackgroundWord);
  EXPECT_EQ(ColorToPixel(0xAB123456), 0x563412u);
}

TEST(IntersectRects, TakesTheInnerSidesWithoutNormalising) {
  EXPECT_EQ(IntersectRects({0, 0, 10, 10}, {5, -5, 20, 8}), (TRect{5, 0, 10, 8}));
  // Apart: the result keeps Left >= Right rather than becoming some fixed empty box.
  EXPECT_EQ(IntersectRects({0, 0, 10, 10}, {20, 2, 30, 4}), (TRect{20, 2, 10, 4}));
}

struct ClipCase {
  const char* what;
  TRect asked;
  TRect expected;
  friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.what; }
};

class SetClipRectOn800x600 : public testing::TestWithParam<ClipCase> {};

TEST_P(SetClipRectOn800x600, RepairsTheRectangle) {
  TXBitmap b;
  b.SetWidth(800);
  b.SetHeight(600);
  b.SetClipRect(GetParam().asked);
  EXPECT_EQ(b.ClipRect, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetClipRectOn800x600,
    testing::Values(ClipCase{"beyond every side", {-5, -5, 5000, 5000}, {0, 0, 800, 600}},
                    ClipCase{"sides exchanged", {100, 50, 20, 10}, {20, 10, 100, 50}},
                    ClipCase{"no width", {30, 40, 30, 90}, {0, 0, 800, 600}},
                    ClipCase{"no height", {30, 40, 60, 40}, {0, 0, 800, 600}},
                    ClipCase{"left beyond the width", {900, 10, 50, 20}, {0, 10, 50, 20}},
                    ClipCase{"right and bottom on the edge", {799, 599, 800, 600}, {799, 599, 800, 600}},
                    ClipCase{"int32 limits", {Min, Max, Max, Min}, {0, 0, 800, 600}},
                    ClipCase{"inside", {1, 2, 3, 4}, {1, 2, 3, 4}}),
    [](const auto& info) { return CaseName(info.param.what); });

struct ChangedCase {
  std::int32_t x1, y1, x2, y2;
  std::uint8_t m;
  TRect expected;
  friend void PrintTo(const ChangedCase& c, std::ostream* os) {
    *os << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ", margin " << int(c.m);
  }
};

class SetChangedRectOn20x20 : public testing::TestWithParam<ChangedCase> {};

TEST_P(SetChangedRectOn20x20, WidensTheBoxAndCutsItToClipRect) {
  const ChangedCase& c = GetParam();
  TXBitmap b;
  b.SetWidth(20);
  b.SetHeight(20);
  b.SetChangedRect(c.x1, c.y1, c.x2, c.y2, c.m);
  EXPECT_EQ(b.ChangedRect, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetChangedRectOn20x20,
    testing::Values(ChangedCase{10, 10, 10, 10, 2, {8, 8, 12, 12}},
                    ChangedCase{1, 1, 1, 1, 4, {0, 0, 5, 5}},
                    ChangedCase{12, 9, 3, 4, 3, {0, 1, 15, 12}},
                    ChangedCase{3, 9, 12, 4, 0, {3, 4, 12, 9}},
                    // Wholly outside: empty, and not normalised.
                    ChangedCase{40, 40, 50, 50, 2, {38, 38, 20, 20}},
                    // Corners computed in 32 bits would wrap round and give an empty box.
                    ChangedCase{Min, 5, Max, 5, 2, {0, 3, 20, 7}},
                    ChangedCase{5, Max, 5, Min, 255, {0, 0, 20, 20}},
                    ChangedCase{Max, Max, Max, Max, 18, {Max - 18, Max - 18, 20, 20}},
                    ChangedCase{Min, Min, Min, Min, 18, {0, 0, Min + 18, Min + 18}}));

TEST(ChangedRect, FollowsTheClipRectInForce) {
  TXBitmap b;
  b.SetWidth(20);
  b.SetHeight(20);
  b.SetClipRect({5, 6, 9, 10});
  b.SetChangedRect(0, 0, 7, 7, 1);
  EXPECT_EQ(b.ChangedRect, (TRect{5, 6, 8, 8}));
}

// A ChangedRect wholly outside the clip is empty and not normalised; a union
// must not let such a rectangle stretch the other one.
TEST(UnionRects, HoldsBothAndLetsAnEmptyOneAddNothing) {
  struct Row {
    TRect a, b, expected;
  };
  const Row rows[] = {
      {{2, 3, 5, 7}, {4, 1, 9, 6}, {2, 1, 9, 7}},
      {{2, 3, 5, 7}, {0, 0, 0, 0}, {2, 3, 5, 7}},
      {{38, 38, 20, 20}, {2, 3, 5, 7}, {2, 3, 5, 7}},
      {{2, 3, 5, 7}, {6, 9, 6, 12}, {2, 3, 5, 7}},
      {{38, 38, 20, 20}, {-1, -1, -1, -1}, {0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(UnionRects(r.a, r.b), r.expected);
    EXPECT_EQ(UnionRects(r.b, r.a), r.expected);
  }
}

struct SetterCase {
  const char* steps;
  void (*apply)(TXBitmap&);
  std::uint32_t penPixel, fillPixel;
  friend void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.steps; }
};

class ColourSetters : public testing::TestWithParam<SetterCase> {};

TEST_P(ColourSetters, KeepLevelAndColourApart) {
  TXBitmap b;
  GetParam().apply(b);
  EXPECT_EQ(b.PenPixel, GetParam().penPixel) << std::hex << b.PenPixel;
  EXPECT_EQ(b.FillPixel, GetParam().fillPixel) << std::hex << b.FillPixel;
  EXPECT_EQ(b.PenPixel & 3, b.PenLevel);
  EXPECT_EQ(b.FillPixel & 3, b.FillLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ColourSetters,
    testing::Values(
        SetterCase{"pure red at level 0", [](TXBitmap& b) { b.SetPenColor(0x0000FF); }, 0xFF0000, 0xFFFFFF},
        SetterCase{"then level 3",
                   [](TXBitmap& b) {
                     b.SetPenColor(0x0000FF);
                     b.SetPenLevel(3);
                   },
                   0xFF0003, 0xFFFFFF},
        SetterCase{"pale blue at level 3",
                   [](TXBitmap& b) {
                     b.SetPenLevel(3);
                     b.SetPenColor(0xFFE0E0);
                   },
                   0xE0E0FF, 0xFFFFFF},
        SetterCase{"level 6 is level 2", [](TXBitmap& b) { b.SetPenLevel(6); }, 0x000002, 0xFFFFFF},
        SetterCase{"colour's own low blue bits are lost",
                   [](TXBitmap& b) {
                     b.SetPenLevel(1);
                     b.SetPenColor(0xAB030000);
                   },
                   0x000001, 0xFFFFFF},
        SetterCase{"fill colour keeps fill level 3", [](TXBitmap& b) { b.SetFillColor(0x123456); }, 0x000000,
                   0x563413},
        SetterCase{"fill level before colour",
                   [](TXBitmap& b) {
                     b.SetFillLevel(2);
                     b.SetFillColor(0x123456);
                   },
                   0x000000, 0x563412},
        SetterCase{"fill colour before level",
                   [](TXBitmap& b) {
                     b.SetFillColor(0x123456);
                     b.SetFillLevel(2);
                   },
                   0x000000, 0x563412},
        SetterCase{"level setters clear bits 24-31",
                   [](TXBitmap& b) {
                     b.PenPixel = 0xFF123456;
                     b.FillPixel = 0x80ABCDEF;
                     b.SetPenLevel(1);
                     b.SetFillLevel(0);
                   },
                   0x123455, 0xABCDEC}),
    [](const auto& info) { return CaseName(info.param.steps); });

// Spans ------------------------------------------------------------------

class Spans : public testing::Test {
 protected:
  void SetUp() override {
    MakeBitmap(b, 8, 8);
    // The spans take their level from the word they are given, never from these.
    b.SetPenLevel(3);
    b.SetFillLevel(3);
  }
  TXBitmap b;
  static constexpr std::uint32_t Ink = 0x123400;  // level 0
};

TEST_F(Spans, EndsInEitherOrderChangeTheSamePixels) {
  b.DrawHSpan(5, 3, 2, Ink);
  EXPECT_EQ(PixelsEqualTo(b, Ink), (Points{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));
  TXBitmap other;
  MakeBitmap(other, 8, 8);
  other.DrawHSpan(2, 3, 5, Ink);
  EXPECT_EQ(PixelsEqualTo(other, Ink), PixelsEqualTo(b, Ink));

  FillAll(b, BackgroundWord);
  b.DrawVSpan(6, 7, 4, Ink);
  EXPECT_EQ(PixelsEqualTo(b, Ink), (Points{{6, 4}, {6, 5}, {6, 6}, {6, 7}}));
  FillAll(other, BackgroundWord);
  other.DrawVSpan(6, 4, 7, Ink);
  EXPECT_EQ(PixelsEqualTo(other, Ink), PixelsEqualTo(b, Ink));
}

TEST_F(Spans, OneEndGivesOnePixel) {
  b.DrawHSpan(4, 4, 4, Ink);
  b.DrawVSpan(1, 6, 6, Ink);
  EXPECT_EQ(PixelsEqualTo(b, Ink), (Points{{4, 4}, {1, 6}}));
}

TEST_F(Spans, OnlyPixelsInsideClipRectChange) {
  b.SetClipRect({2, 2, 6, 6});
  b.DrawHSpan(0, 1, 7, Ink);  // row above
  b.DrawHSpan(0, 6, 7, Ink);  // row below (Bottom is exclusive)
  b.DrawVSpan(1, 0, 7, Ink);  // column left
  b.DrawVSpan(6, 0, 7, Ink);  // column right (Right is exclusive)
  EXPECT_TRUE(PixelsEqualTo(b, Ink).empty()) << Picture(b, Ink);

  b.DrawHSpan(-100, 2, 100, Ink);
  b.DrawVSpan(3, 7, 0, Ink);
  EXPECT_EQ(PixelsEqualTo(b, Ink), (Points{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {3, 3}, {3, 4}, {3, 5}}))
      << Picture(b, Ink);
}

TEST_F(Spans, TheWholeInt32RangeCoversJustTheClippedRowOrColumn) {
  b.SetClipRect({1, 1, 7, 7});
  b.DrawHSpan(Max, 1, Min, Ink);
  b.DrawVSpan(6, Min, Max, Ink);
  Points expected;
  for (int x = 1; x < 7; ++x) expected.emplace_back(x, 1);
  for (int y = 2; y < 7; ++y) expected.emplace_back(6, y);
  EXPECT_EQ(PixelsEqualTo(b, Ink), expected) << Picture(b, Ink);
}

TEST_F(Spans, ReplaceTheWholeWordIncludingTheTopByte) {
  WordAt(b, 3, 3) = 0xAB000003;
  WordAt(b, 4, 4) = 0xCD000002;
  b.DrawHSpan(3, 3, 3, Ink);
  b.DrawVSpan(4, 4, 4, Ink | 2);
  EXPECT_EQ(WordAt(b, 3, 3), Ink);
  EXPECT_EQ(WordAt(b, 4, 4), Ink | 2);
}

// The level rule for every writer: a write lands where existing level >= new level.
TEST(LevelRule, EveryWriterReplacesOnlyPixelsOfAtLeastItsLevel) {
  struct Writer {
    const char* name;
    void (*write)(TXBitmap&, std::uint32_t);  // writes the word at (1, 1)
  };
  const Writer writers[] = {
      {"DrawHSpan", [](TXBitmap& b, std::uint32_t p) { b.DrawHSpan(1, 1, 1, p); }},
      {"DrawVSpan", [](TXBitmap& b, std::uint32_t p) { b.DrawVSpan(1, 1, 1, p); }},
      {"StampPen",
       [](TXBitmap& b, std::uint32_t p) {
         b.SetPenColor(ColorToPixel(p));  // colour value of the same word
         b.SetPenLevel(static_cast<std::uint8_t>(p & 3));
         b.StampPen(1, 1);
       }},
  };
  for (const Writer& w : writers) {
    for (std::uint32_t existing = 0; existing < 4; ++existing) {
      for (std::uint32_t level = 0; level < 4; ++level) {
        TXBitmap b;
        MakeBitmap(b, 3, 3, 0x808080 | existing);
        const std::uint32_t p = 0x4C4C00 | level;
        w.write(b, p);
        EXPECT_EQ(WordAt(b, 1, 1), existing >= level ? p : (0x808080 | existing))
            << w.name << ": level " << level << " over level " << existing;
      }
    }
  }
}

// Sizes and layout -------------------------------------------------------

TEST(SizeChange, ResetsClipRectToTheWholeBitmapEvenAtTheSameSize) {
  TXBitmap b;
  b.SetWidth(30);
  b.SetHeight(20);
  b.SetClipRect({3, 4, 5, 6});
  b.SetWidth(30);
  EXPECT_EQ(b.ClipRect, (TRect{0, 0, 30, 20}));
  b.SetClipRect({3, 4, 5, 6});
  b.SetHeight(25);
  EXPECT_EQ(b.ClipRect, (TRect{0, 0, 30, 25}));
}

TEST(Layout, RowsLieBottomUpWithoutGaps) {
  TXBitmap b;
  MakeBitmap(b, 5, 4, 0);
  EXPECT_EQ(b.RowStride, 4 * 5);
  EXPECT_EQ(b.RowZero, reinterpret_cast<std::uint8_t*>(b.ScanLine(0)));
  // Row 0 is the highest row in memory, the bottom row starts the block.
  EXPECT_EQ(b.ScanLine(3), b.Bits());
  for (int y = 0; y + 1 < b.Height(); ++y) EXPECT_EQ(b.ScanLine(y) - b.ScanLine(y + 1), 5) << "row " << y;
  // Every pixel written by the engine lands at Bits()[(H - 1 - y) * W + x].
  for (std::int32_t y = 0; y < 4; ++y)
    for (std::int32_t x = 0; x < 5; ++x) b.DrawHSpan(x, y, x, static_cast<std::uint32_t>(0x10 * (y * 5 + x + 1)));
  for (std::int32_t y = 0; y < 4; ++y)
    for (std::int32_t x = 0; x < 5; ++x)
      EXPECT_EQ(b.Bits()[(3 - y) * 5 + x], static_cast<std::uint32_t>(0x10 * (y * 5 + x + 1)))
          << "(" << x << ", " << y << ")";
}

TEST(Layout, StorageStaysInPlaceUntilTheSizeChanges) {
  TXBitmap b;
  MakeBitmap(b, 16, 16);
  const std::uint8_t* rowZero = b.RowZero;
  b.SetClipRect({2, 2, 9, 9});
  b.SetPenWidth(4);
  b.PenLine(0, 0, 15, 15);
  b.DrawHSpan(0, 3, 15, 0);
  b.UpdatePixelAccess();
  EXPECT_EQ(b.RowZero, rowZero);
  EXPECT_EQ(b.RowZero, reinterpret_cast<std::uint8_t*>(b.ScanLine(0)));
}

// The kernel's flags of the mapping that holds p ("hg": marked for huge pages),
// or "" where there is no /proc/self/smaps.
std::string MappingFlags(const void* p) {
  std::ifstream smaps("/proc/self/smaps");
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(' ') != std::string::npos &&
        line.find(':') > line.find(' '))
      inside = from <= at && at < to;
    else if (inside && line.rfind("VmFlags:", 0) == 0)
      return line;
  }
  return "";
}

// Why a test cannot see huge pages here, or nothing when it can: the kernel
// marks a throwaway mapping advised for them. Not so where transparent huge
// pages are not built in, nor under qemu-user, which passes the advice to no
// kernel and shows its own flags.
std::optional<std::string> WhyHugePagesCannotBeSeen() {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const std::size_t bytes = 2 * TBitmap::HugePageBytes;
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return "no throwaway mapping could be made";
  const bool advised = madvise(p, bytes, MADV_HUGEPAGE) == 0;
  const std::string flags = MappingFlags(p);
  munmap(p, bytes);
  if (!advised) return "madvise(MADV_HUGEPAGE) is refused on this system";
  if (flags.find(" hg") == std::string::npos)
    return "a mapping advised for huge pages is not marked \"hg\" here (" +
           (flags.empty() ? std::string("no VmFlags in /proc/self/smaps") : flags) + ")";
  return std::nullopt;
#else
  return "no huge-page advice on this system";
#endif
}

struct TStorageCase {
  const char* name;
  std::int32_t width, height;
  bool large;
};

class Storage : public testing::TestWithParam<TStorageCase> {};

// Large storage starts on a 2 MiB boundary and is marked for huge pages; new
// storage of any size holds zeros, also after the old one was drawn on.
TEST_P(Storage, LargeBlocksAreAlignedForHugePagesAndEveryNewBlockIsZero) {
  const TStorageCase& c = GetParam();
  TXBitmap b;
  MakeBitmap(b, c.width, c.height - 1, BackgroundWord);
  b.SetHeight(c.height);
  EXPECT_EQ(std::size_t(c.width) * c.height * 4 >= TBitmap::LargeStorageBytes, c.large);
  const std::uint32_t* bits = b.Bits();
  if (c.large) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bits) % TBitmap::HugePageBytes, 0u);
  }
  const std::size_t words = std::size_t(c.width) * c.height;
  EXPECT_EQ(std::count(bits, bits + words, 0u), static_cast<std::ptrdiff_t>(words));
  EXPECT_EQ(b.ScanLine(0), bits + (words - c.width));
}

// Where the kernel marks huge pages, the large blocks are marked, the small ones not.
TEST_P(Storage, OnlyLargeBlocksAreMarkedForHugePages) {
  if (const auto why = WhyHugePagesCannotBeSeen()) GTEST_SKIP() << *why;
  const TStorageCase& c = GetParam();
  TXBitmap b;
  MakeBitmap(b, c.width, c.height, BackgroundWord);
  const std::string flags = MappingFlags(b.Bits());
  EXPECT_EQ(flags.find(" hg") != std::string::npos, c.large) << flags;
}

INSTANTIATE_TEST_SUITE_P(Sizes, Storage,
                         testing::Values(TStorageCase{"BelowTheThreshold", 640, 614, false},
                                         TStorageCase{"AtTheThreshold", 512, 768, true},
                                         TStorageCase{"ThePicture", 801, 601, true}),
                         [](const testing::TestParamInfo<TStorageCase>& info) { return info.param.name; });

// Storage made ahead goes to the bitmaps of its size, each block to one
// bitmap only, zeroed and aligned as any large block; once the blocks are
// taken, the next bitmap of the size makes its own, and another size never
// takes them. Each bitmap is filled with its own word: two sharing a block,
// or one given a block too small, would show in the others (or to the
// sanitizers).
TEST(Storage, BlocksMadeAheadGoOnceEachToBitmapsOfTheirSize) {
  TBitmap::PrepareStorage(801, 601, 2);
  TBitmap::PrepareStorage(512, 768, 1);
  TBitmap::PrepareStorage(640, 614, 1);  // below the threshold: nothing is made
  const struct {
    std::int32_t width, height;
  } sizes[] = {{801, 601}, {512, 768}, {801, 601}, {801, 601}, {768, 512}, {640, 614}};
  std::vector<std::unique_ptr<TXBitmap>> bitmaps;
  for (const auto& size : sizes) {
    auto b = std::make_unique<TXBitmap>();
    b->SetWidth(size.width);
    b->SetHeight(size.height);
    const std::size_t words = std::size_t(size.width) * size.height;
    const std::uint32_t* bits = b->Bits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(std::count(bits, bits + words, 0u), static_cast<std::ptrdiff_t>(words));
    if (words * 4 >= TBitmap::LargeStorageBytes) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bits) % TBitmap::HugePageBytes, 0u);
    }
    b->FillRect({0, 0, size.width, size.height}, static_cast<TColor>(0x010101u * (bitmaps.size() + 1)));
    bitmaps.push_back(std::move(b));
  }
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    const std::uint32_t word = TBitmap::ColorWord(static_cast<TColor>(0x010101u * (i + 1)));
    const std::size_t words = std::size_t(bitmaps[i]->Width()) * bitmaps[i]->Height();
    EXPECT_EQ(std::count(bitmaps[i]->Bits(), bitmaps[i]->Bits() + words, word), static_cast<std::ptrdiff_t>(words))
        << "bitmap " << i;
  }
}

// Blocks made ahead are touched beside a program's start: in small pages, where
// the bitmaps that make their own storage of the same size get huge ones. A
// size no other test makes ahead, so that the second bitmap makes its own.
TEST(Storage, BlocksMadeAheadAreNotMarkedForHugePages) {
  if (const auto why = WhyHugePagesCannotBeSeen()) GTEST_SKIP() << *why;
  TBitmap::PrepareStorage(700, 700, 1);
  TXBitmap ahead, own;
  for (TXBitmap* b : {&ahead, &own}) {
    b->SetWidth(700);
    b->SetHeight(700);
  }
  EXPECT_EQ(MappingFlags(ahead.Bits()).find(" hg"), std::string::npos) << MappingFlags(ahead.Bits());
  EXPECT_NE(MappingFlags(own.Bits()).find(" hg"), std::string::npos) << MappingFlags(own.Bits());
}

TEST(Layout, AHeightOneBitmapHasRowStrideZeroAndReachesOnlyRowZero) {
  TXBitmap b;
  MakeBitmap(b, 6, 1);
  EXPECT_EQ(b.RowStride, 0);
  EXPECT_EQ(b.ClipRect, (TRect{0, 0, 6, 1}));
  b.DrawVSpan(2, -5, 5, 0);
  b.DrawHSpan(-1, 0, 1, 0);
  b.DrawHSpan(0, 1, 5, 0);  // row 1 does not exist
  b.SetPenWidth(3);
  b.PenLine(4, -3, 4, 3);
  EXPECT_EQ(PixelsEqualTo(b, 0), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}})) << Picture(b, 0);
  EXPECT_EQ(b.ChangedRect, (TRect{1, 0, 6, 1}));
}

TEST(Layout, AOneByOneBitmapHoldsOnePixel) {
  TXBitmap b;
  MakeBitmap(b, 1, 1);
  b.SetPenWidth(8);
  b.PenDot(0, 0);
  EXPECT_EQ(WordAt(b, 0, 0), 0u);
  EXPECT_EQ(b.ChangedRect, (TRect{0, 0, 1, 1}));
}

// A bitmap with no pixels leaves nothing for a writer to reach.
struct EmptySize {
  std::int32_t width, height;
  friend void PrintTo(const EmptySize& c, std::ostream* os) { *os << c.width << " x " << c.height; }
};

class ZeroSizeBitmap : public testing::TestWithParam<EmptySize> {};

TEST_P(ZeroSizeBitmap, HasNoPixelAccessAndEveryWriterWritesNothing) {
  TXBitmap b;
  b.SetWidth(GetParam().width);
  b.SetHeight(GetParam().height);
  EXPECT_GE(b.Width(), 0);
  EXPECT_GE(b.Height(), 0);
  EXPECT_TRUE(b.Width() == 0 || b.Height() == 0);
  EXPECT_EQ(b.RowZero, nullptr);
  EXPECT_EQ(b.RowStride, 0);
  EXPECT_EQ(b.ClipRect, (TRect{0, 0, 0, 0}));
  b.SetClipRect({0, 0, 5, 5});
  EXPECT_EQ(b.ClipRect, (TRect{0, 0, 0, 0}));
  b.SetClipRect({-3, 2, 1, 9});
  EXPECT_EQ(b.ClipRect, (TRect{0, 0, 0, 0}));

  // A write would land in freed or missing storage (and crash under ASan).
  b.DrawHSpan(Min, 0, Max, 0);
  b.DrawVSpan(0, Min, Max, 0);
  b.SetPenWidth(5);
  b.StampPen(0, 0);
  b.PenDot(1, 1);
  EXPECT_TRUE(b.ChangedRect.Left >= b.ChangedRect.Right || b.ChangedRect.Top >= b.ChangedRect.Bottom);
  b.PenLine(-3, -3, 12, 7);
  EXPECT_TRUE(b.ChangedRect.Left >= b.ChangedRect.Right || b.ChangedRect.Top >= b.ChangedRect.Bottom);

  // Growing again gives a working bitmap.
  MakeBitmap(b, 4, 3);
  EXPECT_EQ(b.ClipRect, (TRect{0, 0, 4, 3}));
  EXPECT_EQ(b.RowStride, 16);
  b.DrawHSpan(0, 2, 3, 0);
  EXPECT_EQ(PixelsEqualTo(b, 0), (Points{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZeroSizeBitmap,
                         testing::Values(EmptySize{0, 10}, EmptySize{10, 0}, EmptySize{0, 0}, EmptySize{-5, 10},
                                         EmptySize{10, -3}, EmptySize{Min, Min}),
                         [](const auto& info) {
                           return CaseName(std::to_string(info.param.width) + "x" + std::to_string(info.param.height));
                         });

TEST(ZeroSizeBitmap, ShrinkingToNothingDropsTheOldStorage) {
  TXBitmap b;
  MakeBitmap(b, 8, 8);
  b.SetClipRect({1, 1, 4, 4});
  b.SetHeight(0);
  EXPECT_EQ(b.RowZero, nullptr);
  EXPECT_EQ(b.ClipRect, (TRect{0, 0, 0, 0}));
  b.SetPenWidth(3);
  b.PenLine(0, 0, 7, 7);  // would write freed storage if RowZero and ClipRect were kept
  b.DrawHSpan(0, 0, 7, 0);
}

// The canvas fill that paints backgrounds.
TEST(CanvasFillRect, StoresTheConvertedColourWithItsBlueByteAsItIs) {
  TXBitmap b;
  MakeBitmap(b, 4, 3, 0);
  b.FillRect({0, 0, 4, 3}, BackgroundColour);
  EXPECT_EQ(PixelsEqualTo(b, BackgroundWord).size(), 12u);
  EXPECT_EQ(WordAt(b, 2, 1) & 3, 3u);  // background level 3

  b.FillRect({-5, -5, 2, 2}, 0xFE020000);  // blue 2, so level 2; top byte dropped
  EXPECT_EQ(PixelsEqualTo(b, 0x000002), (Points{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  b.FillRect({3, 2, 3, 3}, 0x000000);  // no width: nothing
  EXPECT_EQ(PixelsEqualTo(b, BackgroundWord).size(), 8u);
}

// The copy that takes a rubber band's box back from the picture: exactly the
// words inside the rectangle and the bitmap, whole words with their levels
// and top bytes; nothing for an empty or inverted rectangle.
class CopyPixelsOfARect : public ::testing::TestWithParam<TRect> {};

TEST_P(CopyPixelsOfARect, CopiesTheWordsInsideItAndTheBitmapOnly) {
  const TRect r = GetParam();
  TXBitmap from, into;
  MakeBitmap(from, 7, 5, 0);
  MakeBitmap(into, 7, 5, 0x00111111);
  for (std::int32_t y = 0; y < 5; ++y)
    for (std::int32_t x = 0; x < 7; ++x) WordAt(from, x, y) = 0xA0000000u | static_cast<std::uint32_t>(16 * y + x);
  into.CopyPixels(from, r);
  for (std::int32_t y = 0; y < 5; ++y)
    for (std::int32_t x = 0; x < 7; ++x) {
      const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      EXPECT_EQ(WordAt(into, x, y), inside ? WordAt(from, x, y) : 0x00111111u) << "at (" << x << ", " << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Rects, CopyPixelsOfARect,
                         ::testing::Values(TRect{2, 1, 5, 4}, TRect{0, 0, 7, 5}, TRect{-3, -2, 2, 2},
                                           TRect{5, 3, 40, 9}, TRect{Min, Min, Max, Max}, TRect{3, 1, 3, 4},
                                           TRect{4, 3, 2, 1}, TRect{7, 0, 9, 5}, TRect{-1, 5, 8, 6}));

}  // namespace
