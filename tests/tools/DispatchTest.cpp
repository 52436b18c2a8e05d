// HandleMouse: the pointer state follows every event; only tools 0 to 4 draw.
#include "AllocCounter.h"
#include "ToolFixture.h"

namespace {

class NoToolTest : public ToolTest, public ::testing::WithParamInterface<int> {};

// Tool 5 (the start state) and anything above it change no pixel and show nothing.
TEST_P(NoToolTest, EventsOnlyUpdateThePointerState) {
  toolNr = static_cast<std::uint8_t>(GetParam());
  struct Event {
    std::uint8_t action;
    std::int16_t x, y;
  };
  const Event events[] = {{maPress, 10, 10}, {maMove, 40, 30}, {maMove, -12, 700}, {maRelease, -3, -4}, {maMove, 5, 6}};
  for (const Event& e : events) {
    HandleMouse(e.action, e.x, e.y);
    EXPECT_EQ(mouseAction, e.action);
    EXPECT_EQ(mousePos, (TPoint16{e.x, e.y}));
  }
  EXPECT_EQ(dragState, dsIdle);
  EXPECT_EQ(host.ShowCalls() + host.refreshWorkCalls, 0);
  EXPECT_TRUE(SamePixels(host.picture, Expected()));
  EXPECT_TRUE(SamePixels(host.work, Expected()));
}

INSTANTIATE_TEST_SUITE_P(Tools, NoToolTest, ::testing::Values(5, 6, 255));

TEST_F(ToolTest, EventsBeforeAWindowIsBoundOnlyUpdateThePointerState) {
  SetToolHost(nullptr);
  toolNr = 0;
  HandleMouse(maPress, 3, 4);
  HandleMouse(maMove, 30, 40);
  EXPECT_EQ(mouseAction, maMove);
  EXPECT_EQ(mousePos, (TPoint16{30, 40}));
  EXPECT_EQ(dragState, dsIdle);
}

// Each tool reaches its handler: what it leaves behind after one short drag.
TEST_F(ToolTest, EachToolNumberReachesItsHandler) {
  struct Row {
    std::uint8_t tool;
    int showWork, showWorkRect, showPicture;
  };
  // A shape's move and its release, and a fill's press, show the part of the
  // area they changed.
  const Row rows[] = {{0, 0, 2, 0}, {1, 0, 2, 0}, {2, 0, 2, 0}, {3, 0, 1, 1}, {4, 0, 1, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "toolNr " << int{row.tool});
    SetUp();
    toolNr = row.tool;
    Press(20, 20);
    Move(40, 30);
    Release(40, 30);
    EXPECT_EQ(host.showWorkCalls, row.showWork);
    EXPECT_EQ(host.showWorkRectCalls, row.showWorkRect);
    EXPECT_EQ(host.showPictureCalls, row.showPicture);
  }
}

// Moves of a drag happen at pointer rate and must not touch the heap.
TEST_F(ToolTest, DragMovesAllocateNothing) {
  for (std::uint8_t tool : {0, 1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "toolNr " << int{tool});
    toolNr = tool;
    Press(20, 20);
    EXPECT_EQ(AllocationsDuring([] {
                for (int i = 0; i < 50; ++i) Move(21 + i, 20 + i / 2);
              }),
              0u);
    Release(70, 45);
  }
}

}  // namespace
