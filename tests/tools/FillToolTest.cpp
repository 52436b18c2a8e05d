// The fill tool: fills PictureMap on the press only; the screen then shows the
// picture, though only the part that changed is sent.
#include "ToolFixture.h"

namespace {

constexpr TColor Grid = 0xFFC0C0;
constexpr TColor Paint = 0x2080F0;
constexpr TColor Other = 0x10C040;

std::uint32_t FillPixelOf(TColor c) { return (ColorToPixel(c) & ~3u) | 2; }
std::uint32_t OutlinePixelOf(TColor c) { return ColorToPixel(c) & ~3u; }

// A level-0 rectangle outline (20, 20)-(60, 50) with a level-3 grid line at
// y = 30 inside it, as the background grid runs under every drawing.
class FillToolTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    TXBitmap& p = host.picture;
    p.SetPenWidth(1);
    p.SetPenLevel(3);
    p.SetPenColor(Grid);
    p.PenLine(0, 30, 159, 30);
    p.SetPenLevel(0);
    p.SetPenColor(Ink);
    p.PenLine(20, 20, 60, 20);
    p.PenLine(60, 20, 60, 50);
    p.PenLine(60, 50, 20, 50);
    p.PenLine(20, 50, 20, 20);
    host.work.CopyPixels(p);
    host.screen.CopyPixels(p);
    toolNr = 4;
    drawColor = Paint;
    patternNr = 15;
  }
};

TEST_F(FillToolTest, APressFillsTheEnclosedAreaAndShowsIt) {
  dragState = dsDragging;  // the fill tool leaves the drag state alone
  Press(40, 40);
  EXPECT_EQ(host.showWorkRectCalls, 1);
  EXPECT_EQ(host.showPictureCalls, 0);
  EXPECT_TRUE(SamePixels(host.work, host.picture));
  EXPECT_TRUE(SamePixels(host.screen, host.picture));
  for (TPos p : {TPos{21, 21}, TPos{40, 30}, TPos{59, 49}}) EXPECT_EQ(PixelAt(host.picture, p.x, p.y), FillPixelOf(Paint));
  for (TPos p : {TPos{20, 20}, TPos{40, 50}, TPos{60, 35}}) EXPECT_EQ(PixelAt(host.picture, p.x, p.y), OutlinePixelOf(Ink));
  EXPECT_EQ(PixelAt(host.picture, 10, 10), BackgroundWord);
  EXPECT_EQ(PixelAt(host.picture, 70, 30), ColorToPixel(Grid));
  EXPECT_EQ(dragState, dsDragging);

  // Moves and releases afterwards change nothing, even in another colour.
  drawColor = Other;
  Move(90, 90);
  Release(90, 90);
  Move(30, 30);
  EXPECT_EQ(host.ShowCalls(), 1);
  EXPECT_EQ(PixelAt(host.picture, 30, 30), FillPixelOf(Paint));
}

// Pattern 7 paints where x + y is even; the grid line shows through the rest.
TEST_F(FillToolTest, TheGridShowsThroughThePatternsGaps) {
  patternNr = 7;
  Press(40, 40);
  EXPECT_EQ(PixelAt(host.picture, 32, 30), FillPixelOf(Paint));
  EXPECT_EQ(PixelAt(host.picture, 31, 30), ColorToPixel(Grid));
  EXPECT_EQ(PixelAt(host.picture, 32, 40), FillPixelOf(Paint));
  EXPECT_EQ(PixelAt(host.picture, 31, 40), BackgroundWord);
}

TEST_F(FillToolTest, APressOnAnOutlineOrTheOutermostRingFillsNothingAndTheScreenKeepsThePicture) {
  const Words before = WordsOf(host.picture);
  for (TPos seed : {TPos{20, 35}, TPos{40, 50}, TPos{0, 5}, TPos{159, 60}, TPos{70, 0}, TPos{70, 119}}) {
    SCOPED_TRACE(testing::Message() << "press at " << seed.x << ", " << seed.y);
    host.ForgetCalls();
    Press(seed.x, seed.y);
    EXPECT_TRUE(SamePixels(host.picture, before));
    EXPECT_TRUE(SamePixels(host.work, before));
    EXPECT_TRUE(SamePixels(host.screen, before));
    EXPECT_EQ(host.showPictureCalls, 0);
  }
}

// A press of the fill while another tool's drag is under way (the tool
// changed with the button held): the rubber band or the stroke's segments
// leave WorkMap and the screen along with showing the fill, wherever they
// lay.
TEST_F(FillToolTest, APressDuringADragTakesWhatTheDragDrewOffTheScreen) {
  struct Row {
    std::uint8_t tool;
    TPos seed;  // inside the outline, or outside it
  };
  const Row rows[] = {{0, {40, 40}}, {1, {40, 40}}, {2, {100, 100}}, {3, {40, 40}}, {3, {100, 100}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "toolNr " << int{row.tool} << ", fill at " << row.seed.x << ", " << row.seed.y);
    SetUp();
    toolNr = row.tool;
    Press(90, 10);
    Move(150, 60);
    Move(140, 110);
    ASSERT_FALSE(SamePixels(host.screen, host.picture));
    toolNr = 4;
    Press(row.seed.x, row.seed.y);
    EXPECT_TRUE(SamePixels(host.work, host.picture));
    EXPECT_TRUE(SamePixels(host.screen, host.picture));
    EXPECT_EQ(workDrawn, TRect{});
  }
}

// An outline drawn over a fill replaces it and splits the area; a later fill
// passes through the earlier one but never covers the outline.
TEST_F(FillToolTest, OutlinesGoOverFillsAndFillsNeverOverOutlines) {
  Press(40, 40);
  toolNr = 0;
  drawColor = Other;
  Press(10, 35);
  Move(70, 35);
  Release(70, 35);
  EXPECT_EQ(PixelAt(host.picture, 40, 35), OutlinePixelOf(Other));

  toolNr = 4;
  drawColor = Ink;
  Press(40, 25);
  EXPECT_EQ(PixelAt(host.picture, 40, 25), FillPixelOf(Ink));
  EXPECT_EQ(PixelAt(host.picture, 40, 34), FillPixelOf(Ink));
  EXPECT_EQ(PixelAt(host.picture, 40, 35), OutlinePixelOf(Other));
  EXPECT_EQ(PixelAt(host.picture, 40, 36), FillPixelOf(Paint)) << "the lower half is cut off by the line";
  EXPECT_EQ(PixelAt(host.picture, 20, 25), OutlinePixelOf(Ink)) << "the rectangle's own outline";
}

}  // namespace
