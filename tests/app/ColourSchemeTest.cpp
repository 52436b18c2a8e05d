// The window under the desktop's colour schemes: whatever palette the toolkit
// is given, the window shows exactly what it shows under the default one, and
// its message box takes the window's font and colours and is wide enough for
// its title.
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QStyle>
#include <QTimer>

#include "MessageBoxWidth.h"
#include "PaletteInput.h"
#include "TMessageBox.h"
#include "WindowFixture.h"

namespace {

struct Scheme {
  const char* name;
  QColor window, windowText, button, buttonText;
};

void PrintTo(const Scheme& s, std::ostream* os) { *os << s.name; }

// Dark faces with light text, as desktops' dark schemes have them, and a light
// one far from the default's grey.
const Scheme Schemes[] = {
    {"darker", QColor(0x22, 0x20, 0x20), Qt::white, QColor(0x42, 0x42, 0x45), Qt::white},
    {"black", Qt::black, Qt::white, Qt::black, Qt::yellow},
    {"midgrey", QColor(0x80, 0x80, 0x80), Qt::black, QColor(0x60, 0x60, 0x60), Qt::white},
    {"beige", QColor(0xF5, 0xE6, 0xC8), QColor(0x30, 0x20, 0x10), QColor(0xE0, 0xD0, 0xB0), Qt::black},
};

QPalette PaletteOf(const Scheme& s) {
  QPalette p(s.button, s.window);
  p.setColor(QPalette::WindowText, s.windowText);
  p.setColor(QPalette::ButtonText, s.buttonText);
  p.setColor(QPalette::Text, s.windowText);
  p.setColor(QPalette::Base, s.window);
  return p;
}

// The toolkit's palette for the test's span, as a desktop's scheme would set it.
class AppPalette {
 public:
  explicit AppPalette(const QPalette& p) : previous_(QApplication::palette()) { QApplication::setPalette(p); }
  ~AppPalette() { QApplication::setPalette(previous_); }

 private:
  QPalette previous_;
};

}  // namespace

class ColourSchemeTest : public WindowTest, public ::testing::WithParamInterface<Scheme> {
 protected:
  // The window after a click on a tool, so that the status line shows text and
  // a raised, a highlighted and a pressed face show.
  QImage WithStatus() {
    ClickButton(form->menuBtn, 1);
    HoverButton(form->menuBtn, 2);
    return WindowSurface();
  }
};

TEST_P(ColourSchemeTest, WindowOpenedUnderTheSchemeShowsTheDefaultPicture) {
  const QImage light = WithStatus();
  const AppPalette scheme(PaletteOf(GetParam()));
  OpenWindow();
  EXPECT_TRUE(SameImage(WithStatus(), light));
  EXPECT_EQ(form->msgtext.palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_P(ColourSchemeTest, SchemeChangedWhileTheWindowIsOpenChangesNothing) {
  const QImage light = WithStatus();
  const AppPalette scheme(PaletteOf(GetParam()));
  form->update();
  EXPECT_TRUE(SameImage(WindowSurface(), light));
}

INSTANTIATE_TEST_SUITE_P(Schemes, ColourSchemeTest, ::testing::ValuesIn(Schemes),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct SeenBox {
  bool seen = false;
  QString text, title;
  QFont font;
  QColor face, ink;
  int width = 0;
};

// Shows text in the real box, reads the box once it is up and presses its OK.
SeenBox ShowAndRead(const std::string& text) {
  SeenBox seen;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = {true,
            box->text(),
            box->windowTitle(),
            box->font(),
            box->palette().color(QPalette::Window),
            box->palette().color(QPalette::WindowText),
            box->width()};
    box->button(QMessageBox::Ok)->click();
  });
  const TMessageHandler previous = SetMessageHandler({});
  ShowMessage(text);
  SetMessageHandler(previous);
  return seen;
}

}  // namespace

TEST_P(ColourSchemeTest, MessageBoxTakesTheWindowsFontAndColoursAndFitsItsTitle) {
  const AppPalette scheme(PaletteOf(GetParam()));
  OpenWindow();
  form->activateWindow();
  const SeenBox box = ShowAndRead("buffer full");
  ASSERT_TRUE(box.seen) << "no message box came up";
  EXPECT_EQ(box.text, QString("buffer full"));
  EXPECT_EQ(box.font, form->font());
  EXPECT_EQ(box.face, form->palette().color(QPalette::Window));
  EXPECT_EQ(box.ink, QColor(Qt::black));
  EXPECT_GE(box.width, MessageBoxTitleRoom(box.title, QApplication::font("QMdiSubWindowTitleBar")));
}

// Under another style the window keeps the same light face: only the clear
// button, which the style draws, looks otherwise.
TEST_F(WindowTest, WindowUnderAnotherStyleKeepsItsFaceAndEveryOwnPixel) {
  const QImage light = WindowSurface();
  const QString previousName = QApplication::style()->name();
  ASSERT_NE(QApplication::setStyle(QStringLiteral("Windows")), nullptr);
  const AppPalette scheme(PaletteOf(Schemes[0]));
  OpenWindow();
  QImage seen = WindowSurface();
  form.reset();
  QApplication::setStyle(previousName);
  QImage expected = light;
  const QRect button(856, 32, 30, 30);
  for (QImage* image : {&seen, &expected})
    for (int y = button.top(); y <= button.bottom(); ++y)
      for (int x = button.left(); x <= button.right(); ++x) image->setPixel(x, y, 0);
  EXPECT_TRUE(SameImage(seen, expected));
}
