// A drag whose release can no longer come (the window unmapped or hidden, the
// button released where the drawing area could not see it) ends as Esc ends
// it: no rubber band or stroke stays, nothing is committed, the late release
// draws nothing, and the next drag draws as ever.
#include <QMouseEvent>
#include <string>
#include <tuple>
#include <vector>

#include "PaletteInput.h"
#include "Present.h"
#include "WindowFixture.h"

namespace {

using Words = std::vector<std::uint32_t>;

Words WordsOf(const TBitmap& b) { return Words(b.Bits(), b.Bits() + b.Width() * b.Height()); }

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
  QWidget* Area() { return &form->PaintBox1; }
  QImage Screen() { return Shown(form->PaintBox1); }
  void ExpectPictureShown(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_TRUE(WordsOf(form->WorkMap()) == WordsOf(form->PictureMap())) << "WorkMap is the picture";
    EXPECT_EQ(Screen(), ToImage(form->PictureMap())) << "the screen shows the picture";
  }
};

TEST_P(LostDragTest, EndsTheDragAsEscDoes) {
  const auto& [tool, loss] = GetParam();
  ClickButton(form->menuBtn, tool);
  ASSERT_EQ(toolNr, tool);
  const Words start = WordsOf(form->PictureMap());
  QTest::mouseMove(Area(), QPoint(100, 100));
  QTest::mousePress(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseMove(Area(), QPoint(200, 160));
  QTest::mouseMove(Area(), QPoint(300, 250));
  ASSERT_NE(Screen(), ToImage(form->PictureMap())) << "the drag shows on screen";

  loss.lose(*form);
  ExpectPictureShown("once the pointer is lost");
  EXPECT_TRUE(WordsOf(form->PictureMap()) == start) << "nothing committed";

  // What the toolkit may still deliver of the lost drag draws nothing.
  QTest::mouseMove(Area(), QPoint(500, 400));
  QTest::mouseRelease(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 400));
  EXPECT_TRUE(WordsOf(form->PictureMap()) == start) << "the late release drew";
  ExpectPictureShown("after the late release");
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(WordsOf(form->PictureMap()) == start) << "the lost drag left a step to undo";

  QTest::mousePress(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
  QTest::mouseMove(Area(), QPoint(200, 350));
  QTest::mouseMove(Area(), QPoint(300, 400));
  QTest::mouseRelease(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 400));
  EXPECT_FALSE(WordsOf(form->PictureMap()) == start) << "the next drag draws";
  ExpectPictureShown("after the next drag");
}

INSTANTIATE_TEST_SUITE_P(Window, LostDragTest, ::testing::Combine(::testing::ValuesIn(DragTools), ::testing::ValuesIn(LossCases)),
                         [](const auto& info) {
                           return "Tool" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
