// Flood fill: the walk itself (order and marks), the filled area against a plain
// queue-based reference on random pictures, and the behaviours users rely on.
#include <algorithm>
#include <array>
#include <cstdio>
#include <queue>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AllocCounter.h"
#include "Emulated.h"
#include "FillPictures.h"
#include "FloodFillProbe.h"
#include "FloodFillWalk.h"
#include "PixelWords.h"
#include "RandomFillCases.h"

using namespace fillpictures;
using flood_fill::MarkBlocked;
using flood_fill::MarkReached;
using flood_fill::MarkStart;

namespace {

// Writes the walk as text: "S(x,y)" the seed, "E(x,y)R" entered going right
// (R, L, U, D), "F(x,y)" finished, all its directions tried.
class TRecorder {
 public:
  explicit TRecorder(const TXBitmap& b) : bitmap_(b) {}

  // The walk's observer calls.
  void Start(const std::uint32_t* p) { Log('S', p); }
  void Enter(const std::uint32_t* p, flood_fill::TDirection d) { Log('E', p, d); }
  void Finish(const std::uint32_t* p) { Log('F', p); }

  void Log(char kind, std::int32_t x, std::int32_t y, int direction = -1) {
    if (!text_.empty()) text_ += ' ';
    text_.append(1, kind).append("(").append(std::to_string(x)).append(",").append(std::to_string(y)).append(")");
    if (direction >= 0) text_ += "RLUD"[direction];
  }
  const std::string& Text() const { return text_; }

 private:
  void Log(char kind, const std::uint32_t* p, int direction = -1) {
    // The byte offset from row 0 is 4x - y * stride with 0 <= 4x < stride.
    const std::ptrdiff_t offset = reinterpret_cast<const std::uint8_t*>(p) - bitmap_.RowZero;
    const std::ptrdiff_t stride = bitmap_.RowStride;
    const std::ptrdiff_t y = (stride - 1 - offset) / stride;
    Log(kind, static_cast<std::int32_t>((offset + y * stride) / 4), static_cast<std::int32_t>(y), direction);
  }

  const TXBitmap& bitmap_;
  std::string text_;
};

// Takes the walk's events and keeps nothing, for references that need only the words.
struct TNoLog {
  void Log(char, std::int32_t, std::int32_t, int = -1) {}
};

// Steps 1 to 4 as they are written, with the current pixel and direction in
// plain variables and a preparation pass over all of ClipRect first: the
// reference for the walk, whose directions are compiled in, and for its lazy
// preparation.
template <class TLog>
bool LiteralMarkAndWalk(TXBitmap& b, std::int32_t x, std::int32_t y, TLog& r) {
  const TRect c = b.ClipRect;
  if (x < c.Left || x >= c.Right || y < c.Top || y >= c.Bottom) return false;
  for (std::int32_t i = c.Left; i < c.Right; ++i) {
    Word(b, i, c.Top) |= MarkBlocked;
    Word(b, i, c.Bottom - 1) |= MarkBlocked;
  }
  for (std::int32_t j = c.Top + 1; j <= c.Bottom - 2; ++j) {
    Word(b, c.Left, j) |= MarkBlocked;
    Word(b, c.Right - 1, j) |= MarkBlocked;
  }
  for (std::int32_t j = c.Top + 1; j <= c.Bottom - 2; ++j)
    for (std::int32_t i = c.Left + 1; i <= c.Right - 2; ++i) {
      std::uint32_t& w = Word(b, i, j);
      w &= 0xFFFFFF;
      if ((w & 2) == 0) w |= MarkBlocked;
    }
  if (Word(b, x, y) & MarkBlocked) return true;
  Word(b, x, y) |= MarkStart | MarkBlocked | MarkReached;
  r.Log('S', x, y);
  const std::int32_t dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, -1, 1};
  std::int32_t px = x, py = y, t = 0;
  for (;;) {
    std::uint32_t& q = Word(b, px + dx[t], py + dy[t]);
    if (!(q & MarkBlocked)) {
      q |= MarkReached | MarkBlocked | static_cast<std::uint32_t>(t) << 24;
      px += dx[t];
      py += dy[t];
      r.Log('E', px, py, t);
      t = t == 1 ? 1 : 0;
      continue;
    }
    for (;;) {
      ++t;
      const std::uint32_t p = Word(b, px, py);
      if (!(p & MarkStart) && t == static_cast<std::int32_t>(((p >> 24) & 3) ^ 1)) ++t;
      if (t <= 3) break;
      r.Log('F', px, py);
      if (p & MarkStart) return true;
      const std::int32_t d = (p >> 24) & 3;
      px -= dx[d];
      py -= dy[d];
      t = d;
    }
  }
}

