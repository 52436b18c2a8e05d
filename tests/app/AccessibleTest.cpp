// What a screen reader finds in the window through the toolkit's accessibility
// interfaces, and what it does: every one of the 91 controls with its role and
// name, and a press through its accessible action ending exactly where a click
// on it ends (settings, status line, faces, picture, the page opened).
#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleActionInterface>

#include "OpenedPages.h"
#include "PaletteInput.h"
#include "WindowFixture.h"

namespace {

enum class Group { Tools, Widths, Patterns, Colours, Window };

struct ControlRow {
  Group group;
  int child;  // in its group; for the window's own controls, none
  QAccessible::Role role;
  std::string name;
};

const char* const ToolNames[] = {"paint lines", "paint ellipses", "paint rectangle", "freehand drawing", "fill area"};
const char* const WidthNames[] = {"1 pixel", "2 pixels", "3 pixels", "4 pixels"};
const char* const PatternNames[] = {
    "cross-hatch with rings", "diagonals falling to the right", "diagonals rising to the right",
    "diagonal cross-hatch", "horizontal lines", "vertical lines", "square grid", "checkerboard",
    "wide diagonals falling to the right", "wide diagonals rising to the right", "wide diagonal cross-hatch",
    "wide horizontal lines", "wide vertical lines", "wide square grid", "small diamonds", "solid"};
constexpr int Levels[] = {0x00, 0x70, 0xD0, 0xFF};

// Square i of the picker: red varies fastest, blue slowest.
std::string ColourName(int i) {
  return "red " + std::to_string(Levels[i & 3]) + ", green " + std::to_string(Levels[(i >> 2) & 3]) + ", blue " +
         std::to_string(Levels[i >> 4]);
}

// Every control, in the order the press test visits them: the widths from the
// last (the first is down at start), the patterns from the first (down at
// start, so its press changes nothing), the clear button after a drawing.
std::vector<ControlRow> AllControls() {
  std::vector<ControlRow> rows;
  for (int i = 0; i < 5; ++i) rows.push_back({Group::Tools, i, QAccessible::RadioButton, ToolNames[i]});
  for (int i = 3; i >= 0; --i) rows.push_back({Group::Widths, i, QAccessible::RadioButton, WidthNames[i]});
  for (int i = 0; i < 16; ++i) rows.push_back({Group::Patterns, i, QAccessible::RadioButton, PatternNames[i]});
  for (int i = 0; i < 64; ++i) rows.push_back({Group::Colours, i, QAccessible::Button, ColourName(i)});
  rows.push_back({Group::Window, -1, QAccessible::Button, "clear all"});
  rows.push_back({Group::Window, -1, QAccessible::Link, "visit website"});
  return rows;
}

struct GroupRow {
  Group group;
  const char* name;
  int children;
};
const GroupRow Groups[] = {
    {Group::Tools, "menu", 5},
    {Group::Widths, "pen width", 4},
    {Group::Patterns, "fill pattern", 16},
    {Group::Colours, "color picker", 64},
};

// All a click can change, as the window shows and keeps it.
struct Outcome {
  int tool, pen, pattern;
  TColor colour;
  std::string status;
  std::vector<std::uint8_t> toolsDown, widthsDown, patternsDown;
  QImage tools, widths, patterns, picker, swatch, statusLine, area;
  Words picture;
  std::vector<std::string> opened;
};

class AccessibleTest : public WindowTest {
 protected:
  QAccessibleInterface* Window() { return QAccessible::queryAccessibleInterface(form.get()); }
  QAccessibleInterface* Of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
  TGraphicControl& Control(Group g) {
    switch (g) {
      case Group::Tools: return form->menuBtn;
      case Group::Widths: return form->widthBtn;
      case Group::Patterns: return form->fillselector;
      case Group::Colours:
      case Group::Window: break;
    }
    return form->colorpicker;
  }
  // The row's interface, reached as a screen reader reaches it: from the window down.
  QAccessibleInterface* Find(const ControlRow& row) {
    QAccessibleInterface* window = Window();
    if (row.group == Group::Window) {
      for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* c = window->child(i);
        if (c && c->role() == row.role && c->text(QAccessible::Name) == QString::fromStdString(row.name)) return c;
      }
      return nullptr;
    }
    QAccessibleInterface* group = Of(&Control(row.group));
    if (window->indexOfChild(group) < 0) return nullptr;
    return group->child(row.child);
  }

