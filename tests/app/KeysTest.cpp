// The keys, as real Qt key events on the window: the palette keys end where a
// click on their button ends; undo, redo, Esc and copy reach the picture.
#include <string>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>

#include "PaletteInput.h"
#include "WindowFixture.h"

namespace {

// What the palettes show and set.
struct PaletteState {
  int tool = 0;
  int pen = 0;
  std::string caption;
  std::vector<std::uint8_t> toolsDown, widthsDown;
  QImage toolFaces, widthFaces;
};

enum class Grid { None, Tools, Widths };

struct KeyRow {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  Grid grid;  // the button the mouse would click for it, if any
  std::uint8_t button;
};

// In an order that moves every setting at least once; keys with a modifier do nothing.
const KeyRow KeyRows[] = {
    {"E", Qt::Key_E, Qt::NoModifier, Grid::Tools, 1},
    {"R", Qt::Key_R, Qt::NoModifier, Grid::Tools, 2},
    {"P", Qt::Key_P, Qt::NoModifier, Grid::Tools, 3},
    {"F", Qt::Key_F, Qt::NoModifier, Grid::Tools, 4},
    {"L", Qt::Key_L, Qt::NoModifier, Grid::Tools, 0},
    {"4", Qt::Key_4, Qt::NoModifier, Grid::Widths, 3},
    {"3", Qt::Key_3, Qt::NoModifier, Grid::Widths, 2},
    {"2", Qt::Key_2, Qt::NoModifier, Grid::Widths, 1},
    {"1", Qt::Key_1, Qt::NoModifier, Grid::Widths, 0},
    {"L again", Qt::Key_L, Qt::NoModifier, Grid::Tools, 0},
    {"Shift+E", Qt::Key_E, Qt::ShiftModifier, Grid::None, 0},
    {"Ctrl+R", Qt::Key_R, Qt::ControlModifier, Grid::None, 0},
    {"Alt+3", Qt::Key_3, Qt::AltModifier, Grid::None, 0},
    {"Shift+2", Qt::Key_2, Qt::ShiftModifier, Grid::None, 0},
    {"Meta+P", Qt::Key_P, Qt::MetaModifier, Grid::None, 0},
    {"keypad 3", Qt::Key_3, Qt::KeypadModifier, Grid::Widths, 2},
    {"X", Qt::Key_X, Qt::NoModifier, Grid::None, 0},
};

class KeysTest : public WindowTest {
 protected:
  PaletteState StateNow() {
    return {toolNr,
            penSize,
            form->msgtext.Caption(),
            DownButtons(form->menuBtn),
            DownButtons(form->widthBtn),
            Shown(form->menuBtn),
            Shown(form->widthBtn)};
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.get(), key, modifiers);
  }
};

// The same rows once by key and once by mouse, each in a window of its own,
// must pass through the same settings, button faces and status texts.
TEST_F(KeysTest, EveryPaletteKeyEndsWhereAClickOnItsButtonEnds) {
  std::vector<PaletteState> byKey;
  for (const KeyRow& row : KeyRows) {
    Key(row.key, row.modifiers);
    byKey.push_back(StateNow());
  }
  OpenWindow();
  std::vector<PaletteState> byMouse;
  for (const KeyRow& row : KeyRows) {
    if (row.grid == Grid::Tools) ClickButton(form->menuBtn, row.button);
    if (row.grid == Grid::Widths) ClickButton(form->widthBtn, row.button);
    byMouse.push_back(StateNow());
  }
  int expectedTool = NoTool, expectedPen = 1;
  for (std::size_t i = 0; i < std::size(KeyRows); ++i) {
    const KeyRow& row = KeyRows[i];
    SCOPED_TRACE(row.name);
    if (row.grid == Grid::Tools) expectedTool = row.button;
    if (row.grid == Grid::Widths) expectedPen = row.button + 1;
    EXPECT_EQ(byKey[i].tool, expectedTool);
    EXPECT_EQ(byKey[i].pen, expectedPen);
    EXPECT_EQ(byKey[i].caption, byMouse[i].caption);
    EXPECT_EQ(byKey[i].toolsDown, byMouse[i].toolsDown);
    EXPECT_EQ(byKey[i].widthsDown, byMouse[i].widthsDown);
    EXPECT_TRUE(SameImage(byKey[i].toolFaces, byMouse[i].toolFaces)) << "tool buttons";
    EXPECT_TRUE(SameImage(byKey[i].widthFaces, byMouse[i].widthFaces)) << "pen-width buttons";
  }
  EXPECT_EQ(byKey[2].caption, "freehand drawing");
}

