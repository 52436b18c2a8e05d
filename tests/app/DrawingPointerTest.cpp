// The pointer over the drawing area: a crosshair while a drawing tool is
// chosen, by its button or its key, and the window's arrow with no tool. The
// palettes keep their own pointers all along.
#include <QCursor>

#include "PaletteInput.h"
#include "WindowFixture.h"

namespace {

struct PointerStep {
  const char* what;
  void (*act)(TForm1& form);
  Qt::CursorShape area;
};

const PointerStep PointerSteps[] = {
    {"at start", [](TForm1&) {}, Qt::ArrowCursor},
    {"line button", [](TForm1& f) { ClickButton(f.menuBtn, 0); }, Qt::CrossCursor},
    {"ellipse button", [](TForm1& f) { ClickButton(f.menuBtn, 1); }, Qt::CrossCursor},
    {"rounded-rectangle button", [](TForm1& f) { ClickButton(f.menuBtn, 2); }, Qt::CrossCursor},
    {"freehand button", [](TForm1& f) { ClickButton(f.menuBtn, 3); }, Qt::CrossCursor},
    {"fill button", [](TForm1& f) { ClickButton(f.menuBtn, 4); }, Qt::CrossCursor},
    {"a tool change that is not down",
     [](TForm1& f) { f.menuBtnBtnChange(&f.menuBtn, 4, stFlat, TMouseButton::mbLeft); }, Qt::ArrowCursor},
    {"key L", [](TForm1& f) { QTest::keyClick(&f, Qt::Key_L); }, Qt::CrossCursor},
    {"a pen width and a pattern", [](TForm1& f) {
       ClickButton(f.widthBtn, 2);
       ClickButton(f.fillselector, 5);
     }, Qt::CrossCursor},
    {"the tool button raised again",
     [](TForm1& f) { f.menuBtnBtnChange(&f.menuBtn, 0, stHI, TMouseButton::mbLeft); }, Qt::ArrowCursor},
};

}  // namespace

TEST_F(WindowTest, DrawingAreaShowsACrosshairWhileAToolIsChosen) {
  for (const PointerStep& step : PointerSteps) {
    SCOPED_TRACE(step.what);
    step.act(*form);
    EXPECT_EQ(form->PaintBox1.cursor().shape(), step.area);
    // With no tool the area takes the window's pointer rather than one of its own.
    EXPECT_EQ(form->PaintBox1.testAttribute(Qt::WA_SetCursor), step.area == Qt::CrossCursor);
    EXPECT_EQ(form->colorpicker.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form->Image3.cursor().shape(), Qt::PointingHandCursor);
    // The grids point with a hand over a button and the arrow between them.
    for (const QWidget* grid : {&form->menuBtn, &form->widthBtn, &form->fillselector})
      EXPECT_NE(grid->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
  }
}
