// Button grid events replayed with real mouse events: the order of repaints
// and change events, the hit-test margins, the mouse-up modes and the range
// error of PressBtn.
#include <stdexcept>

#include "GridSupport.h"

namespace {

using ZorArrayBtnEvents = ShownGrid;

// PressBtn stores the down status and paints once itself; clearing the log leaves just what the
// full repaint reports, one paint per button in index order.
TEST_F(ZorArrayBtnEvents, FirstPaintPaintsEveryButtonInItsStoredStatus) {
  grid.PressBtn(2);
  log.clear();
  grid.Repaint();
  // Take empties the log as it returns it, so an expectation sees just the events since the
  // previous Take. The parentheses around a list of several entries keep its commas from splitting
  // the macro's arguments.
  EXPECT_EQ(Take(), (Log{"paint 0 stFlat", "paint 1 stFlat", "paint 2 stDown", "paint 3 stFlat"}));
}

// The grid's buttons latch as one group, so button 2 going down releases button 1. Using the right
// mouse button shows that the change event carries the button that was pressed.
TEST_F(ZorArrayBtnEvents, ClickThatMovesTheSelection) {
  grid.PressBtn(1);
  log.clear();
  MoveTo(2);
  EXPECT_EQ(Take(), Log{"paint 2 stHI"});
  EXPECT_EQ(grid.HoverBtn(), 2);
  ControlHost::Press(&grid, Centre(2).x(), Centre(2).y(), Qt::RightButton);
  // Down first, then the old one released, and only then the change.
  EXPECT_EQ(Take(), (Log{"paint 2 stDown", "paint 1 stFlat", "change 2 stDown right"}));
  ControlHost::Release(&grid, Centre(2).x(), Centre(2).y(), Qt::RightButton);
  EXPECT_EQ(Take(), Log{}) << "latching buttons do nothing at mouse-up";
  EXPECT_EQ(grid.GetBtnStatus(2), stDown);
  EXPECT_EQ(grid.GetBtnStatus(1), stFlat);
}

TEST_F(ZorArrayBtnEvents, ClickOnTheDownButtonChangesNothing) {
  grid.PressBtn(0);
  MoveTo(0);
  log.clear();
  ControlHost::Click(&grid, Centre(0).x(), Centre(0).y());
  EXPECT_EQ(Take(), Log{});
  EXPECT_EQ(grid.GetBtnStatus(0), stDown);
}

// Unlike a click, pressing from code leaves out the change event, but the paint order is the same:
// new button down, old one up. Slot 40 lies past the four buttons and stays hidden.
TEST_F(ZorArrayBtnEvents, PressBtnPaintsButRaisesNoChange) {
  grid.PressBtn(0);
  EXPECT_EQ(Take(), Log{"paint 0 stDown"});
  grid.PressBtn(0);
  EXPECT_EQ(Take(), Log{}) << "already down";
  grid.PressBtn(3);
  EXPECT_EQ(Take(), (Log{"paint 3 stDown", "paint 0 stFlat"}));
  grid.PressBtn(40);
  EXPECT_EQ(Take(), Log{}) << "a hidden slot";
  EXPECT_EQ(grid.GetBtnStatus(40), stHidden);
}

// Button 1 down and the pointer on button 2 give the grid state that a failed call could disturb.
// Slot bytes, log and hover must all come through the exception as they were.
TEST_F(ZorArrayBtnEvents, PressBtnAbove48IsARangeErrorThatChangesNothing) {
  grid.PressBtn(1);
  MoveTo(2);
  log.clear();
  const auto before = grid.BtnBytes();
  EXPECT_THROW(grid.PressBtn(49), std::out_of_range);
  EXPECT_THROW(grid.PressBtn(255), std::out_of_range);
  EXPECT_EQ(grid.BtnBytes(), before);
  EXPECT_EQ(Take(), Log{});
  EXPECT_EQ(grid.HoverBtn(), 2);
  EXPECT_NO_THROW(grid.PressBtn(48)) << "slot 48 exists and is hidden";
  EXPECT_EQ(grid.BtnBytes(), before);
}

// ClickBtn is a click on the button without the pointer: the same repaints
// and change event in the same order, the pointer's own state untouched.
TEST_F(ZorArrayBtnEvents, ClickBtnDoesWhatAClickDoes) {
  // The pointer rests on button 3 while button 2 is clicked, so a change to the hover or to the
  // pressed button would show.
  grid.PressBtn(1);
  MoveTo(3);
  log.clear();
  grid.ClickBtn(2);
  EXPECT_EQ(Take(), (Log{"paint 2 stDown", "paint 1 stFlat", "change 2 stDown left"}));
  EXPECT_EQ(grid.GetBtnStatus(2), stDown);
  EXPECT_EQ(grid.GetBtnStatus(1), stFlat);
  EXPECT_EQ(grid.HoverBtn(), 3);
  EXPECT_EQ(grid.PressedBtn(), NoBtn);
  grid.ClickBtn(2);
  EXPECT_EQ(Take(), Log{}) << "already down";
  grid.ClickBtn(40);
  EXPECT_EQ(Take(), Log{}) << "a hidden slot";
  const auto before = grid.BtnBytes();
  EXPECT_THROW(grid.ClickBtn(49), std::out_of_range);
  EXPECT_EQ(grid.BtnBytes(), before);
  EXPECT_EQ(Take(), Log{});
}

// Hovering and highlighting are separate: a down button becomes HoverBtn and gets the hand
// pointer, yet keeps its down look. So moving from button 1 to the down button 0 paints just
// button 1, back to flat.
TEST_F(ZorArrayBtnEvents, HoverBetweenADownAndAnUpButton) {
  grid.PressBtn(0);
  log.clear();
  MoveTo(0);
  EXPECT_EQ(Take(), Log{}) << "a down button is not highlighted";
  EXPECT_EQ(grid.HoverBtn(), 0);
  EXPECT_EQ(grid.Cursor(), TCursor::crHandPoint);
  MoveTo(1);
  EXPECT_EQ(Take(), Log{"paint 1 stHI"});
  // Centre(1) is (22, 52), so this move goes to (25, 50), still within button 1's sensitive area
  // of x 5 to 39 and y 39 to 65.
  ControlHost::Move(&grid, Centre(1).x() + 3, Centre(1).y() - 2);
  EXPECT_EQ(Take(), Log{}) << "moves within one button repaint nothing";
  MoveTo(0);
  EXPECT_EQ(Take(), Log{"paint 1 stFlat"});
  MoveTo(2);
  EXPECT_EQ(Take(), Log{"paint 2 stHI"});
  ControlHost::Move(&grid, 20, 35);  // the gap between buttons 0 and 1
  EXPECT_EQ(Take(), Log{"paint 2 stFlat"});
  EXPECT_EQ(grid.HoverBtn(), NoBtn);
  EXPECT_EQ(grid.Cursor(), TCursor::crArrow);
  ControlHost::Move(&grid, 21, 34);
  EXPECT_EQ(Take(), Log{}) << "moves within the gaps repaint nothing";
}

// The highlight is removed before OnLeave runs, so a handler finds the grid already back to
// normal. The second leave has no hovered button to restore and raises just the notification.
TEST_F(ZorArrayBtnEvents, LeavingRepaintsTheHighlightedButtonBeforeOnLeave) {
  ControlHost::Enter(&grid);
  EXPECT_EQ(Take(), Log{"enter"});
  MoveTo(3);
  log.clear();
  ControlHost::Leave(&grid);
  EXPECT_EQ(Take(), (Log{"paint 3 stFlat", "leave"}));
  EXPECT_EQ(grid.HoverBtn(), NoBtn);
  EXPECT_EQ(grid.Cursor(), TCursor::crHandPoint) << "leaving leaves the pointer shape alone";
  ControlHost::Leave(&grid);
  EXPECT_EQ(Take(), Log{"leave"});
}

// A down button was never highlighted, so there is no look to take back when the pointer goes.
TEST_F(ZorArrayBtnEvents, LeavingFromADownButtonRepaintsNothing) {
  grid.PressBtn(1);
  MoveTo(1);
  log.clear();
  ControlHost::Leave(&grid);
  EXPECT_EQ(Take(), Log{"leave"});
}

// A press acts on the button found by the last move, not on its own coordinates. The full repaint
// drops that button, so a click in the same place does nothing until a move finds it again.
TEST_F(ZorArrayBtnEvents, AfterAFullRepaintAClickWaitsForAMove) {
  MoveTo(1);
  grid.Repaint();
  log.clear();
  ControlHost::Click(&grid, Centre(1).x(), Centre(1).y());
  EXPECT_EQ(Take(), Log{});
  // One pixel to the side is enough, and needed: a move to the pointer's present position would be
  // dropped and the hover would stay empty.
  ControlHost::Move(&grid, Centre(1).x() + 1, Centre(1).y());
  ControlHost::Click(&grid, Centre(1).x() + 1, Centre(1).y());
  EXPECT_EQ(Take(), (Log{"paint 1 stHI", "paint 1 stDown", "change 1 stDown left"}));
}

// The paint event is silenced too, so the log can't show that painting went on. The stored status
// and the face colour read from the surface prove it instead.
TEST_F(ZorArrayBtnEvents, DesignTimeSilencesEveryEventButPaintsAlike) {
  grid.SetDesignTime(true);
  ControlHost::Enter(&grid);
  ClickOn(1);
  ControlHost::Leave(&grid);
  EXPECT_EQ(Take(), Log{});
  EXPECT_EQ(grid.GetBtnStatus(1), stDown);
  EXPECT_EQ(grid.Canvas.Pixel(Centre(1).x(), Centre(1).y()), ZorBtnColors.DownFaceColor);
}

// Enter, click and leave together pass through all four events. With the recording handlers taken
// away the click must still put the button down.
TEST_F(ZorArrayBtnEvents, UnassignedEventsAreNotRaised) {
  grid.onBtnChange = nullptr;
  grid.onBtnPaint = nullptr;
  grid.OnEnter = nullptr;
  grid.OnLeave = nullptr;
  ControlHost::Enter(&grid);
  ClickOn(2);
  ControlHost::Leave(&grid);
  EXPECT_EQ(grid.GetBtnStatus(2), stDown);
}

// Setting Rows resets the stored statuses even when the value stays 4. Settle lets any deferred
// repaint run first, so the old pixel shows that none was requested.
TEST_F(ZorArrayBtnEvents, SettingRowsToItsOwnValuePutsButtonsUpWithoutARepaint) {
  grid.PressBtn(0);
  log.clear();
  grid.SetRows(4);
  Settle();
  EXPECT_EQ(Take(), Log{});
  EXPECT_EQ(grid.GetBtnStatus(0), stFlat);
  EXPECT_EQ(grid.Canvas.Pixel(Centre(0).x(), Centre(0).y()), ZorBtnColors.DownFaceColor)
      << "still shown down until the next repaint";
}

// There is no Settle before Take: the paints must have happened inside SetBtnEdge.
TEST_F(ZorArrayBtnEvents, SettingBtnEdgeRepaintsEveryButtonAtOnce) {
  grid.SetBtnEdge(1);
  EXPECT_EQ(Take(), (Log{"paint 0 stFlat", "paint 1 stFlat", "paint 2 stFlat", "paint 3 stFlat"}));
}

// Modes 0 and 2 are written by no public operation; the test grid sets them.
TEST_F(ZorArrayBtnEvents, MomentaryButtonComesUpAtMouseUpWherever) {
  // Mode 0 is momentary: down at mouse-down, up at mouse-up, with a change event for both.
  grid.SetBtnMode(1, 0);
  MoveTo(1);
  log.clear();
  ControlHost::Press(&grid, Centre(1).x(), Centre(1).y());
  EXPECT_EQ(Take(), (Log{"paint 1 stDown", "change 1 stDown left"}));
  EXPECT_EQ(grid.PressedBtn(), 1);
  // The release is at (0, 0), outside every button, so it must work from PressedBtn and not from
  // the pointer's position.
  ControlHost::Release(&grid, 0, 0);
  EXPECT_EQ(Take(), (Log{"paint 1 stFlat", "change 1 stFlat left"}));
  EXPECT_EQ(grid.GetBtnStatus(1), stFlat);
  EXPECT_EQ(grid.PressedBtn(), 1) << "kept until the next mouse-down";
}

// In mode 2 the first click goes down at mouse-down and leaves PressedBtn empty, so its mouse-up
// does nothing. A press on the button while it is down changes nothing yet but records it in
// PressedBtn, and the mouse-up that follows puts it up.
TEST_F(ZorArrayBtnEvents, TogglingButtonComesUpOnTheSecondClick) {
  grid.SetBtnMode(2, 2);
  MoveTo(2);
  log.clear();
  ControlHost::Click(&grid, Centre(2).x(), Centre(2).y());
  EXPECT_EQ(Take(), (Log{"paint 2 stDown", "change 2 stDown left"}));
  EXPECT_EQ(grid.PressedBtn(), NoBtn);
  ControlHost::Press(&grid, Centre(2).x(), Centre(2).y(), Qt::MiddleButton);
  EXPECT_EQ(Take(), Log{});
  EXPECT_EQ(grid.PressedBtn(), 2);
  ControlHost::Release(&grid, Centre(2).x(), Centre(2).y(), Qt::MiddleButton);
  EXPECT_EQ(Take(), (Log{"paint 2 stFlat", "change 2 stFlat middle"}));
}

// Button 0 is made momentary because a latching button acts only at mouse-down. Its press is left
// without a release, so PressedBtn still holds 0 when the press in the margin has to clear it.
TEST_F(ZorArrayBtnEvents, MouseDownOutsideEveryButtonClearsThePressedButton) {
  grid.SetBtnMode(0, 0);
  MoveTo(0);
  ControlHost::Press(&grid, Centre(0).x(), Centre(0).y());
  ASSERT_EQ(grid.PressedBtn(), 0);
  ControlHost::Move(&grid, 0, 0);
  log.clear();
  ControlHost::Press(&grid, 0, 0);
  ControlHost::Release(&grid, 0, 0);
  EXPECT_EQ(grid.PressedBtn(), NoBtn);
  EXPECT_EQ(Take(), Log{});
}

// The sensitive area of a button is its rectangle less BtnEdge + 1 pixels on
// the left and top and BtnEdge pixels on the right and bottom.
struct HitCase {
  // Becomes part of the test's name, so it must be unique in the list and made of letters, digits
  // or underscores.
  const char* name;
  GridSettings settings;
  int x;
  int y;
  int hit;  // button clicked, or NoBtn
};

// SetUp replaces the default grid rather than adding to it, so the window is shown once, with the
// case's settings already applied.
class HitMargins : public ShownGrid, public ::testing::WithParamInterface<HitCase> {
 protected:
  void SetUp() override { ShowWith(GetParam().settings); }
};

// Hover and click must agree on the same point. The move may paint a highlight, which is why the
// log is cleared before the click.
TEST_P(HitMargins, ClickActsOnlyInsideTheSensitiveArea) {
  const HitCase& c = GetParam();
  ControlHost::Move(&grid, c.x, c.y);
  EXPECT_EQ(grid.HoverBtn(), c.hit);
  log.clear();
  ControlHost::Click(&grid, c.x, c.y);
  if (c.hit == NoBtn) {
    EXPECT_EQ(Take(), Log{});
    return;
  }
  const auto n = std::to_string(c.hit);
  EXPECT_EQ(Take(), (Log{"paint " + n + " stDown", "change " + n + " stDown left"}));
}

// widthBtn: button 0 is (2, 2)-(42, 34), button 1 (2, 36)-(42, 68), BtnEdge 2.
// menuBtn: button 0 is (2, 2)-(82, 42), button 1 (87, 2)-(167, 42), BtnEdge 1.
constexpr GridSettings WidthBtn{4, 1, 40, 32, 2, 2, 2, bs3D};
// Values follow the field order of GridSettings: rows, columns, width, height, spacing, border,
// edge, shape.
constexpr GridSettings MenuBtn{1, 5, 80, 40, 5, 2, 1, bs3D};
// Without border or spacing button 3 is (20, 20)-(40, 40), and edge 1 makes its first sensitive
// point (22, 22).
constexpr GridSettings NoBorder{2, 2, 20, 20, 0, 0, 1, bs3D};

// Cases come in pairs on either side of a limit. For WidthBtn's button 0, x runs from 2 + 3 = 5 to
// 42 - 2 - 1 = 39. For MenuBtn's button 4, (342, 2)-(422, 42), the last x is 422 - 1 - 1 = 420.
INSTANTIATE_TEST_SUITE_P(
    Margins, HitMargins,
    ::testing::Values(HitCase{"edge2LeftOut", WidthBtn, 4, 18, NoBtn}, HitCase{"edge2LeftIn", WidthBtn, 5, 18, 0},
                      HitCase{"edge2TopOut", WidthBtn, 20, 4, NoBtn}, HitCase{"edge2TopIn", WidthBtn, 20, 5, 0},
                      HitCase{"edge2RightIn", WidthBtn, 39, 18, 0},
                      HitCase{"edge2RightOut", WidthBtn, 40, 18, NoBtn},
                      HitCase{"edge2BottomIn", WidthBtn, 20, 31, 0},
                      HitCase{"edge2BottomOut", WidthBtn, 20, 32, NoBtn},
                      HitCase{"edge2Gap", WidthBtn, 20, 35, NoBtn},
                      HitCase{"edge2NextTopIn", WidthBtn, 20, 39, 1},
                      HitCase{"edge2LastBottomIn", WidthBtn, 20, 133, 3},
                      HitCase{"edge2Margin", WidthBtn, 1, 18, NoBtn},
                      HitCase{"edge2BottomMargin", WidthBtn, 20, 137, NoBtn},
                      HitCase{"edge1LeftOut", MenuBtn, 3, 20, NoBtn}, HitCase{"edge1LeftIn", MenuBtn, 4, 20, 0},
                      HitCase{"edge1TopOut", MenuBtn, 40, 3, NoBtn}, HitCase{"edge1TopIn", MenuBtn, 40, 4, 0},
                      HitCase{"edge1RightIn", MenuBtn, 80, 20, 0},
                      HitCase{"edge1RightOut", MenuBtn, 81, 20, NoBtn},
                      HitCase{"edge1BottomIn", MenuBtn, 40, 40, 0},
                      HitCase{"edge1BottomOut", MenuBtn, 40, 41, NoBtn},
                      HitCase{"edge1Gap", MenuBtn, 84, 20, NoBtn},
                      HitCase{"edge1SecondLeftIn", MenuBtn, 89, 20, 1},
                      HitCase{"edge1LastRightIn", MenuBtn, 420, 20, 4},
                      HitCase{"edge1RightMargin", MenuBtn, 423, 20, NoBtn},
                      HitCase{"noBorderCorner", NoBorder, 0, 0, NoBtn},
                      HitCase{"noBorderSecondRow", NoBorder, 22, 22, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
