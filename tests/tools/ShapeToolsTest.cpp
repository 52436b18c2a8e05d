// The rubber-band tools 0, 1, 2: their state table and the edges of a drag.
#include "ToolFixture.h"

namespace {

enum class WorkAfter { Unchanged, PreviewToEvent };
enum class PictureAfter { Unchanged, CommittedToLastMove };

struct StateRow {
  std::uint8_t from;    // a TDragState
  std::uint8_t action;  // a TMouseAction
  std::uint8_t to;
  TPoint16 startPos;
  WorkAfter work;
  PictureAfter picture;
  int showWork;
  int showPicture;
  int showWorkRect;
};

constexpr TPoint16 P{30, 20};   // the press that started the drag
constexpr TPoint16 M{90, 60};   // its move
constexpr TPoint16 E{50, 100};  // the event under test
constexpr TPoint16 Initial{};

void PrintTo(const StateRow& r, std::ostream* os) {
  *os << "state " << int{r.from} << " action " << int{r.action};
}

class ShapeStateTest : public ToolTest, public ::testing::WithParamInterface<StateRow> {
 protected:
  // Brings the line tool into the row's state the way events do.
  void Enter(std::uint8_t state) {
    if (state >= dsPressed) Press(P.x, P.y);
    if (state >= dsDragging) Move(M.x, M.y);
    if (state == dsChainFull) dragState = dsChainFull;  // as a full freehand chain leaves it
  }
};

TEST_P(ShapeStateTest, Row) {
  const StateRow& row = GetParam();
  toolNr = 0;
  penSize = 3;
  Enter(row.from);
  const Words pictureBefore = WordsOf(host.picture), workBefore = WordsOf(host.work);
  host.ForgetCalls();
  if (row.action == maPress) {
    // so that the press shows it sets WorkMap's pen
    host.work.SetPenWidth(1);
    host.work.SetPenColor(0);
  }

  HandleMouse(row.action, E.x, E.y);

  EXPECT_EQ(dragState, row.to);
  EXPECT_EQ(startPos, row.startPos);
  EXPECT_EQ(host.showWorkCalls, row.showWork);
  EXPECT_EQ(host.showPictureCalls, row.showPicture);
  EXPECT_EQ(host.showWorkRectCalls, row.showWorkRect);
  if (row.action == maPress) {
    EXPECT_EQ(host.work.PenWidth, 3);
    EXPECT_EQ(host.work.PenPixel, ColorToPixel(Ink) & ~3u);
  }
  switch (row.work) {
    case WorkAfter::Unchanged:
      EXPECT_TRUE(SamePixels(host.work, workBefore));
      break;
    case WorkAfter::PreviewToEvent:
      EXPECT_TRUE(SamePixels(host.work, ExpectedShape(0, {P.x, P.y}, {E.x, E.y})));
      EXPECT_TRUE(SamePixels(host.screen, host.work));
      break;
  }
  switch (row.picture) {
    case PictureAfter::Unchanged:
      EXPECT_TRUE(SamePixels(host.picture, pictureBefore));
      break;
    case PictureAfter::CommittedToLastMove:
      EXPECT_TRUE(SamePixels(host.picture, ExpectedShape(0, {P.x, P.y}, {M.x, M.y})));
      EXPECT_TRUE(SamePixels(host.work, host.picture));
      EXPECT_TRUE(SamePixels(host.screen, host.picture));
      break;
  }
}

using W = WorkAfter;
using Pic = PictureAfter;
INSTANTIATE_TEST_SUITE_P(
    LineTool, ShapeStateTest,
    ::testing::Values(StateRow{dsIdle, maPress, dsPressed, E, W::Unchanged, Pic::Unchanged, 0, 0, 0},
                      StateRow{dsIdle, maMove, dsIdle, Initial, W::Unchanged, Pic::Unchanged, 0, 0, 0},
                      StateRow{dsIdle, maRelease, dsIdle, Initial, W::Unchanged, Pic::Unchanged, 0, 0, 0},
                      StateRow{dsPressed, maPress, dsPressed, E, W::Unchanged, Pic::Unchanged, 0, 0, 0},
                      StateRow{dsPressed, maMove, dsDragging, P, W::PreviewToEvent, Pic::Unchanged, 0, 0, 1},
                      // the drag may have been restarted over an old preview: the picture is shown
                      StateRow{dsPressed, maRelease, dsIdle, P, W::Unchanged, Pic::Unchanged, 0, 1, 0},
                      // the old preview stays in WorkMap until the next move
                      StateRow{dsDragging, maPress, dsPressed, E, W::Unchanged, Pic::Unchanged, 0, 0, 0},
                      StateRow{dsDragging, maMove, dsDragging, P, W::PreviewToEvent, Pic::Unchanged, 0, 0, 1},
                      // the release shows what it changed and what the rubber band covered
                      StateRow{dsDragging, maRelease, dsIdle, P, W::Unchanged, Pic::CommittedToLastMove, 0, 0, 1},
                      StateRow{dsChainFull, maPress, dsPressed, E, W::Unchanged, Pic::Unchanged, 0, 0, 0},
                      StateRow{dsChainFull, maMove, dsChainFull, P, W::Unchanged, Pic::Unchanged, 0, 0, 0},
                      StateRow{dsChainFull, maRelease, dsIdle, P, W::Unchanged, Pic::Unchanged, 0, 0, 0}));

class ShapeDragTest : public ToolTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    toolNr = static_cast<std::uint8_t>(GetParam());
    penSize = 2;
  }
};