std::vector<std::string> HighBytes(TXBitmap& b) {
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < b.Height(); ++y) {
    std::string row;
    for (std::int32_t x = 0; x < b.Width(); ++x) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X ", Word(b, x, y) >> 24);
      row += hex;
    }
    rows.push_back(row.substr(0, row.size() - 1));
  }
  return rows;
}

TEST(FloodFillWalk, WorkedExampleEntersInOrderAndLeavesTheseMarks) {
  TXBitmap b;
  Paint(b, {"......",  //
            "......",  //
            "..#...",  //
            "......",  //
            "......"});
  TRecorder r(b);
  ASSERT_TRUE(flood_fill_probe::MarkAndWalk(b, 1, 1, r));
  EXPECT_EQ(r.Text(),
            "S(1,1) E(2,1)R E(3,1)R E(4,1)R E(4,2)D E(3,2)L E(3,3)D E(4,3)R F(4,3) E(2,3)L E(1,3)L E(1,2)U "
            "F(1,2) F(1,3) F(2,3) F(3,3) F(3,2) F(4,2) F(4,1) F(3,1) F(2,1) F(1,1)");
  EXPECT_EQ(HighBytes(b), (std::vector<std::string>{"10 10 10 10 10 10",  //
                                                    "10 38 30 30 30 10",  //
                                                    "10 32 10 31 33 10",  //
                                                    "10 31 31 33 30 10",  //
                                                    "10 10 10 10 10 10"}));

  // Solid pattern: the 11 reached pixels take the fill pixel, all marks go.
  SetFillTool(b, 15);
  flood_fill_probe::PaintReachedPixels(b);
  TXBitmap expected;
  Paint(expected, {"......",  //
                   "......",  //
                   "..#...",  //
                   "......",  //
                   "......"});
  for (std::int32_t y = 1; y <= 3; ++y)
    for (std::int32_t x = 1; x <= 4; ++x)
      if (!(x == 2 && y == 2)) Word(expected, x, y) = FillWord;
  EXPECT_TRUE(SamePixels(b, expected));
}

// ---- Random pictures against a queue-based reference ----

TRandomCase MakeRandomCase(std::uint32_t seed) {
  std::mt19937 rng(seed);
  auto uniform = [&](std::int32_t lo, std::int32_t hi) { return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng); };
  const bool tiny = uniform(1, 8) == 1;
  TRandomCase c{seed, tiny ? uniform(1, 3) : uniform(3, 14), tiny ? uniform(1, 3) : uniform(3, 12), 0, 0, {},
                static_cast<std::uint8_t>(uniform(0, 16)), {}};
  // Mostly open pixels, so that areas are large enough to branch.
  const std::int32_t blockedPercent = uniform(0, 45);
  for (std::int32_t i = 0; i < c.width * c.height; ++i) {
    const std::uint32_t colour = static_cast<std::uint32_t>(rng()) & 0xFFFFFC;
    const std::uint32_t level = uniform(1, 100) <= blockedPercent ? uniform(0, 1) : uniform(2, 3);
    c.words.push_back(colour | level);
  }
  // One side in six is narrow, so that clips under 3 pixels come up often;
  // the others leave out at most two pixels at either end.
  auto side = [&](std::int32_t size, std::int32_t& lo, std::int32_t& hi) {
    if (uniform(1, 6) == 1) {
      lo = uniform(0, size - 1);
      hi = std::min(size, lo + uniform(1, 2));
      return;
    }
    lo = uniform(0, std::min(2, size - 1));
    hi = std::max(lo + 1, size - uniform(0, 2));
  };
  side(c.width, c.clip.Left, c.clip.Right);
  side(c.height, c.clip.Top, c.clip.Bottom);
  // Seeds mostly on inner pixels; one in eight anywhere in ClipRect, one in
  // eight anywhere near the bitmap, outside ClipRect included.
  auto seedIn = [&](std::int32_t lo, std::int32_t hi, std::int32_t size) {
    const std::int32_t where = uniform(1, 8);
    if (where == 1) return uniform(-2, size + 1);
    if (where == 2 || hi - lo < 3) return uniform(lo, hi - 1);
    return uniform(lo + 1, hi - 2);
  };
  c.x = seedIn(c.clip.Left, c.clip.Right, c.width);
  c.y = seedIn(c.clip.Top, c.clip.Bottom, c.height);
  TXBitmap probe;  // the clip as the bitmap repairs it
  probe.SetWidth(c.width);
  probe.SetHeight(c.height);
  probe.SetClipRect(c.clip);
  c.clip = probe.ClipRect;
  return c;
}

