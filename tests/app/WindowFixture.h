#pragma once
// One freshly built main window per test, shown on the offscreen screen. The
// window puts the tools' program-wide values back to their start; they are put
// back again once it is gone.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <memory>

#include "Unit1.h"

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>();
    form->ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Settle();
  }
  void TearDown() override {
    form.reset();
    ResetTools();
  }

  // Lets pending paints and updates run.
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  // What the window shows, controls included, in client coordinates.
  QImage WindowSurface() {
    Settle();
    return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  QImage Shown(QWidget& widget) {
    Settle();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  std::unique_ptr<TForm1> form;
};

// The colour a pixel word shows as, 0xRRGGBB.
inline std::uint32_t ShownColour(std::uint32_t word) { return word & 0x00FFFFFFu; }
inline std::uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0x00FFFFFFu; }