// No key but undo, redo and Esc changes the drawing; none clears it.
TEST_F(KeysTest, PaletteKeysLeaveThePictureAlone) {
  Key(Qt::Key_L);
  Drag({100, 100}, {400, 300});
  const Words drawn = WordsOf(form->PictureMap());
  for (const KeyRow& row : KeyRows) Key(row.key, row.modifiers);
  for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Space, Qt::Key_N}) Key(key);
  EXPECT_TRUE(SamePixels(form->PictureMap(), drawn));
}

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, the clear button's step
// included; each time the drawing area shows the picture.
TEST_F(KeysTest, UndoAndRedoKeys) {
  std::vector<Words> states{WordsOf(form->PictureMap())};
  Key(Qt::Key_L);
  Drag({100, 100}, {400, 300});
  states.push_back(WordsOf(form->PictureMap()));
  Key(Qt::Key_R);
  Key(Qt::Key_3);
  Drag({200, 50}, {600, 450});
  states.push_back(WordsOf(form->PictureMap()));
  Key(Qt::Key_F);
  Click({400, 250});
  states.push_back(WordsOf(form->PictureMap()));
  QTest::mouseClick(&form->clearBtn, Qt::LeftButton);
  states.push_back(WordsOf(form->PictureMap()));
  ASSERT_TRUE(SamePixels(states.back(), states.front(), form->PictureMap().Width())) << "the clear gives the start picture";
  for (std::size_t i = 1; i + 1 < states.size(); ++i) ASSERT_FALSE(SamePixels(states[i], states[i - 1], form->PictureMap().Width()));

  struct Press {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    std::size_t state;  // where the history is afterwards
  };
  const Press presses[] = {
      {Qt::ControlModifier, Qt::Key_Z, 3},
      {Qt::ControlModifier, Qt::Key_Z, 2},
      {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, 3},
      {Qt::ControlModifier, Qt::Key_Z, 2},
      {Qt::ControlModifier, Qt::Key_Z, 1},
      {Qt::ControlModifier, Qt::Key_Z, 0},
      {Qt::ControlModifier, Qt::Key_Z, 0},  // nothing left to undo
      {Qt::ControlModifier, Qt::Key_Y, 1},
      {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, 2},
      {Qt::ControlModifier, Qt::Key_Y, 3},
      {Qt::ControlModifier, Qt::Key_Y, 4},
      {Qt::ControlModifier, Qt::Key_Y, 4},  // nothing left to redo
      {Qt::ShiftModifier, Qt::Key_Z, 4},    // not a key of the window
      {Qt::AltModifier, Qt::Key_Y, 4},
  };
  int n = 0;
  for (const Press& p : presses) {
    SCOPED_TRACE(testing::Message() << "press " << n++);
    Key(p.key, p.modifiers);
    EXPECT_TRUE(SamePixels(form->PictureMap(), states[p.state]));
    ExpectPictureShown();
  }
}

// Esc during a mouse drag: the rubber band goes, nothing is committed, and the
// rest of the drag draws nothing.
TEST_F(KeysTest, EscCancelsAMouseDrag) {
  const Words start = WordsOf(form->PictureMap());
  Key(Qt::Key_E);
  Press({100, 100});
  Move({300, 250});
  ASSERT_FALSE(SameImage(Screen(), ToImage(form->PictureMap()))) << "the rubber band shows";
  Key(Qt::Key_Escape);
  ExpectPictureShown();
  Move({350, 280});
  Release({350, 280});
  EXPECT_TRUE(SamePixels(form->PictureMap(), start));
  ExpectPictureShown();
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SamePixels(form->PictureMap(), start)) << "there was nothing to undo";
}

// A palette key during a drag changes nothing: the release commits the shape
// the rubber band showed, and the drawing area shows the picture.
TEST_F(KeysTest, PaletteKeysAreIgnoredWhileADragIsOn) {
  Key(Qt::Key_L);
  Press({100, 100});
  Move({300, 250});
  const QImage rubberBand = Screen();
  const PaletteState before = StateNow();
  for (Qt::Key key : {Qt::Key_E, Qt::Key_P, Qt::Key_4}) Key(key);
  const PaletteState during = StateNow();
  EXPECT_EQ(during.tool, before.tool);
  EXPECT_EQ(during.pen, before.pen);
  EXPECT_EQ(during.caption, before.caption);
  EXPECT_TRUE(SameImage(during.toolFaces, before.toolFaces)) << "tool buttons";
  Release({300, 250});
  EXPECT_TRUE(SameImage(ToImage(form->PictureMap()), rubberBand));
  ExpectPictureShown();
  Key(Qt::Key_E);
  EXPECT_EQ(toolNr, 1) << "after the drag the keys work again";
}

// A new user's try: the line tool, a left drag from (50, 400) to (230, 400),
// the right button pressed and released while the left is held, then the left
// released. Nothing is committed, and the drawing area shows the picture.
TEST_F(KeysTest, ASecondButtonDuringADragLeavesNoRubberBand) {
  const Words start = WordsOf(form->PictureMap());
  Key(Qt::Key_L);
  Press({50, 400});
  Move({140, 400});
  Move({230, 400});
  QTest::mousePress(Area(), Qt::RightButton, Qt::NoModifier, QPoint(230, 400));
  QTest::mouseRelease(Area(), Qt::RightButton, Qt::NoModifier, QPoint(230, 400));
  Release({230, 400});
  EXPECT_TRUE(SamePixels(form->PictureMap(), start));
  ExpectPictureShown();
}

// Ctrl+C puts the picture on the clipboard as the drawing area shows it outside
// a drag: 801 x 601, opaque, each pixel word's low 24 bits as red, green and
// blue (levels as part of blue); a rubber band in progress is not in it.
TEST_F(KeysTest, CtrlCCopiesThePictureOpaque) {
  Key(Qt::Key_R);
  Drag({100, 100}, {400, 300});
  Key(Qt::Key_F);
  Click({250, 200});
  Key(Qt::Key_E);
  Press({500, 100});
  Move({700, 500});
  QGuiApplication::clipboard()->clear();

  Key(Qt::Key_C, Qt::ControlModifier);

  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(801, 601));
  const TXBitmap& picture = form->PictureMap();
  EXPECT_TRUE(ComparePixelWords(
      801, 601, [&](int x, int y) { return copied.pixel(x, y); },
      [&](int x, int y) { return 0xFF000000u | (picture.ScanLine(y)[x] & 0x00FFFFFFu); }));
  std::uint32_t levels = 0;
  for (const std::uint32_t word : WordsOf(picture)) levels |= 1u << (word & 3);
  EXPECT_EQ(levels, 0b1101u) << "outlines, fills and background were all in the picture";
  Release({700, 500});
}

}  // namespace
