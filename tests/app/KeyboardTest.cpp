// The window from the keyboard alone, keys sent where the keyboard sends
// them (to the widget with the focus): Tab and Shift+Tab through the controls
// in reading order, arrows and Space or Enter within a palette, the focus mark
// only once the keyboard has moved the focus, and every window key working
// whatever has the focus.
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include "OpenedPages.h"
#include "PaletteInput.h"
#include "WindowFixture.h"

namespace {

class KeyboardTest : public WindowTest {
 protected:
  QWidget* Focus() { return QApplication::focusWidget(); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = Focus();
    ASSERT_NE(target, nullptr) << "nothing has the focus, not even the window";
    QTest::keyClick(target, key, modifiers);
    Settle();
  }
  void Keys(const std::vector<Qt::Key>& keys) {
    for (Qt::Key k : keys) Key(k);
  }
  void Tabs(int n) {
    for (int i = 0; i < n; ++i) Key(Qt::Key_Tab);
  }
  // The controls in the order Tab reaches them.
  std::vector<QWidget*> TabStops() {
    return {&form->widthBtn, &form->colorpicker, &form->menuBtn, &form->clearBtn, &form->Image3, &form->fillselector};
  }

  OpenedPages pages;
};

TEST_F(KeyboardTest, AtStartTheWindowItselfHasTheFocus) { EXPECT_EQ(Focus(), form.get()); }

TEST_F(KeyboardTest, TabAndShiftTabGoThroughTheControlsInReadingOrder) {
  const std::vector<QWidget*> stops = TabStops();
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < stops.size(); ++i) {
      Key(Qt::Key_Tab);
      EXPECT_EQ(Focus(), stops[i]) << "Tab " << i + 1 << " of round " << round;
    }
  for (std::size_t i = stops.size() - 1; i-- > 0;) {
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), stops[i]) << "Shift+Tab to stop " << i;
  }
}

// Tab lands on the button that is down, arrows move by row and column and stop
// at the edges, Space or Enter presses the focused button.
struct ArrowCase {
  const char* name;
  int tabs;  // to reach the palette
  std::vector<Qt::Key> keys;
  int focused;  // the focused part afterwards
  int tool, pen, pattern;
  TColor colour;
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class ArrowTest : public KeyboardTest, public ::testing::WithParamInterface<ArrowCase> {};

const ArrowCase ArrowCases[] = {
    {"WidthsFromTheDownButton", 1, {}, 0, NoTool, 1, 0, 0},
    {"WidthsDownTwiceAndSpace", 1, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, 2, NoTool, 3, 0, 0},
    {"WidthsStopAtTheBottom", 1, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 3, NoTool,
     4, 0, 0},
    {"WidthsSidewaysGoNowhere", 1, {Qt::Key_Right, Qt::Key_Left, Qt::Key_Enter}, 0, NoTool, 1, 0, 0},
    {"WidthsUpAtTheTop", 1, {Qt::Key_Up, Qt::Key_Space}, 0, NoTool, 1, 0, 0},
    {"PickerRightThreeDownOne", 2, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Space}, 19,
     NoTool, 1, 0, 0x7000FF},
    {"PickerToTheLastSquare", 2,
     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right,
      Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
      Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
      Qt::Key_Right, Qt::Key_Space},
     63, NoTool, 1, 0, 0xFFFFFF},
    {"PickerUpAndLeftStayAtTheFirst", 2, {Qt::Key_Up, Qt::Key_Left, Qt::Key_Space}, 0, NoTool, 1, 0, 0},
    {"ToolsFromTheFirstWithNoneDown", 3, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space},
     4, 4, 1, 0, 0},
    {"ToolsDownGoesNowhere", 3, {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, 1, 1, 1, 0, 0},
    {"PatternsFromTheLastStop", 6, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                    Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, 7, NoTool, 1, 7, 0},
};