  Outcome OutcomeNow() {
    return {toolNr,
            penSize,
            patternNr,
            drawColor,
            form->msgtext.Caption(),
            DownButtons(form->menuBtn),
            DownButtons(form->widthBtn),
            DownButtons(form->fillselector),
            Shown(form->menuBtn),
            Shown(form->widthBtn),
            Shown(form->fillselector),
            Shown(form->colorpicker),
            Shown(form->PaintBox2),
            Shown(form->msgtext),
            Screen(),
            WordsOf(form->PictureMap()),
            pages.opened};
  }

  // A click where the row's control is, as the pointer gives it.
  void ClickOn(const ControlRow& row) {
    if (row.group == Group::Colours) {
      const QPoint at(2 + 15 * (row.child % 16) + 8, 2 + 15 * (row.child / 16) + 8);
      QTest::mouseClick(&form->colorpicker, Qt::LeftButton, Qt::NoModifier, at);
    } else if (row.group != Group::Window) {
      ClickButton(static_cast<TZorArrayBtn&>(Control(row.group)), static_cast<std::uint8_t>(row.child));
    } else if (row.role == QAccessible::Link) {
      QTest::mouseClick(&form->Image3, Qt::LeftButton, Qt::NoModifier, QPoint(40, 9));
    } else {
      QTest::mouseClick(&form->clearBtn, Qt::LeftButton);
    }
  }
  // Something for the clear button to take away.
  void DrawBeforeClear(const ControlRow& row) {
    if (row.group == Group::Window && row.role == QAccessible::Button) Drag({100, 100}, {300, 200});
  }

  OpenedPages pages;
};

TEST_F(AccessibleTest, TheWindowIsAFrameNamedByItsCaptionWithItsShownControlsOnly) {
  QAccessibleInterface* window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Tintwell");
  for (QWidget* hidden : {static_cast<QWidget*>(&form->Image1), static_cast<QWidget*>(&form->Image2)})
    EXPECT_EQ(window->indexOfChild(Of(hidden)), -1) << "a hidden image is in the tree";
  int shown = 0;
  for (QObject* child : form->children())
    if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden()) {
      ++shown;
      EXPECT_GE(window->indexOfChild(Of(w)), 0) << w->metaObject()->className();
    }
  EXPECT_EQ(window->childCount(), shown);
  for (int i = 0; i < window->childCount(); ++i) EXPECT_EQ(window->child(i)->parent(), window) << "child " << i;
}

TEST_F(AccessibleTest, TheDrawingAreaTheSwatchAndTheStatusLine) {
  QAccessibleInterface* area = Of(&form->PaintBox1);
  EXPECT_EQ(area->role(), QAccessible::Graphic);
  EXPECT_EQ(area->text(QAccessible::Name), "drawing area");
  QAccessibleInterface* swatch = Of(&form->PaintBox2);
  EXPECT_EQ(swatch->role(), QAccessible::Graphic);
  EXPECT_EQ(swatch->text(QAccessible::Name), "pen color");
  EXPECT_EQ(swatch->text(QAccessible::Description), "red 0, green 0, blue 0");
  QAccessibleInterface* status = Of(&form->msgtext);
  EXPECT_EQ(status->role(), QAccessible::StatusBar);
  EXPECT_EQ(status->text(QAccessible::Name), "");

  QAccessibleInterface* square = Find({Group::Colours, 25, QAccessible::Button, ""});
  ASSERT_TRUE(square && square->actionInterface()) << "the picker's square 25 with its action";
  square->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(swatch->text(QAccessible::Description).toStdString(), "red 112, green 208, blue 112");
  ClickButton(form->menuBtn, 1);
  EXPECT_EQ(status->text(QAccessible::Name), "paint ellipses");
}

// The groups, and every control with its role and name where a screen reader finds it.
TEST_F(AccessibleTest, EveryControlHasItsRoleAndName) {
  for (const GroupRow& g : Groups) {
    SCOPED_TRACE(g.name);
    QAccessibleInterface* group = Of(&Control(g.group));
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), g.name);
    EXPECT_EQ(group->childCount(), g.children);
  }
  const std::vector<ControlRow> rows = AllControls();
  ASSERT_EQ(rows.size(), 91u);
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(row.name);
    QAccessibleInterface* found = Find(row);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->role(), row.role);
    EXPECT_EQ(found->text(QAccessible::Name).toStdString(), row.name);
    ASSERT_NE(found->actionInterface(), nullptr);
    EXPECT_TRUE(found->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_FALSE(found->state().invisible);
    if (row.group == Group::Window) continue;
    EXPECT_EQ(found->parent(), Of(&Control(row.group)));
    EXPECT_EQ(found->parent()->indexOfChild(found), row.child);
    EXPECT_EQ(found->state().checkable, row.role == QAccessible::RadioButton);
    // Where the part is on screen, and the part found there.
    const QRect r = found->rect();
    EXPECT_EQ(found->parent()->childAt(r.center().x(), r.center().y()), found);
  }
}

