// The freehand tool: its state table, the direction chain and the full chain.
#include <vector>

#include "ToolFixture.h"

namespace {

constexpr TPos Steps[8] = {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};

std::vector<int> StoredCodes() {
  std::vector<int> codes;
  for (int i = 0; i < chainCount; ++i) codes.push_back((chainCodes[i / 4] >> (4 * (i % 4))) & 0xF);
  return codes;
}

// Where the stored chain leads from chainStart.
TPos ChainEnd() {
  TPos p{chainStart.x, chainStart.y};
  for (int code : StoredCodes())
    for (int t = 0; t < ((code & 8) ? 2 : 1); ++t) p = {p.x + Steps[code & 7].x, p.y + Steps[code & 7].y};
  return p;
}

class FreehandTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    toolNr = 3;
  }
  // Expected picture: the background and one pen dot per point.
  TXBitmap& ExpectedDots(const std::vector<TPos>& dots) {
    Expected();
    for (TPos d : dots) expected.PenDot(d.x, d.y);
    return expected;
  }
};

// --- the state table --------------------------------------------------------

enum class WorkAfter { Unchanged, SegmentToEvent };
enum class PictureAfter { Unchanged, StrokeToM };

struct StateRow {
  std::uint8_t from;
  std::uint8_t action;
  std::uint8_t to;
  TPoint16 chainStart;
  int chainCount;
  WorkAfter work;
  PictureAfter picture;
  int showWorkRect;
  int showPicture;
};

constexpr TPoint16 P{30, 20};   // the press that started the stroke
constexpr TPoint16 M{40, 20};   // its move: ten east steps, five doubled codes
constexpr TPoint16 E{50, 100};  // the event under test
constexpr TPoint16 Initial{};
constexpr int Unchecked = -1;

void PrintTo(const StateRow& r, std::ostream* os) {
  *os << "state " << int{r.from} << " action " << int{r.action};
}

class FreehandStateTest : public FreehandTest, public ::testing::WithParamInterface<StateRow> {};

TEST_P(FreehandStateTest, Row) {
  const StateRow& row = GetParam();
  penSize = 2;
  if (row.from >= dsPressed) Press(P.x, P.y);
  if (row.from >= dsDragging) Move(M.x, M.y);
  if (row.from == dsChainFull) dragState = dsChainFull;  // as a full chain leaves it, already committed
  const TPoint16 segmentFrom = endPos;
  TBitmap workBefore;
  CopyPicture(workBefore, host.work);
  const Words pictureBefore = WordsOf(host.picture);
  host.ForgetCalls();

  HandleMouse(row.action, E.x, E.y);

  EXPECT_EQ(dragState, row.to);
  EXPECT_EQ(chainStart, row.chainStart);
  if (row.chainCount != Unchecked) {
    EXPECT_EQ(chainCount, row.chainCount);
  }
  EXPECT_EQ(host.showWorkRectCalls, row.showWorkRect);
  EXPECT_EQ(host.showPictureCalls, row.showPicture);
  EXPECT_EQ(host.showWorkCalls, 0) << "a stroke never shows the whole work buffer";
  EXPECT_TRUE(host.messages.empty());
  if (row.action == maPress) {
    EXPECT_EQ(startPos, E);
  }
  switch (row.work) {
    case WorkAfter::Unchanged:
      if (row.picture == PictureAfter::Unchanged) {
        EXPECT_TRUE(SamePixels(host.work, workBefore));
      }
      break;
    case WorkAfter::SegmentToEvent: {
      TXBitmap& segment = Expected();
      segment.CopyPixels(workBefore);
      segment.PenLine(segmentFrom.x, segmentFrom.y, E.x, E.y);
      EXPECT_TRUE(SamePixels(host.work, segment));
      EXPECT_EQ(host.lastWorkRect, host.work.ChangedRect);
      EXPECT_EQ(endPos, E);
      break;
    }
  }
  switch (row.picture) {
    case PictureAfter::Unchanged:
      EXPECT_TRUE(SamePixels(host.picture, pictureBefore));
      break;
    case PictureAfter::StrokeToM: {
      std::vector<TPos> dots;
      for (int x = P.x; x <= M.x; ++x) dots.push_back({x, P.y});
      EXPECT_TRUE(SamePixels(host.picture, ExpectedDots(dots)));
      EXPECT_TRUE(SamePixels(host.work, host.picture)) << "the replay replaces the drawn segments";
      break;
    }
  }
}

