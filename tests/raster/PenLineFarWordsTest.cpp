// Lines whose ends lie far outside the drawing area, as a drag that leaves it
// makes them: their float steps run long enough for a rounding that differs
// from one processor to another to move a stamp. The words were drawn on
// amd64; every other machine must draw the same ones.
#include <cstdint>
#include <ostream>

#include <gtest/gtest.h>

#include "BitmapProbe.h"
#include "Unit3.h"

namespace {

constexpr std::uint32_t Ink = 0x204060;  // pen colour value 0x604020 at level 0

struct TFarLine {
  std::int32_t x1, y1, x2, y2;
  std::uint8_t width;
  int inked;            // pixels of the pen's word
  std::uint64_t words;  // WordsHash of the whole bitmap
  friend void PrintTo(const TFarLine& c, std::ostream* os) {
    *os << "PenLine(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ") width " << int{c.width};
  }
};

// FNV-1a over the words' values, rows from the top: the same on either byte order.
std::uint64_t WordsHash(const Words& words) {
  std::uint64_t h = 14695981039346656037u;
  for (const std::uint32_t w : words) h = (h ^ w) * 1099511628211u;
  return h;
}

class PenLineFarWords : public testing::TestWithParam<TFarLine> {};

TEST_P(PenLineFarWords, AreTheWordsAmd64Draws) {
  const TFarLine& c = GetParam();
  TXBitmap b;
  MakeBitmap(b, 801, 601);
  b.SetPenColor(0x604020);
  b.SetPenLevel(0);
  b.SetPenWidth(c.width);
  b.PenLine(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(static_cast<int>(PixelsEqualTo(b, Ink).size()), c.inked);
  EXPECT_EQ(WordsHash(WordsOf(b)), c.words) << "the line's pixels differ from those drawn on amd64";
}

// The first row is the line an i386 build without 32-bit rounding drew with
// some of its 709 pixels elsewhere; 24 of the other 28 differed there too. The
// first 21 rows have ends in -3000..3800, the last 8 one end anywhere in the
// 16-bit range and the other near the bitmap.
INSTANTIATE_TEST_SUITE_P(FarLines, PenLineFarWords,
                         testing::ValuesIn(std::initializer_list<TFarLine>{
                             {1470, -1134, -482, 3079, 2, 709, 0x7e1bd9c268536217},
                             {-1558, 2734, 2257, -1926, 2, 1696, 0xf22ad0495b00ed96},
                             {162, 1406, 1443, -1182, 2, 1204, 0xaea56c3d440a14f2},
                             {1576, 1111, 129, -96, 4, 2697, 0xaa99d20965971a9b},
                             {220, 1061, 2300, -1656, 2, 820, 0xdd07e6d77281d34a},
                             {3607, 3387, -741, -315, 1, 336, 0xcc88d2c5443e21f6},
                             {237, 2748, 235, -2489, 2, 1202, 0x020f37726fe3ceb4},
                             {-2247, 2985, 2470, -1179, 1, 346, 0xb77d238ff85ba034},
                             {-770, 1285, 2700, -2591, 3, 2044, 0x563c4e453866b11c},
                             {832, 226, -2817, 2395, 3, 2508, 0xe9969464d2356506},
                             {-1729, 2947, 1259, -1378, 4, 2103, 0xdd0eed167d342011},
                             {714, -1683, -198, 2943, 3, 2040, 0x02cab269ce90d83e},
                             {-1731, 3300, 3663, -2972, 3, 1152, 0xfd7c621cfd67d994},
                             {305, -59, -377, 1129, 3, 1969, 0x23ae06b6e5f90705},
                             {-2027, -1557, 2029, 1168, 1, 512, 0x18b498dad0272c68},
                             {2555, -2847, 509, 515, 1, 479, 0xbd0bbc00ce770633},
                             {2101, -2992, -133, 2811, 2, 508, 0x9d5bd8989ebea5b6},
                             {-2946, 1940, 1381, 372, 2, 115, 0xd299accfc0949dd3},
                             {-522, 509, 3063, -2530, 2, 233, 0xcfdfc8a9a76041d3},
                             {-1413, -1022, 2227, 1704, 3, 3393, 0x1e20ad432f51ebbf},
                             {-1259, 792, 1705, -350, 4, 3507, 0xe03a4949a46f8b1b},
                             {26422, -3012, 106, 110, 1, 695, 0xcac6163e5ee41de1},
                             {12016, -28634, 67, 454, 2, 1100, 0xdc4d78d15b7ace28},
                             {20897, -11343, 418, 414, 3, 1591, 0x5ee33204191d326d},
                             {5306, 27042, 37, 49, 4, 2318, 0x3d77521c6e2446f0},
                             {16684, 20654, 51, 372, 1, 229, 0x8cace0bdef5944e1},
                             {-22145, -23468, 771, 454, 2, 1349, 0x3d94fa26183d94e9},
                             {6311, -31677, 686, 276, 3, 932, 0x202dc7e7cba213ec},
                             {-10989, -3140, 132, 265, 4, 579, 0x567e835826fc8c17},
                         }));

}  // namespace