TEST_P(ArrowTest, MovesAndPressesAsAClickWould) {
  const ArrowCase& c = GetParam();
  Tabs(c.tabs);
  auto* palette = qobject_cast<TGraphicControl*>(Focus());
  ASSERT_NE(palette, nullptr);
  Keys(c.keys);
  EXPECT_EQ(Focus(), palette) << "the keys kept the focus in the palette";
  EXPECT_EQ(palette->FocusedChild(), c.focused);
  EXPECT_TRUE(palette->FocusShown());
  EXPECT_EQ(toolNr, c.tool);
  EXPECT_EQ(penSize, c.pen);
  EXPECT_EQ(patternNr, c.pattern);
  EXPECT_EQ(drawColor, c.colour);
}

INSTANTIATE_TEST_SUITE_P(Palettes, ArrowTest, ::testing::ValuesIn(ArrowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The keys end where clicks on the same buttons end: faces, status line, settings.
TEST_F(KeyboardTest, SpaceOnAToolEndsWhereAClickEnds) {
  Tabs(3);
  Keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Space});
  Key(Qt::Key_Tab);  // the mark goes with the focus, so the faces can be compared
  const QImage byKey = Shown(form->menuBtn);
  const std::string caption = form->msgtext.Caption();
  OpenWindow();
  ClickButton(form->menuBtn, 2);
  QTest::mouseMove(form.get(), QPoint(5, 5));
  EXPECT_EQ(caption, "paint rectangle");
  EXPECT_EQ(form->msgtext.Caption(), caption);
  EXPECT_EQ(toolNr, 2);
  EXPECT_TRUE(SameImage(byKey, Shown(form->menuBtn)));
}

TEST_F(KeyboardTest, SpaceOrEnterOnTheClearButtonAndTheLinkPicture) {
  const Words start = WordsOf(form->PictureMap());
  Key(Qt::Key_L);
  Drag({100, 100}, {400, 300});
  ASSERT_FALSE(SamePixels(form->PictureMap(), start));
  Tabs(4);
  ASSERT_EQ(Focus(), &form->clearBtn);
  Key(Qt::Key_Space);
  EXPECT_TRUE(SamePixels(form->PictureMap(), start));
  Drag({100, 100}, {400, 300});
  Key(Qt::Key_Enter);
  EXPECT_TRUE(SamePixels(form->PictureMap(), start)) << "Enter";
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focus(), &form->Image3);
  Key(Qt::Key_Space);
  Key(Qt::Key_Return);
  EXPECT_EQ(pages.opened, (std::vector<std::string>{TINTWELL_WEBSITE, TINTWELL_WEBSITE}));
}

// A palette pressed from the keyboard while the mouse drags ends the drag as
// Esc does: the band was drawn with the settings of the press, so committing
// it with others would put something on the picture it never showed (the
// letter keys are ignored during a drag for the same reason).
struct DragPressCase {
  const char* name;
  int tabs;
  std::vector<Qt::Key> keys;
  int tool, pen, pattern;
  TColor colour;
};

void PrintTo(const DragPressCase& c, std::ostream* os) { *os << c.name; }

class DragPressTest : public KeyboardTest, public ::testing::WithParamInterface<DragPressCase> {};

const DragPressCase DragPressCases[] = {
    {"ToolToFill", 3, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, 4, 1, 0, 0},
    {"ToolToEllipse", 3, {Qt::Key_Left, Qt::Key_Space}, 1, 1, 0, 0},
    {"Width", 1, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, 2, 3, 0, 0},
    {"Colour", 2, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, 2, 1, 0, 0x0000D0},
    {"Pattern", 6, {Qt::Key_Down, Qt::Key_Return}, 2, 1, 1, 0},
};