// The picture a fill must leave: the 4-connected area of the seed over inner
// pixels of level 2 or 3, painted where the pattern bit is set.
std::vector<std::uint32_t> ReferenceFill(const TRandomCase& c, const std::uint8_t (&pattern)[8], std::uint32_t fill) {
  std::vector<std::uint32_t> out = c.words;
  const TRect& r = c.clip;
  if (c.x < r.Left || c.x >= r.Right || c.y < r.Top || c.y >= r.Bottom) return out;
  auto open = [&](std::int32_t px, std::int32_t py) {
    return px > r.Left && px < r.Right - 1 && py > r.Top && py < r.Bottom - 1 && (c.At(px, py) & 2);
  };
  std::vector<bool> reached(out.size());
  std::queue<std::pair<std::int32_t, std::int32_t>> queue;
  if (open(c.x, c.y)) {
    reached[c.y * c.width + c.x] = true;
    queue.push({c.x, c.y});
  }
  while (!queue.empty()) {
    const auto [px, py] = queue.front();
    queue.pop();
    if (PatternBit(pattern, px, py)) out[py * c.width + px] = fill;
    const std::int32_t nx[4] = {px + 1, px - 1, px, px}, ny[4] = {py, py, py - 1, py + 1};
    for (int k = 0; k < 4; ++k)
      if (open(nx[k], ny[k]) && !reached[ny[k] * c.width + nx[k]]) {
        reached[ny[k] * c.width + nx[k]] = true;
        queue.push({nx[k], ny[k]});
      }
  }
  return out;
}

TEST(FloodFillRandom, MatchesQueueReferenceAndTheLiteralWalk) {
  int paints = 0, walks = 0;
  for (std::uint32_t seed = 1; seed <= 10000; ++seed) {
    const TRandomCase c = MakeRandomCase(seed);

    TXBitmap b;
    c.PaintInto(b);
    const std::vector<std::uint32_t> want = ReferenceFill(c, b.PatternBits, b.FillPixel);
    b.FloodFill(c.x, c.y);
    const Words got = WordsOf(b);
    // Covers: outside ClipRect untouched, the ring never painted, high bytes 0.
    ASSERT_TRUE(SamePixels(got, want, c.width)) << c.Describe();
    paints += got != c.words;

    // The walk enters in the same order and leaves the same marks as the steps.
    TXBitmap walked, literal;
    c.PaintInto(walked);
    c.PaintInto(literal);
    TRecorder walkLog(walked), literalLog(literal);
    ASSERT_EQ(flood_fill_probe::MarkAndWalk(walked, c.x, c.y, walkLog), LiteralMarkAndWalk(literal, c.x, c.y, literalLog))
        << c.Describe();
    ASSERT_EQ(walkLog.Text(), literalLog.Text()) << c.Describe();
    walks += walkLog.Text().find('E') != std::string::npos;
    ASSERT_TRUE(SamePixels(walked, literal)) << c.Describe();
  }
  // Enough of the cases must walk and paint for the comparison to mean something.
  EXPECT_GT(walks, 1500);
  EXPECT_GT(paints, 1200);
}

// ---- Wide pictures: runs along rows, either mask, lazy rows, stale high bytes ----

template <class TMasks>
struct TMaskKind {
  using Masks = TMasks;
};

template <class TKind>
class FloodFillRuns : public testing::Test {};

// The plain loop is what a processor without SSE2 runs; here both run.
#if defined(__SSE2__)
using MaskKinds = testing::Types<TMaskKind<flood_fill::lanes::TPlainMasks>, TMaskKind<flood_fill::lanes::TVectorMasks>>;
#else
using MaskKinds = testing::Types<TMaskKind<flood_fill::lanes::TPlainMasks>>;
#endif
TYPED_TEST_SUITE(FloodFillRuns, MaskKinds);

