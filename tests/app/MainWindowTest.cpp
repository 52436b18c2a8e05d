// The main window: layout, start picture, frames, what the drawing area shows,
// the clear button and the link picture.
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "StartPicture.h"
#include "TMessageBox.h"
#include "TShell.h"
#include "WindowFixture.h"

namespace {

struct Placement {
  const char* name;
  QWidget* (*control)(TForm1&);
  int left, top, width, height;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

const Placement FixedControls[] = {
    {"clearBtn", [](TForm1& f) -> QWidget* { return &f.clearBtn; }, 856, 32, 30, 30},
    {"PaintBox1", [](TForm1& f) -> QWidget* { return &f.PaintBox1; }, 88, 152, 801, 601},
    {"msgtext", [](TForm1& f) -> QWidget* { return &f.msgtext; }, 424, 88, 369, 33},
    {"Image1", [](TForm1& f) -> QWidget* { return &f.Image1; }, 96, 160, 80, 40},
    {"Image2", [](TForm1& f) -> QWidget* { return &f.Image2; }, 184, 160, 80, 40},
    {"PaintBox2", [](TForm1& f) -> QWidget* { return &f.PaintBox2; }, 88, 32, 65, 65},
    {"Image3", [](TForm1& f) -> QWidget* { return &f.Image3; }, 808, 88, 79, 19},
};

// Labels size themselves to their text; the layout's sizes are Arial's, so a
// metric twin may differ by a pixel or so.
const Placement LabelControls[] = {
    {"Label1", [](TForm1& f) -> QWidget* { return &f.Label1; }, 88, 8, 51, 15},
    {"Label2", [](TForm1& f) -> QWidget* { return &f.Label2; }, 16, 8, 53, 15},
    {"Label4", [](TForm1& f) -> QWidget* { return &f.Label4; }, 16, 184, 53, 15},
    {"Label5", [](TForm1& f) -> QWidget* { return &f.Label5; }, 440, 8, 32, 15},
    {"Label6", [](TForm1& f) -> QWidget* { return &f.Label6; }, 856, 8, 27, 15},
};

}  // namespace

class FixedPlacementTest : public WindowTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(FixedPlacementTest, SitsAtItsLayoutRectangle) {
  const Placement& p = GetParam();
  EXPECT_EQ(p.control(*form)->geometry(), QRect(p.left, p.top, p.width, p.height));
}

INSTANTIATE_TEST_SUITE_P(Layout, FixedPlacementTest, ::testing::ValuesIn(FixedControls),
                         [](const auto& info) { return std::string(info.param.name); });

class LabelPlacementTest : public WindowTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(LabelPlacementTest, StartsAtItsLayoutCornerSizedToItsText) {
  const Placement& p = GetParam();
  const QRect r = p.control(*form)->geometry();
  EXPECT_EQ(r.topLeft(), QPoint(p.left, p.top));
  EXPECT_NEAR(r.width(), p.width, 3);
  EXPECT_NEAR(r.height(), p.height, 2);
}

INSTANTIATE_TEST_SUITE_P(Layout, LabelPlacementTest, ::testing::ValuesIn(LabelControls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ClientAreaIsTheOuterSizeLessAStandardFrameAndHoldsEveryControl) {
  EXPECT_EQ(form->size(), QSize(901, 769));
  EXPECT_EQ(form->windowTitle(), QString("Tintwell"));
  for (const QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(form->rect().contains(child->geometry())) << child->metaObject()->className();
}

// The program's window goes on screen as soon as it has its size and is built
// meanwhile; once painted it must be the window shown when built: centred
// alike, the same controls shown where they were, the same pixels on screen.
TEST_F(WindowTest, AWindowShownOnceSizedEndsAsTheOneShownWhenBuilt) {
  const auto controls = [](TForm1& f) {
    std::vector<std::pair<bool, QRect>> shown;
    for (const QWidget* w : f.findChildren<QWidget*>()) shown.emplace_back(w->isVisible(), w->geometry());
    return shown;
  };
  const QRect builtPlace = form->geometry();
  const auto builtControls = controls(*form);
  const QImage builtScreen = Shown(*form);
  form.reset();
  ResetTools();
  form = std::make_unique<TForm1>(TForm1::TShowing::OnceSized);
  EXPECT_TRUE(form->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  EXPECT_EQ(form->geometry(), builtPlace);
  EXPECT_EQ(controls(*form), builtControls);
  EXPECT_TRUE(SameImage(Shown(*form), builtScreen));
}

TEST_F(WindowTest, LabelsCarryTheirTexts) {
  EXPECT_EQ(form->Label1.Caption(), "pen color");
  EXPECT_EQ(form->Label2.Caption(), "pen width");
  EXPECT_EQ(form->Label4.Caption(), "fill pattern");
  EXPECT_EQ(form->Label5.Caption(), "menu");
  EXPECT_EQ(form->Label6.Caption(), "clear");
  EXPECT_EQ(form->clearBtn.text(), QString("X"));
  EXPECT_EQ(form->clearBtn.font().pixelSize(), 24);
  EXPECT_TRUE(form->clearBtn.font().bold());
  EXPECT_EQ(form->clearBtn.palette().color(QPalette::ButtonText), QColor(255, 0, 0));
  EXPECT_EQ(form->msgtext.font().pixelSize(), 16);
  EXPECT_TRUE(form->msgtext.font().bold());
  EXPECT_EQ(form->Label1.font().pixelSize(), 12);
}

TEST_F(WindowTest, ResizingMovesAndScalesNothing) {
  form->resize(1100, 900);
  Settle();
  EXPECT_EQ(form->PaintBox1.geometry(), QRect(88, 152, 801, 601));
  EXPECT_EQ(form->clearBtn.geometry(), QRect(856, 32, 30, 30));
  form->resize(400, 300);
  Settle();
  EXPECT_EQ(form->PaintBox1.geometry(), QRect(88, 152, 801, 601));
  EXPECT_EQ(form->PictureMap().Width(), 801);
  EXPECT_EQ(form->PictureMap().Height(), 601);
  EXPECT_EQ(form->WorkMap().Width(), 801);
  EXPECT_EQ(form->WorkMap().Height(), 601);
}

TEST_F(WindowTest, BuffersHaveTheDrawingAreaSizeAndAreClippedToThemselves) {
  EXPECT_EQ(form->PictureMap().ClipRect, (TRect{0, 0, 801, 601}));
  EXPECT_EQ(form->WorkMap().ClipRect, (TRect{0, 0, 801, 601}));
  EXPECT_EQ(form->PreviewMap().Width(), 32);
  EXPECT_EQ(form->PreviewMap().Height(), 24);
  EXPECT_EQ(form->PreviewMap().ClipRect, (TRect{0, 0, 32, 24}));
}

namespace {

struct PixelWord {
  int x, y;
  std::uint32_t word;
};

// Background, strong lines every 40 pixels and thin ones between; crossings
// take the horizontal line's colour.
const PixelWord StartPicture[] = {
    {10, 10, BackgroundWord},  {0, 0, 0x00C0C0FF},    {800, 10, 0x00C0C0FF}, {10, 600, 0x00C0C0FF},
    {20, 40, 0x00C0C0FF},  {20, 20, 0x00E0E0FF},  {40, 20, 0x00E0E0FF},  {780, 10, 0x00E0E0FF},
    {10, 580, 0x00E0E0FF}, {799, 599, BackgroundWord}, {800, 600, 0x00C0C0FF},
};

}  // namespace

// The start picture the tool tests paint for themselves is the window's.
TEST_F(WindowTest, StartPictureIsTheOneTheToolTestsPaint) {
  TXBitmap painted;
  painted.SetWidth(form->PictureMap().Width());
  painted.SetHeight(form->PictureMap().Height());
  PaintStartPicture(painted);
  EXPECT_TRUE(SamePixels(form->PictureMap(), painted));
}

TEST_F(WindowTest, StartPictureIsTheGridAndTheDrawingAreaShowsIt) {
  const QImage shown = Shown(form->PaintBox1);
  for (const PixelWord& p : StartPicture) {
    SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
    EXPECT_EQ(form->PictureMap().ScanLine(p.y)[p.x], p.word);
    EXPECT_EQ(form->WorkMap().ScanLine(p.y)[p.x], p.word);
    EXPECT_EQ(Rgb(shown, p.x, p.y), ShownColour(p.word));
  }
}

namespace {

struct FramePixel {
  int x, y;
  std::uint32_t rgb;
};

constexpr std::uint32_t Black = 0x000000, Grey = 0x808080;

// Two rings round each box: black top row and left column, grey bottom row and
// right column; top corners black, bottom corners grey.
const FramePixel Frames[] = {
    // PaintBox1 at (88, 152), 801 x 601: outer ring (86, 150)-(890, 754).
    {86, 150, Black}, {890, 150, Black}, {86, 754, Grey}, {890, 754, Grey}, {400, 150, Black},
    {86, 400, Black}, {400, 754, Grey}, {890, 400, Grey}, {86, 753, Black}, {890, 151, Grey},
    // inner ring (87, 151)-(889, 753)
    {87, 151, Black}, {889, 151, Black}, {87, 753, Grey}, {889, 753, Grey}, {500, 151, Black},
    {87, 500, Black}, {500, 753, Grey}, {889, 500, Grey},
    // PaintBox2 at (88, 32), 65 x 65: outer ring (86, 30)-(154, 98), inner (87, 31)-(153, 97).
    {86, 30, Black}, {154, 30, Black}, {86, 98, Grey}, {154, 98, Grey}, {120, 30, Black},
    {86, 60, Black}, {120, 98, Grey}, {154, 60, Grey}, {87, 31, Black}, {153, 31, Black},
    {87, 97, Grey}, {153, 97, Grey}, {120, 97, Grey}, {153, 60, Grey},
};

}  // namespace

TEST_F(WindowTest, FramesAreSunkenTwoPixelRingsOnTheWindowSurface) {
  const QImage surface = WindowSurface();
  const std::uint32_t face = Rgb(surface, 85, 400);
  EXPECT_NE(face, Black);
  EXPECT_NE(face, Grey);
  for (const FramePixel& p : Frames)
    EXPECT_EQ(Rgb(surface, p.x, p.y), p.rgb) << "(" << p.x << ", " << p.y << ")";
  // Nothing just outside the frames.
  EXPECT_EQ(Rgb(surface, 85, 149), face);
  EXPECT_EQ(Rgb(surface, 891, 755), face);
  EXPECT_EQ(Rgb(surface, 155, 99), face);
}

TEST_F(WindowTest, DrawingAreaShowsWorkMapColoursWithoutTheHighByte) {
  TXBitmap& work = form->WorkMap();
  // A few words with every byte in use, the high byte included.
  work.ScanLine(0)[0] = 0xAB123456;
  work.ScanLine(300)[400] = 0xFF0000FF;
  work.ScanLine(600)[800] = 0x01FEDCBA;
  work.SetPenLevel(0);
  work.SetPenColor(0x3366CC);
  work.SetPenWidth(3);
  work.PenLine(30, 500, 700, 40);
  form->ShowWork();
  const QImage shown = Shown(form->PaintBox1);
  ASSERT_EQ(shown.size(), QSize(801, 601));
  EXPECT_TRUE(ComparePixelWords(
      801, 601, [&](int x, int y) { return Rgb(shown, x, y); },
      [&](int x, int y) { return ShownColour(work.ScanLine(y)[x]); }));
}

TEST_F(WindowTest, ShowWorkRectPutsOnlyThatRectangleOnScreen) {
  TXBitmap& work = form->WorkMap();
  work.FillRect({0, 0, 801, 601}, 0x00FF00);  // green everywhere in WorkMap only
  form->ShowWorkRect({-5, -5, 10, 20});
  const QImage shown = Shown(form->PaintBox1);
  EXPECT_EQ(Rgb(shown, 0, 0), 0x00FF00u);
  EXPECT_EQ(Rgb(shown, 9, 19), 0x00FF00u);
  EXPECT_EQ(Rgb(shown, 10, 10), ShownColour(form->PictureMap().ScanLine(10)[10]));
  EXPECT_EQ(Rgb(shown, 5, 20), ShownColour(form->PictureMap().ScanLine(20)[5]));
  form->ShowWorkRect({790, 590, 900, 700});
  EXPECT_EQ(Rgb(Shown(form->PaintBox1), 800, 600), 0x00FF00u);
}

TEST_F(WindowTest, ClearAfterDrawingGivesExactlyTheStartPictureAndKeepsTheSettings) {
  const Words start = WordsOf(form->PictureMap());
  TXBitmap& picture = form->PictureMap();
  picture.SetPenLevel(0);
  picture.SetPenColor(0x0000FF);
  picture.SetPenWidth(4);
  picture.PenLine(10, 10, 790, 590);
  picture.FillRect({100, 100, 200, 200}, 0x123456);
  form->ShowPicture();
  toolNr = 2;
  penSize = 3;
  patternNr = 9;
  drawColor = 0x00FF00;

  QTest::mouseClick(&form->clearBtn, Qt::LeftButton);

  EXPECT_TRUE(SamePixels(form->PictureMap(), start));
  EXPECT_TRUE(SamePixels(form->WorkMap(), start));
  const QImage shown = Shown(form->PaintBox1);
  EXPECT_EQ(Rgb(shown, 150, 150), ShownColour(start[150 * 801 + 150]));
  EXPECT_EQ(Rgb(shown, 400, 300), ShownColour(form->PictureMap().ScanLine(300)[400]));
  EXPECT_EQ(toolNr, 2);
  EXPECT_EQ(penSize, 3);
  EXPECT_EQ(patternNr, 9);
  EXPECT_EQ(drawColor, 0x00FF00u);
}

TEST_F(WindowTest, StartsWithABlackSwatchAnEmptyStatusAndNoTool) {
  EXPECT_EQ(toolNr, NoTool);
  EXPECT_EQ(penSize, 1);
  EXPECT_EQ(patternNr, 0);
  EXPECT_EQ(drawColor, 0u);
  EXPECT_EQ(form->msgtext.Caption(), "");
  const QImage swatch = Shown(form->PaintBox2);
  for (const QPoint p : {QPoint(0, 0), QPoint(64, 64), QPoint(32, 32), QPoint(64, 0)})
    EXPECT_EQ(Rgb(swatch, p.x(), p.y()), 0u) << p.x() << ", " << p.y();
}

TEST_F(WindowTest, LinkPictureOpensTheMakersPageAndIsTheOnlyHint) {
  std::vector<std::string> opened;
  const TShellOpenHandler previous = SetShellOpenHandler([&](const std::string& a) {
    opened.push_back(a);
    return true;
  });
  QTest::mouseClick(&form->Image3, Qt::LeftButton, {}, QPoint(40, 9));
  SetShellOpenHandler(previous);

  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], TINTWELL_WEBSITE);
  EXPECT_TRUE(opened[0].starts_with("https://"));
  EXPECT_TRUE(opened[0].ends_with("/math"));
  EXPECT_EQ(form->Image3.toolTip(), QString("visit website"));
  EXPECT_EQ(form->Image3.cursor().shape(), Qt::PointingHandCursor);
  for (const QWidget* child : form->findChildren<QWidget*>()) {
    if (child == &form->Image3) continue;
    EXPECT_TRUE(child->toolTip().isEmpty()) << child->metaObject()->className();
  }
}

TEST_F(WindowTest, LinkPictureIsDrawnTransparentAndToolPicturesAreHidden) {
  EXPECT_FALSE(form->Image1.isVisible());
  EXPECT_FALSE(form->Image2.isVisible());
  ASSERT_EQ(form->Image3.Picture().size(), QSize(79, 19));
  const QImage surface = WindowSurface();
  const std::uint32_t face = Rgb(surface, 805, 92);
  // The corner pixel has the bottom-left pixel's colour: the face shows through.
  EXPECT_EQ(Rgb(surface, 808, 88 + 18), face);
  EXPECT_EQ(Rgb(surface, 808, 88), face);
  // The middle of the tab is the picture's own colour.
  EXPECT_EQ(Rgb(surface, 808 + 4, 88 + 9), form->Image3.Picture().pixel(4, 9) & 0xFFFFFFu);
}

// Read without the toolkit's image readers, the compiled-in pictures are what
// those readers make of them.
TEST_F(WindowTest, PicturesAreWhatTheToolkitsReadersMakeOfTheirFiles) {
  const struct {
    const TImage& image;
    const char* file;
  } pictures[] = {{form->Image1, ":/freehand.pbm"}, {form->Image2, ":/fill.pbm"}, {form->Image3, ":/link.xpm"}};
  for (const auto& p : pictures) {
    const QImage expected = QImage(QString::fromLatin1(p.file)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << p.file;
    EXPECT_EQ(p.image.Picture(), expected) << p.file;
  }
}

TEST_F(WindowTest, ToolHostMessagesGoToTheReplaceableMessageBox) {
  std::vector<std::string> shown;
  const TMessageHandler previous = SetMessageHandler([&](const std::string& t) { shown.push_back(t); });
  static_cast<TToolHost&>(*form).ShowMessage("buffer full");
  SetMessageHandler(previous);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "buffer full");
}

namespace {

struct PointerStep {
  enum Kind { PressStep, MoveStep, ReleaseStep } kind;
  QPoint at;
  std::uint8_t action;
};

}  // namespace

// The drawing area hands every pointer event to the tools as it comes; while
// the button is held it keeps the pointer, so points outside arrive as they are.
TEST_F(WindowTest, DrawingAreaPassesPointerEventsOnEvenOutsideWhileHeld) {
  const PointerStep steps[] = {
      {PointerStep::MoveStep, {400, 300}, maMove},  // no button held: moves arrive too
      {PointerStep::PressStep, {10, 20}, maPress},
      {PointerStep::MoveStep, {0, 1}, maMove},          // (0, 0) means the centre to QTest
      {PointerStep::MoveStep, {-30, 700}, maMove},      // left of and below the area
      {PointerStep::MoveStep, {-80, -140}, maMove},     // over the palettes
      {PointerStep::ReleaseStep, {900, -5}, maRelease},  // released outside
  };
  QWidget* area = &form->PaintBox1;
  // A move to where the pointer already is gets dropped; start from elsewhere.
  QTest::mouseMove(area, QPoint(3, 3));
  for (const PointerStep& s : steps) {
    switch (s.kind) {
      case PointerStep::PressStep: QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, s.at); break;
      case PointerStep::MoveStep: QTest::mouseMove(area, s.at); break;
      case PointerStep::ReleaseStep: QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, s.at); break;
    }
    EXPECT_EQ(mouseAction, s.action) << s.at.x() << ", " << s.at.y();
    EXPECT_EQ(mousePos, (TPoint16{static_cast<std::int16_t>(s.at.x()), static_cast<std::int16_t>(s.at.y())}));
  }
  // No tool: nothing was drawn.
  EXPECT_TRUE(SamePixels(form->WorkMap(), form->PictureMap()));
}
