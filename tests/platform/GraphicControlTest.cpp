// The windowless-control base: surface size, paint requests and mouse events
// delivered in control coordinates.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include "Settle.h"
#include "TGraphicControl.h"

namespace {

// Exercises a TGraphicControl through a subclass that counts its paints and logs its mouse events
// as text. Paint() fills the surface with red, so a shown pixel tells whether the paint or a later
// drawing on Canvas put it there. The tests change the size, invalidate, draw or send events, let
// the event loop settle where the result arrives later, and then compare the counter, the pixels
// or the log.
class RecordingControl : public TGraphicControl {
 public:
  std::vector<std::string> log;
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    Canvas.SetBrushColor(0x0000FF);
    Canvas.FillRect({0, 0, Width(), Height()});
  }
  void MouseDown(TMouseButton b, TShiftState, int X, int Y) override { Add("down", b, X, Y); }
  // A move carries no button, so the "L" in its log entry is a fixed filler and says nothing about
  // what is held.
  void MouseMove(TShiftState, int X, int Y) override { Add("move", TMouseButton::mbLeft, X, Y); }
  void MouseUp(TMouseButton b, TShiftState, int X, int Y) override { Add("up", b, X, Y); }
  void MouseEnter() override { log.push_back("enter"); }
  void MouseLeave() override { log.push_back("leave"); }

 private:
  void Add(const char* what, TMouseButton b, int X, int Y) {
    const char* name = b == TMouseButton::mbLeft    ? "L"
                       : b == TMouseButton::mbRight ? "R"
                       : b == TMouseButton::mbMiddle ? "M"
                                                     : "X";
    log.push_back(std::string(what) + " " + name + " " + std::to_string(X) + "," + std::to_string(Y));
  }
};

TEST(GraphicControl, SurfaceFollowsTheSizeAndCanBeDrawnAtAnyTime) {
  RecordingControl control;
  control.SetWidth(30);
  control.SetHeight(20);
  EXPECT_EQ(control.Canvas.Width(), 30);
  EXPECT_EQ(control.Canvas.Height(), 20);
  // The pending whole paint (red) runs before the surface is first shown.
  EXPECT_EQ(control.grab().toImage().pixel(5, 5), 0xFFFF0000u);
  control.Canvas.SetBrushColor(0x00FF00);
  // Drawn outside Paint() and one pixel in size, so its neighbour (6, 5) must keep the red of the
  // earlier paint.
  control.Canvas.FillRect({5, 5, 6, 6});
  EXPECT_EQ(control.Canvas.Pixel(5, 5), 0x00FF00u);
  const QImage shown = control.grab().toImage();
  EXPECT_EQ(shown.pixel(5, 5), 0xFF00FF00u);
  EXPECT_EQ(shown.pixel(6, 5), 0xFFFF0000u);
  // The second grab must not run Paint() again, or its red would have covered the green pixel.
  EXPECT_EQ(control.paints, 1);
}

TEST(GraphicControl, PaintRunsOnFirstShowAfterResizeAndInvalidateOnly) {
  RecordingControl control;
  control.SetBounds(0, 0, 10, 10);
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  Settle();
  // The first show may paint more than once, so the later checks count from this number instead of
  // from 1.
  const int first = control.paints;
  EXPECT_GE(first, 1);
  control.SetWidth(10);  // same size: nothing to repaint
  Settle();
  EXPECT_EQ(control.paints, first);
  // A real change of size, 10 to 12, asks for exactly one more paint.
  control.SetWidth(12);
  Settle();
  EXPECT_EQ(control.paints, first + 1);
  control.Invalidate();
  Settle();
  EXPECT_EQ(control.paints, first + 2);
  control.Canvas.FillRect({0, 0, 1, 1});
  Settle();
  EXPECT_EQ(control.paints, first + 2) << "drawing on the canvas is not a paint request";
}

TEST(GraphicControl, MouseEventsArriveInControlCoordinatesWithTheirButton) {
  QWidget parent;
  parent.resize(100, 100);
  RecordingControl control;
  control.setParent(&parent);
  control.SetBounds(20, 30, 40, 40);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  // Positions are relative to the control, which lies at (20, 30) in its parent; parent
  // coordinates would have logged this move as 23,34.
  QTest::mouseMove(&control, QPoint(3, 4));
  QTest::mousePress(&control, Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
  QTest::mouseRelease(&control, Qt::RightButton, Qt::NoModifier, QPoint(7, 8));
  QTest::mousePress(&control, Qt::MiddleButton, Qt::NoModifier, QPoint(1, 2));
  // Side buttons are not the controls' business.
  QTest::mousePress(&control, Qt::BackButton, Qt::NoModifier, QPoint(9, 9));
  QTest::mouseRelease(&control, Qt::BackButton, Qt::NoModifier, QPoint(9, 9));
  // Sent by hand because the pointer is not moved off the control; sendEvent returns after
  // delivery, so the entry is in the log by the next line.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&control, &leave);
  std::vector<std::string> moves, others;
  // Moves are kept apart because their number is not fixed; only the first one is compared.
  for (const std::string& e : control.log) (e.rfind("move", 0) == 0 ? moves : others).push_back(e);
  ASSERT_FALSE(moves.empty()) << "a move without a button held arrives";
  EXPECT_EQ(moves.front(), "move L 3,4");
  const std::vector<std::string> expected = {"down R 5,6", "up R 7,8", "down M 1,2", "leave"};
  // Takes the last four entries, so an "enter" logged before the presses does not matter. The min
  // keeps the iterator inside the vector when fewer than four arrived, and the comparison then
  // fails normally.
  std::vector<std::string> tail(others.end() - std::min<std::size_t>(others.size(), 4), others.end());
  EXPECT_EQ(tail, expected);
  control.setParent(nullptr);
}

TEST(GraphicControl, PointerShapeAndFlags) {
  RecordingControl control;
  // True although the control was never shown: this is the control's own flag, not whether Qt has
  // it on screen.
  EXPECT_TRUE(control.Visible());
  EXPECT_TRUE(control.Enabled());
  EXPECT_FALSE(control.DesignTime());
  control.SetCursor(TCursor::crHandPoint);
  EXPECT_EQ(control.Cursor(), TCursor::crHandPoint);
  EXPECT_EQ(control.cursor().shape(), Qt::PointingHandCursor);
  control.SetCursor(TCursor::crArrow);
  EXPECT_EQ(control.cursor().shape(), Qt::ArrowCursor);
  control.SetVisible(false);
  EXPECT_FALSE(control.Visible());
}

}  // namespace