// Runs of entries and finishes taken several pixels at a time, and rows
// prepared as the walk comes to them, enter in the same order and leave the
// same marks as the steps taken one at a time after a whole preparation pass.
TYPED_TEST(FloodFillRuns, EnterInTheLiteralOrderAndLeaveTheSameMarks) {
  int longWalks = 0;
  for (std::uint32_t seed = 1; seed <= 20000; ++seed) {
    TRandomCase c = MakeWideCase(seed, seed % 2 == 0);
    TXBitmap probe;
    probe.SetWidth(c.width);
    probe.SetHeight(c.height);
    probe.SetClipRect(c.clip);
    c.clip = probe.ClipRect;
    TXBitmap walked, literal;
    c.PaintInto(walked);
    c.PaintInto(literal);
    TRecorder walkLog(walked), literalLog(literal);
    ASSERT_EQ((flood_fill_probe::MarkAndWalk<TRecorder, typename TypeParam::Masks>(walked, c.x, c.y, walkLog)),
              LiteralMarkAndWalk(literal, c.x, c.y, literalLog))
        << c.Describe();
    ASSERT_EQ(walkLog.Text(), literalLog.Text()) << c.Describe();
    ASSERT_TRUE(SamePixels(walked, literal)) << c.Describe();
    longWalks += std::count(walkLog.Text().begin(), walkLog.Text().end(), 'E') > 200;
  }
  EXPECT_GT(longWalks, 2000) << "too few walks long enough to cross chunks of rows";
}

// The fill as it was before rows were prepared lazily, on a copy: a
// preparation pass over all of ClipRect, the literal walk, and a pattern pass
// over all of ClipRect.
void EagerFill(TXBitmap& b, std::int32_t x, std::int32_t y) {
  TNoLog none;
  if (!LiteralMarkAndWalk(b, x, y, none)) return;
  const TRect c = b.ClipRect;
  for (std::int32_t j = c.Top; j < c.Bottom; ++j)
    for (std::int32_t i = c.Left; i < c.Right; ++i) {
      std::uint32_t& w = Word(b, i, j);
      w = (w & MarkReached) && PatternBit(b.PatternBits, i, j) ? b.FillPixel : w & 0xFFFFFF;
    }
}

// High bytes set on entry are what the lazy preparation must get right: a row
// the walk never comes near still has them cleared, and a border pixel with
// bit 29 set is still painted. Every word of the storage, outside ClipRect
// included, must come out as the eager form leaves it.
TEST(FloodFillStaleHighBytes, EveryWordMatchesTheEagerFormOnAMillionPictures) {
  const std::uint32_t Pictures = UnderEmulation() ? 20000 : 1000000;
  std::uint32_t withStale = 0, painted = 0;
  TXBitmap lazy, eager;
  for (std::uint32_t seed = 1; seed <= Pictures; ++seed) {
    const TRandomCase c = MakeWideCase(seed, seed % 8 != 0);
    c.PaintInto(lazy);
    c.PaintInto(eager);
    lazy.FloodFill(c.x, c.y);
    EagerFill(eager, c.x, c.y);
    const std::size_t words = c.words.size();
    // The plain comparison first: a million pictures (fewer under emulation).
    if (!std::equal(lazy.Bits(), lazy.Bits() + words, eager.Bits()))
      FAIL() << SamePixels(lazy, eager).message() << "\n" << c.Describe();
    withStale += std::any_of(c.words.begin(), c.words.end(), [](std::uint32_t w) { return w >> 24 != 0; });
    bool paints = false;
    for (std::int32_t y = 0; y < c.height && !paints; ++y)
      for (std::int32_t x = 0; x < c.width; ++x) paints = paints || ((Word(lazy, x, y) ^ c.At(x, y)) & 0xFFFFFF) != 0;
    painted += paints;
  }
  std::printf("[ stale    ] %u of %u pictures had stale high bytes; the fill painted pixels in %u\n", withStale,
              Pictures, painted);
  RecordProperty("pictures_with_stale_high_bytes", static_cast<int>(withStale));
  EXPECT_GT(withStale, Pictures / 2);
  EXPECT_GT(painted, Pictures / 4);
}

// ---- Pictures users make ----

struct TFillCase {
  const char* name;
  std::vector<std::string> picture;
  std::int32_t x, y;
  std::uint8_t pattern;
  std::vector<std::string> expected;  // 'F' the fill pixel, any other character as in the picture
};