std::string ToolName(const ::testing::TestParamInfo<int>& info) {
  const char* names[] = {"Line", "Ellipse", "RoundRect"};
  return names[info.param];
}

TEST_P(ShapeDragTest, PressAndReleaseWithoutAMoveDrawNothing) {
  Press(30, 30);
  Release(60, 50);
  EXPECT_EQ(dragState, dsIdle);
  EXPECT_EQ(host.showWorkCalls + host.showWorkRectCalls, 0);
  EXPECT_TRUE(SamePixels(host.screen, host.picture));
  EXPECT_TRUE(SamePixels(host.picture, Expected()));
  EXPECT_TRUE(SamePixels(host.work, expected));
}

// A zero-sized box is still a shape; what it paints is the raster engine's business.
TEST_P(ShapeDragTest, AMoveToThePressPointStillDraws) {
  Press(30, 30);
  Move(30, 30);
  EXPECT_EQ(host.showWorkRectCalls, 1);
  EXPECT_TRUE(SamePixels(host.work, ExpectedShape(GetParam(), {30, 30}, {30, 30})));
  Release(30, 30);
  EXPECT_TRUE(SamePixels(host.picture, expected));
  if (GetParam() == 0) {
    EXPECT_EQ(PixelAt(host.picture, 30, 30), ColorToPixel(Ink) & ~3u);
  }
}

// Every move wipes the previous preview and shows its box and the new one's,
// never the whole area; the release commits the last one, not the shape to
// the release point, and shows what it changed.
TEST_P(ShapeDragTest, TheCommitEndsAtTheLastMove) {
  Press(20, 20);
  Move(50, 40);
  const TRect first = host.work.ChangedRect;
  Move(70, 60);
  EXPECT_TRUE(SamePixels(host.work, ExpectedShape(GetParam(), {20, 20}, {70, 60})));
  EXPECT_TRUE(SamePixels(host.screen, host.work));
  EXPECT_EQ(host.lastWorkRect, UnionRects(first, host.work.ChangedRect));
  EXPECT_EQ(host.refreshWorkCalls, 0);
  Release(10, 90);
  EXPECT_TRUE(SamePixels(host.picture, expected));
  EXPECT_FALSE(SamePixels(host.picture, Expected())) << "the shape drew something";
  EXPECT_TRUE(SamePixels(host.work, host.picture));
  EXPECT_EQ(host.showWorkRectCalls, 3);
  EXPECT_EQ(host.showWorkCalls + host.showPictureCalls, 0);
}

// The pointer stays captured outside the area: the preview follows it there
// and the release out there commits what lies inside.
TEST_P(ShapeDragTest, ADragBeyondTheAreaCommitsTheClippedShape) {
  Press(100, 80);
  Move(200, 150);
  Move(-30, 300);
  Release(-50, 400);
  EXPECT_TRUE(SamePixels(host.picture, ExpectedShape(GetParam(), {100, 80}, {-30, 300})));
  EXPECT_FALSE(SamePixels(host.picture, Expected())) << "part of the shape lies inside";
  EXPECT_TRUE(SamePixels(host.work, host.picture));
}

INSTANTIATE_TEST_SUITE_P(Tools, ShapeDragTest, ::testing::Values(0, 1, 2), ToolName);

class ClosedShapeTest : public ShapeDragTest {};

TEST_P(ClosedShapeTest, DragsInBothDirectionsGiveTheSameShape) {
  Press(20, 15);
  Move(90, 70);
  Release(90, 70);
  const Words forward = WordsOf(host.picture);
  EXPECT_FALSE(SamePixels(host.picture, Expected()));

  PaintBackground(host.picture);
  host.work.CopyPixels(host.picture);
  Press(90, 70);
  Move(20, 15);
  Release(20, 15);
  EXPECT_TRUE(SamePixels(host.picture, forward));
}

INSTANTIATE_TEST_SUITE_P(Tools, ClosedShapeTest, ::testing::Values(1, 2), ToolName);

}  // namespace
