#pragma once
// One freshly built main window per test, shown on the offscreen screen. The
// window puts the tools' program-wide values back to their start; they are put
// back again once it is gone. Messages go to `messages` instead of a dialog.
// The expected pictures start from the window's start picture.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "ExpectedShape.h"
#include "PixelWords.h"
#include "Present.h"
#include "Settle.h"
#include "ShownImages.h"
#include "TMessageBox.h"
#include "Unit1.h"

class WindowTest : public ::testing::Test, protected TExpectedPictures {
 protected:
  void SetUp() override {
    previousHandler = SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
    OpenWindow();
    KeepStartPicture(form->PictureMap());
  }
  void TearDown() override {
    form.reset();
    ResetTools();
    SetMessageHandler(previousHandler);
  }

  // A new window in place of the one there is.
  void OpenWindow() {
    form.reset();
    form = std::make_unique<TForm1>();
    form->ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Settle();
  }

  // What the window shows, controls included, in client coordinates.
  QImage WindowSurface() {
    Settle();
    return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // What the window's backing store holds where widget lies: what went on
  // screen. (A grab would paint the widget afresh, and the drawing area paints
  // from WorkMap itself, so a grab could not show a part left unpresented.)
  QImage Shown(QWidget& widget) {
    Settle();
    const QPoint at = widget.mapTo(form.get(), QPoint(0, 0));
    const QPixmap store =
        QGuiApplication::primaryScreen()->grabWindow(form->winId(), at.x(), at.y(), widget.width(), widget.height());
    return store.toImage().convertToFormat(QImage::Format_RGB32);
  }

  // The drawing area and real left-button events on it.
  QWidget* Area() { return &form->PaintBox1; }
  QImage Screen() { return Shown(form->PaintBox1); }
  void Press(TPos p) { QTest::mousePress(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y)); }
  void Move(TPos p) { QTest::mouseMove(Area(), QPoint(p.x, p.y)); }
  void Release(TPos p) { QTest::mouseRelease(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y)); }
  void Click(TPos p) { QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y)); }
  // Pressed at the first point, moved through the ones between, released at the last.
  void Drag(const std::vector<TPos>& path) {
    Press(path.front());
    for (std::size_t i = 1; i + 1 < path.size(); ++i) Move(path[i]);
    Release(path.back());
  }
  // Pressed at from, moved through the middle to to and released there.
  void Drag(TPos from, TPos to) { Drag({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to, to}); }

  // WorkMap is the picture, and the drawing area shows it.
  void ExpectPictureShown() {
    EXPECT_TRUE(SamePixels(form->WorkMap(), form->PictureMap()));
    EXPECT_TRUE(SameImage(Screen(), ToImage(form->PictureMap())));
  }

  std::unique_ptr<TForm1> form;
  std::vector<std::string> messages;
  TMessageHandler previousHandler;
};

// The colour a pixel word shows as, 0xRRGGBB.
inline std::uint32_t ShownColour(std::uint32_t word) { return word & 0x00FFFFFFu; }
inline std::uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0x00FFFFFFu; }