class FloodFillPicture : public testing::TestWithParam<TFillCase> {};

TEST_P(FloodFillPicture, LeavesExpectedPicture) {
  const TFillCase& c = GetParam();
  TXBitmap b, want;
  Paint(b, c.picture);
  Paint(want, c.expected);
  for (std::size_t y = 0; y < c.expected.size(); ++y)
    for (std::size_t x = 0; x < c.expected[y].size(); ++x)
      if (c.expected[y][x] == 'F') Word(want, std::int32_t(x), std::int32_t(y)) = FillWord;
  SetFillTool(b, c.pattern);
  b.FloodFill(c.x, c.y);
  EXPECT_TRUE(SamePixels(b, want));

  // Filling the same place again with the same colour and pattern changes nothing.
  const Words once = WordsOf(b);
  b.FloodFill(c.x, c.y);
  EXPECT_TRUE(SamePixels(b, once));
}

const TFillCase FillCases[] = {
    {"DiagonalContactStops",
     {"........",  //
      ".#......",  //
      "..#.....",  //
      "...#....",  //
      "....#...",  //
      ".....#..",  //
      "......#.",  //
      "........"},
     5, 2, 15,
     {"........",  //
      ".#FFFFF.",  //
      "..#FFFF.",  //
      "...#FFF.",  //
      "....#FF.",  //
      ".....#F.",  //
      "......#.",  //
      "........"}},
    {"OnePixelGapLetsThrough",
     {"........",  //
      "...#....",  //
      "...#....",  //
      "........",  //
      "...#....",  //
      "........"},
     1, 1, 15,
     {"........",  //
      ".FF#FFF.",  //
      ".FF#FFF.",  //
      ".FFFFFF.",  //
      ".FF#FFF.",  //
      "........"}},
    {"LevelOneBlocksLikeAnOutline",
     {"........",  //
      "...1....",  //
      "...1....",  //
      "...1....",  //
      "........"},
     1, 2, 15,
     {"........",  //
      ".FF1....",  //
      ".FF1....",  //
      ".FF1....",  //
      "........"}},
    // Checkerboard pattern: grid, background and an earlier fill are passed
    // through, painted where x + y is even and kept where it is odd.
    {"GridBackgroundAndEarlierFillShowThroughPattern",
     {"..........",  //
      ".ggggggg#.",  //
      ".g..fff.#.",  //
      ".g..fff.#.",  //
      ".ggggggg#.",  //
      ".........."},
     3, 2, 7,
     {"..........",  //
      ".FgFgFgF#.",  //
      ".gF.FfF.#.",  //
      ".F.FfFfF#.",  //
      ".gFgFgFg#.",  //
      ".........."}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FloodFillPicture, testing::ValuesIn(FillCases),
                         [](const testing::TestParamInfo<TFillCase>& info) { return info.param.name; });

TEST(FloodFill, NeighbouringFillsLineUpWithTheBitmapOrigin) {
  // Two areas either side of the outline in column 9; the second fill has its
  // own ClipRect starting at that odd column, and still meets the first one.
  TXBitmap b;
  std::vector<std::string> rows(12, std::string(20, '.'));
  for (auto& row : rows) row[9] = '#';
  Paint(b, rows);
  SetFillTool(b, 1);
  b.FloodFill(3, 3);
  b.SetClipRect({9, 0, 20, 12});
  b.FloodFill(15, 5);
  for (std::int32_t y = 1; y < 11; ++y)
    for (std::int32_t x = 1; x < 19; ++x) {
      if (x == 9) continue;
      const std::uint32_t want = PatternBit(b.PatternBits, x, y) ? FillWord : Background;
      EXPECT_EQ(Word(b, x, y), want) << "(" << x << "," << y << ")";
    }
}

TEST(FloodFill, AllocatesNothingOnAFullSizePicture) {
  TXBitmap b;
  b.SetWidth(801);
  b.SetHeight(601);
  b.FillRect({0, 0, 801, 601}, BackgroundColour);
  for (std::int32_t x = 100; x < 700; ++x) Word(b, x, 300) = Outline;
  SetFillTool(b, 0);
  EXPECT_EQ(AllocationsDuring([&] { b.FloodFill(400, 100); }), 0u);
  EXPECT_EQ(Word(b, 400, 100) & 0xFF000000, 0u);
  EXPECT_FALSE(SamePixels(b, Words(801 * 601, BackgroundWord)));
}

}  // namespace