TEST_P(DragPressTest, EndsTheDragAsEscDoes) {
  const DragPressCase& c = GetParam();
  const Words start = WordsOf(form->PictureMap());
  ClickButton(form->menuBtn, 2);
  Tabs(c.tabs);
  Press({100, 100});
  Move({300, 200});
  Move({400, 300});
  Keys(c.keys);
  Move({500, 350});
  Release({500, 350});
  EXPECT_TRUE(SamePixels(form->PictureMap(), start)) << "the drag was committed";
  ExpectPictureShown();
  EXPECT_EQ(toolNr, c.tool);
  EXPECT_EQ(penSize, c.pen);
  EXPECT_EQ(patternNr, c.pattern);
  EXPECT_EQ(drawColor, c.colour);
}

INSTANTIATE_TEST_SUITE_P(Palettes, DragPressTest, ::testing::ValuesIn(DragPressCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With the window focused, as at start, the navigation keys do what they did
// before there was any: nothing.
TEST_F(KeyboardTest, NavigationKeysDoNothingWhileNoControlHasTheFocus) {
  const QImage before = WindowSurface();
  for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                    Qt::Key_Down})
    Key(k);
  EXPECT_EQ(Focus(), form.get());
  EXPECT_EQ(toolNr, NoTool);
  EXPECT_EQ(penSize, 1);
  EXPECT_EQ(patternNr, 0);
  EXPECT_EQ(drawColor, 0u);
  EXPECT_TRUE(SameImage(WindowSurface(), before));
}

// The mark: nothing at start or after clicks; on Tab, a ring on the focused
// part and nothing else changed; gone again with the focus.
TEST_F(KeyboardTest, TheMarkShowsOnlyOnceTheKeyboardMovedTheFocus) {
  const QImage start = WindowSurface();
  ClickButton(form->menuBtn, 1);
  ClickButton(form->widthBtn, 2);
  QTest::mouseClick(&form->colorpicker, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mouseClick(&form->clearBtn, Qt::LeftButton);
  EXPECT_EQ(Focus(), form.get()) << "a click gave a control the focus";
  for (TGraphicControl* palette : {static_cast<TGraphicControl*>(&form->widthBtn),
                                   static_cast<TGraphicControl*>(&form->colorpicker),
                                   static_cast<TGraphicControl*>(&form->menuBtn),
                                   static_cast<TGraphicControl*>(&form->fillselector)})
    EXPECT_FALSE(palette->FocusShown());

  OpenWindow();
  const QImage widthsBefore = Shown(form->widthBtn);
  Key(Qt::Key_Tab);
  const QImage widthsMarked = Shown(form->widthBtn);
  // The ring lies inside the first button's frame, one pixel off it: (5, 5) to (38, 30).
  int differing = 0;
  for (int y = 0; y < widthsBefore.height(); ++y)
    for (int x = 0; x < widthsBefore.width(); ++x) {
      const bool onRing = (x == 5 || x == 38 || y == 5 || y == 30) && x >= 5 && x <= 38 && y >= 5 && y <= 30;
      if (!onRing) {
        ASSERT_EQ(Rgb(widthsMarked, x, y), Rgb(widthsBefore, x, y)) << "off the ring at " << x << ", " << y;
        continue;
      }
      const std::uint32_t dot = (x + y) % 2 ? 0xFFFFFFu : 0x000000u;
      ASSERT_EQ(Rgb(widthsMarked, x, y), dot) << "on the ring at " << x << ", " << y;
      differing += Rgb(widthsBefore, x, y) != dot;
    }
  EXPECT_GT(differing, 0);
  Key(Qt::Key_Tab);
  EXPECT_TRUE(SameImage(Shown(form->widthBtn), widthsBefore)) << "the mark left with the focus";
  EXPECT_FALSE(SameImage(Shown(form->colorpicker), start.copy(form->colorpicker.geometry()))) << "on the picker";
}

// On every part of every palette the mark shows against the face beneath it:
// at least a third of its ring differs from what the part shows without it.
TEST_F(KeyboardTest, TheMarkShowsOnEveryFace) {
  struct Palette {
    TGraphicControl* control;
    int tabs;
    Qt::Key next;  // the key that moves along the parts in index order
  };
  ClickButton(form->menuBtn, 2);  // a tool down, so that a down face is among them
  const Palette palettes[] = {{&form->widthBtn, 1, Qt::Key_Down},
                              {&form->colorpicker, 1, Qt::Key_Right},
                              {&form->menuBtn, 1, Qt::Key_Right},
                              {&form->fillselector, 3, Qt::Key_Down}};
  for (const Palette& p : palettes) {
    const QImage plain = Shown(*p.control);
    Tabs(p.tabs);
    ASSERT_EQ(Focus(), p.control);
    if (p.control == &form->menuBtn) Keys({Qt::Key_Left, Qt::Key_Left});  // from the tool that is down
    for (int part = 0; part < p.control->AccessibleChildCount(); ++part) {
      if (part > 0 && p.control == &form->colorpicker && part % 16 == 0)
        Keys({Qt::Key_Down, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
              Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
              Qt::Key_Left, Qt::Key_Left});
      else if (part > 0)
        Key(p.next);
      ASSERT_EQ(p.control->FocusedChild(), part);
      const QImage marked = Shown(*p.control);
      const TRect cell = p.control->AccessibleChildRect(part);
      int differing = 0;
      for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x) {
          if (marked.pixel(x, y) == plain.pixel(x, y)) continue;
          ++differing;
          const bool inCell = x >= cell.Left && x < cell.Right && y >= cell.Top && y < cell.Bottom;
          const std::uint32_t c = Rgb(marked, x, y);
          EXPECT_TRUE(inCell && (c == 0 || c == 0xFFFFFF)) << p.control->AccessibleChildName(part) << " at " << x
                                                             << ", " << y;
        }
      // The smallest ring, a picker square's, has 44 pixels, half of them in
      // the colour a face of black or white hides.
      EXPECT_GE(differing, 20) << p.control->AccessibleChildName(part) << ": the mark hardly shows";
    }
  }
}