// Each control pressed through its action, in one window, and clicked, in
// another: after every step both windows show and keep the same; a radio
// button is checked after its press, and its group's checked states follow the
// faces, exactly one button down.
TEST_F(AccessibleTest, APressThroughTheActionDoesWhatAClickDoes) {
  const std::vector<ControlRow> rows = AllControls();
  struct Pressed {
    bool checkedBefore, checkedAfter;
    Outcome outcome;
  };
  std::vector<Pressed> byAction;
  for (const ControlRow& row : rows) {
    DrawBeforeClear(row);
    QAccessibleInterface* found = Find(row);
    ASSERT_TRUE(found && found->actionInterface()) << row.name << " with its action";
    const bool before = found->state().checked != 0;
    found->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    byAction.push_back({before, Find(row)->state().checked != 0, OutcomeNow()});
    if (row.role != QAccessible::RadioButton) continue;
    QAccessibleInterface* group = Of(&Control(row.group));
    const std::vector<std::uint8_t> down = DownButtons(static_cast<TZorArrayBtn&>(Control(row.group)));
    for (int i = 0; i < group->childCount(); ++i)
      EXPECT_EQ(group->child(i)->state().checked, down == std::vector<std::uint8_t>{static_cast<std::uint8_t>(i)})
          << row.name << ": child " << i;
  }
  const std::vector<std::string> openedByAction = pages.opened;
  pages.opened.clear();
  OpenWindow();
  std::vector<Outcome> byClick;
  for (const ControlRow& row : rows) {
    DrawBeforeClear(row);
    ClickOn(row);
    byClick.push_back(OutcomeNow());
  }

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ControlRow& row = rows[i];
    SCOPED_TRACE(row.name);
    const Outcome& a = byAction[i].outcome;
    const Outcome& c = byClick[i];
    if (row.role == QAccessible::RadioButton) {
      EXPECT_TRUE(byAction[i].checkedAfter);
      // Only the first pattern is still down from the start when its turn comes.
      EXPECT_EQ(byAction[i].checkedBefore, row.group == Group::Patterns && row.child == 0);
    } else {
      EXPECT_FALSE(byAction[i].checkedBefore);
      EXPECT_FALSE(byAction[i].checkedAfter);
    }
    EXPECT_EQ(a.tool, c.tool);
    EXPECT_EQ(a.pen, c.pen);
    EXPECT_EQ(a.pattern, c.pattern);
    EXPECT_EQ(a.colour, c.colour);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.toolsDown, c.toolsDown);
    EXPECT_EQ(a.widthsDown, c.widthsDown);
    EXPECT_EQ(a.patternsDown, c.patternsDown);
    EXPECT_TRUE(SameImage(a.tools, c.tools)) << "tool buttons";
    EXPECT_TRUE(SameImage(a.widths, c.widths)) << "pen-width buttons";
    EXPECT_TRUE(SameImage(a.patterns, c.patterns)) << "pattern buttons";
    EXPECT_TRUE(SameImage(a.picker, c.picker)) << "colour picker";
    EXPECT_TRUE(SameImage(a.swatch, c.swatch)) << "swatch";
    EXPECT_TRUE(SameImage(a.statusLine, c.statusLine)) << "status line";
    EXPECT_TRUE(SameImage(a.area, c.area)) << "drawing area";
    EXPECT_EQ(a.picture, c.picture);
    EXPECT_EQ(a.opened, c.opened);
  }
  // The presses did something: the last tool, width, pattern and colour, and
  // the clear took the line away.
  const Outcome& last = byAction.back().outcome;
  EXPECT_EQ(last.tool, 4);
  EXPECT_EQ(last.pen, 1);
  EXPECT_EQ(last.pattern, 15);
  EXPECT_EQ(last.colour, 0xFFFFFFu);
  EXPECT_EQ(last.status, "fill area");
  EXPECT_TRUE(SamePixels(last.picture, WordsOf(startPicture), 801)) << "the clear button's press";
  EXPECT_EQ(openedByAction, std::vector<std::string>{TINTWELL_WEBSITE});
}

}  // namespace
