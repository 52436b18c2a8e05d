// A drag whose release can no longer come (the window unmapped or hidden, the
// button released where the drawing area could not see it) ends as Esc ends
// it: no rubber band or stroke stays, nothing is committed, the late release
// draws nothing, and the next drag draws as ever.
#include <string>
#include <tuple>
#include <vector>

#include <QMouseEvent>

#include "PaletteInput.h"
#include "WindowFixture.h"

namespace {

struct LossCase {
  const char* name;
  void (*lose)(TForm1& form);
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

// A pointer event as the toolkit hands it on once the X server has ended the
// drawing area's grab: no button is held any more.
void SendMoveWithNoButton(TForm1& form) {
  const QPointF at(600, 500);
  QMouseEvent event(QEvent::MouseMove, at, form.PaintBox1.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&form.PaintBox1, &event);
}

const LossCase LossCases[] = {
    {"WindowHiddenAndShownAgain",
     [](TForm1& form) {
       form.hide();
       form.show();
       ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
     }},
    {"DrawingAreaHiddenAndShownAgain",
     [](TForm1& form) {
       form.PaintBox1.hide();
       form.PaintBox1.show();
     }},
    {"AMoveWithTheButtonUp", SendMoveWithNoButton},
};

const std::uint8_t DragTools[] = {0, 1, 2, 3};

class LostDragTest : public WindowTest, public ::testing::WithParamInterface<std::tuple<std::uint8_t, LossCase>> {
 protected:
  void ExpectPictureShownAfter(const char* when) {
    SCOPED_TRACE(when);
    ExpectPictureShown();
  }
};

TEST_P(LostDragTest, EndsTheDragAsEscDoes) {
  const auto& [tool, loss] = GetParam();
  ClickButton(form->menuBtn, tool);
  ASSERT_EQ(toolNr, tool);
  const Words start = WordsOf(form->PictureMap());
  Move({100, 100});
  Press({100, 100});
  Move({200, 160});
  Move({300, 250});
  ASSERT_FALSE(SameImage(Screen(), ToImage(form->PictureMap()))) << "the drag shows on screen";

  loss.lose(*form);
  ExpectPictureShownAfter("once the pointer is lost");
  EXPECT_TRUE(SamePixels(form->PictureMap(), start)) << "nothing committed";

  // What the toolkit may still deliver of the lost drag draws nothing.
  Move({500, 400});
  Release({500, 400});
  EXPECT_TRUE(SamePixels(form->PictureMap(), start)) << "the late release drew";
  ExpectPictureShownAfter("after the late release");
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SamePixels(form->PictureMap(), start)) << "the lost drag left a step to undo";

  Drag({{100, 300}, {200, 350}, {300, 400}, {300, 400}});
  EXPECT_FALSE(SamePixels(form->PictureMap(), start)) << "the next drag draws";
  ExpectPictureShownAfter("after the next drag");
}

INSTANTIATE_TEST_SUITE_P(Window, LostDragTest, ::testing::Combine(::testing::ValuesIn(DragTools), ::testing::ValuesIn(LossCases)),
                         [](const auto& info) {
                           return "Tool" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