// Every window key works as ever while a palette, the clear button or the link
// picture has the focus: the tool and width keys, undo and both redos, Esc in
// a drag and the copy.
struct FocusCase {
  const char* name;
  int tabs;
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class WindowKeysTest : public KeyboardTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(WindowKeysTest, WorkWhateverHasTheFocus) {
  Tabs(GetParam().tabs);
  QWidget* focused = Focus();
  const Words start = WordsOf(form->PictureMap());
  Key(Qt::Key_R);
  Key(Qt::Key_3);
  EXPECT_EQ(toolNr, 2);
  EXPECT_EQ(penSize, 3);
  EXPECT_EQ(form->msgtext.Caption(), "paint rectangle");
  Drag({100, 100}, {400, 300});
  const Words drawn = WordsOf(form->PictureMap());
  ASSERT_FALSE(SamePixels(drawn, start, 801));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SamePixels(form->PictureMap(), start)) << "Ctrl+Z";
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(SamePixels(form->PictureMap(), drawn)) << "Ctrl+Y";
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(SamePixels(form->PictureMap(), drawn)) << "Ctrl+Shift+Z";
  Key(Qt::Key_E);
  Press({500, 100});
  Move({700, 400});
  Key(Qt::Key_Escape);
  Release({700, 400});
  EXPECT_TRUE(SamePixels(form->PictureMap(), drawn)) << "Esc";
  ExpectPictureShown();
  QGuiApplication::clipboard()->clear();
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(801, 601)) << "Ctrl+C";
  EXPECT_EQ(Focus(), focused) << "the focus stayed where it was";
}

INSTANTIATE_TEST_SUITE_P(Focus, WindowKeysTest,
                         ::testing::Values(FocusCase{"Window", 0}, FocusCase{"PenWidths", 1}, FocusCase{"Colours", 2},
                                           FocusCase{"Tools", 3}, FocusCase{"ClearButton", 4},
                                           FocusCase{"LinkPicture", 5}, FocusCase{"Patterns", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