using W = WorkAfter;
using Pic = PictureAfter;
INSTANTIATE_TEST_SUITE_P(
    FreehandTool, FreehandStateTest,
    ::testing::Values(StateRow{dsIdle, maPress, dsPressed, E, 0, W::Unchanged, Pic::Unchanged, 0, 0},
                      StateRow{dsIdle, maMove, dsIdle, Initial, 0, W::Unchanged, Pic::Unchanged, 0, 0},
                      StateRow{dsIdle, maRelease, dsIdle, Initial, 0, W::Unchanged, Pic::Unchanged, 0, 0},
                      StateRow{dsPressed, maPress, dsPressed, E, 0, W::Unchanged, Pic::Unchanged, 0, 0},
                      StateRow{dsPressed, maMove, dsDragging, P, Unchecked, W::SegmentToEvent, Pic::Unchanged, 1, 0},
                      // a press and release without a move commits nothing, not even a dot; the
                      // picture is shown, as the drag may have been restarted over old segments
                      StateRow{dsPressed, maRelease, dsIdle, P, 0, W::Unchanged, Pic::Unchanged, 0, 1},
                      // the old chain is discarded; its segments stay in WorkMap
                      StateRow{dsDragging, maPress, dsPressed, E, 0, W::Unchanged, Pic::Unchanged, 0, 0},
                      StateRow{dsDragging, maMove, dsDragging, P, Unchecked, W::SegmentToEvent, Pic::Unchanged, 1, 0},
                      StateRow{dsDragging, maRelease, dsIdle, P, 5, W::Unchanged, Pic::StrokeToM, 0, 1},
                      StateRow{dsChainFull, maPress, dsPressed, E, 0, W::Unchanged, Pic::Unchanged, 0, 0},
                      StateRow{dsChainFull, maMove, dsChainFull, P, 5, W::Unchanged, Pic::Unchanged, 0, 0},
                      // committed when the chain filled up: the release adds nothing
                      StateRow{dsChainFull, maRelease, dsIdle, P, 5, W::Unchanged, Pic::Unchanged, 0, 0}));

// --- the chain --------------------------------------------------------------

struct ChainCase {
  const char* name;
  TPos press;
  std::vector<TPos> moves;
  std::vector<int> codes;
  std::uint16_t firstWord;
  std::vector<TPos> dots;  // replayed, in order; the last is where the chain ends
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ChainTest : public FreehandTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainTest, CodesAndReplay) {
  const ChainCase& c = GetParam();
  Press(c.press.x, c.press.y);
  for (TPos m : c.moves) Move(m.x, m.y);
  EXPECT_EQ(StoredCodes(), c.codes);
  EXPECT_EQ(chainCount, c.codes.size());
  EXPECT_EQ(chainCodes[0], c.firstWord);
  EXPECT_EQ(ChainEnd().x, c.dots.back().x);
  EXPECT_EQ(ChainEnd().y, c.dots.back().y);
  Release(c.moves.back().x + 7, c.moves.back().y + 3);
  EXPECT_TRUE(SamePixels(host.picture, ExpectedDots(c.dots)));
  EXPECT_TRUE(SamePixels(host.work, host.picture));
}

const ChainCase chainCases[] = {
    {"FiveEastStepsAreTwoDoubledCodesAndOne",
     {100, 100},
     {{105, 100}},
     {8, 8, 0},
     0x0088,
     {{100, 100}, {101, 100}, {102, 100}, {103, 100}, {104, 100}, {105, 100}}},
    {"NorthThenEastMergeIntoNorthEast", {10, 10}, {{10, 9}, {11, 9}}, {1}, 0x0001, {{10, 10}, {11, 9}}},
    {"AFirstEastStepNeverMerges", {10, 10}, {{11, 10}, {11, 9}}, {0, 2}, 0x0020, {{10, 10}, {11, 10}, {11, 9}}},
    {"XIsTheMajorAxis", {0, 0}, {{3, 2}}, {7, 0, 7}, 0x0707, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
    {"EqualAxesAreSteppedAlongYAsDoubledDiagonals",
     {10, 10},
     {{14, 6}},
     {9, 9},
     0x0099,
     {{10, 10}, {11, 9}, {12, 8}, {13, 7}, {14, 6}}},
    {"AMoveToTheRecordedPointRecordsNothing", {30, 30}, {{30, 30}}, {}, 0x0000, {{30, 30}}},
    {"AMoveBackRecordsTheStepsOutAndBack",
     {20, 20},
     {{23, 20}, {20, 20}},
     {8, 0, 12, 4},
     0x4C08,
     {{20, 20}, {21, 20}, {22, 20}, {23, 20}, {22, 20}, {21, 20}, {20, 20}}},
    // Below 0 the positions round like everywhere else, so the chain follows the pointer.
    {"WestAcrossZeroEndsAtThePointer",
     {2, 10},
     {{-2, 10}},
     {12, 12},
     0x00CC,
     {{2, 10}, {1, 10}, {0, 10}, {-1, 10}, {-2, 10}}},
    {"WestAcrossZeroAndBackReturnsWhereThePointerDid",
     {2, 10},
     {{-2, 10}, {1, 10}},
     {12, 12, 8, 0},
     0x08CC,
     {{2, 10}, {1, 10}, {0, 10}, {-1, 10}, {-2, 10}, {-1, 10}, {0, 10}, {1, 10}}},
    {"NorthAcrossZeroAndBack",
     {10, 1},
     {{10, -3}, {10, 2}},
     {10, 10, 14, 14, 6},
     0xEEAA,
     {{10, 1}, {10, 0}, {10, -1}, {10, -2}, {10, -3}, {10, -2}, {10, -1}, {10, 0}, {10, 1}, {10, 2}}},
};

INSTANTIATE_TEST_SUITE_P(Moves, ChainTest, ::testing::ValuesIn(chainCases),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// ChangedRect is replaced by every pen operation, so after the replay it is
// the last dot's alone; the step still holds the whole stroke (undo clears it).
TEST_F(FreehandTest, AfterTheReplayChangedRectIsTheLastDotsAndTheStepTheWholeStroke) {
  penSize = 3;
  Press(20, 20);
  Move(60, 50);
  Move(100, 30);
  Release(100, 30);
  TXBitmap& dot = Expected();
  dot.PenDot(100, 30);
  EXPECT_EQ(host.picture.ChangedRect, dot.ChangedRect);
  EXPECT_EQ(StrokeRect(), (TRect{20 - 3, 20 - 3, 100 + 3, 50 + 3}));
  UndoStep();
  EXPECT_TRUE(SamePixels(host.picture, Expected()));
  EXPECT_TRUE(SamePixels(host.work, host.picture));
}

TEST(SignTest, ZeroAndAboveArePositive) {
  EXPECT_EQ(Sign(0.0f), 1);
  EXPECT_EQ(Sign(-0.0f), 1);
  EXPECT_EQ(Sign(3.5f), 1);
  EXPECT_EQ(Sign(-0.25f), -1);
}

// No pair but an axis step and a perpendicular axis step merges, and only into their diagonal.
TEST_F(FreehandTest, MergeTable) {
  int merges = 0;
  for (std::uint8_t a = 0; a < 8; ++a) {
    for (std::uint8_t b = 0; b < 8; ++b) {
      if (a == b) continue;
      chainCount = 0;
      ASSERT_TRUE(AppendCode(a));
      mergeAllowed = true;  // a first east code would otherwise never merge
      ASSERT_TRUE(AppendCode(b));
      const TPos sa = Steps[a], sb = Steps[b];
      const bool perpendicularAxes = a % 2 == 0 && b % 2 == 0 && (a - b) % 4 != 0;
      SCOPED_TRACE(testing::Message() << int{a} << " then " << int{b});
      if (!perpendicularAxes) {
        EXPECT_EQ(StoredCodes(), (std::vector<int>{a, b}));
        continue;
      }
      ++merges;
      ASSERT_EQ(chainCount, 1);
      const int merged = StoredCodes()[0];
      EXPECT_EQ(Steps[merged].x, sa.x + sb.x);
      EXPECT_EQ(Steps[merged].y, sa.y + sb.y);
      EXPECT_EQ(lastCode, merged);
    }
  }
  EXPECT_EQ(merges, 8);
}

// --- the full chain ---------------------------------------------------------

constexpr TPos ZigzagStart{10, 100};
// The k-th point of a stroke that runs to and fro over 100 pixels in diagonal
// steps, each unlike the one before, so that each step costs one code.
TPos Zigzag(int k) {
  const int t = k % 200;
  return {ZigzagStart.x + (t <= 100 ? t : 200 - t), ZigzagStart.y - k % 2};
}

class FullChainTest : public FreehandTest {
 protected:
  void DrawZigzag(int codes) {
    Press(ZigzagStart.x, ZigzagStart.y);
    for (int k = 1; k <= codes; ++k) Move(Zigzag(k).x, Zigzag(k).y);
    ASSERT_EQ(chainCount, codes);
    ASSERT_TRUE(host.messages.empty());
  }
  std::vector<TPos> ZigzagDots(int codes) {
    std::vector<TPos> dots;
    for (int k = 0; k <= codes; ++k) dots.push_back(Zigzag(k));
    return dots;
  }
};

enum class After { Release, Press };
void PrintTo(After a, std::ostream* os) { *os << (a == After::Release ? "then release" : "then press"); }

class FullChainEndTest : public FullChainTest, public ::testing::WithParamInterface<After> {};

// The stroke is committed the moment the chain is full, before the message
// takes the pointer away; nothing that follows adds to it or loses it.
TEST_P(FullChainEndTest, TheStrokeIsCommittedOnceAndKept) {
  DrawZigzag(ChainLimit);
  const TPos next = Zigzag(ChainLimit + 1);
  int stateDuringMessage = -1;
  bool committedDuringMessage = false;
  host.ForgetCalls();
  host.onMessage = [&] {
    stateDuringMessage = dragState;
    committedDuringMessage = SamePixels(host.picture, ExpectedDots(ZigzagDots(ChainLimit))) &&
                             SamePixels(host.screen, host.picture);
  };
  Move(next.x, next.y);
  EXPECT_EQ(host.messages, std::vector<std::string>{"buffer full"});
  EXPECT_EQ(stateDuringMessage, dsChainFull);
  EXPECT_TRUE(committedDuringMessage);
  EXPECT_EQ(host.showPictureCalls, 1);
  EXPECT_EQ(chainCount, ChainLimit);
  EXPECT_EQ(endPos.x, Zigzag(ChainLimit).x) << "the failed segment is not drawn";

  // Further moves of the stroke are ignored.
  for (int k = 2; k < 20; ++k) Move(Zigzag(ChainLimit + k).x, 60);
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.ShowCalls(), 1);

  if (GetParam() == After::Release) {
    Release(5, 5);
    EXPECT_EQ(dragState, dsIdle);
  } else {
    Press(50, 50);
    EXPECT_EQ(dragState, dsPressed);
    EXPECT_EQ(chainCount, 0);
  }
  EXPECT_EQ(host.ShowCalls(), 1);
  EXPECT_TRUE(SamePixels(host.picture, ExpectedDots(ZigzagDots(ChainLimit))));
  EXPECT_TRUE(SamePixels(host.work, host.picture));
}

INSTANTIATE_TEST_SUITE_P(FreehandTool, FullChainEndTest, ::testing::Values(After::Release, After::Press),
                         [](const ::testing::TestParamInfo<After>& info) {
                           return std::string(info.param == After::Release ? "ThenRelease" : "ThenPress");
                         });

// With 7998 codes, a move of five east steps appends one code; the second step,
// which would only double it, already fails. The first step is kept.
TEST_F(FullChainTest, AMoveThatFillsTheChainKeepsTheStepsBeforeTheLimit) {
  DrawZigzag(ChainLimit - 1);
  const TPos last = Zigzag(ChainLimit - 1);
  Move(last.x + 5, last.y);
  EXPECT_EQ(chainCount, ChainLimit);
  EXPECT_EQ(StoredCodes().back(), 0) << "the east code was not doubled";
  EXPECT_EQ(dragState, dsChainFull);
  EXPECT_EQ(host.messages.size(), 1u);
  std::vector<TPos> dots = ZigzagDots(ChainLimit - 1);
  dots.push_back({last.x + 1, last.y});
  EXPECT_TRUE(SamePixels(host.picture, ExpectedDots(dots)));
  EXPECT_FALSE(AppendCode(4));
  EXPECT_EQ(chainCount, ChainLimit);
}

}  // namespace
