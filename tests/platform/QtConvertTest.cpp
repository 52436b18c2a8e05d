// Our values in the toolkit's terms: colour order, fonts with their fallback
// family, text colours and pointer shapes.
#include <gtest/gtest.h>
#include <QStringList>
#include <QWidget>

#include "QtConvert.h"

namespace {

TEST(QtConvert, ConvertsBetweenColourValueAndImageOrder) {
  EXPECT_EQ(ColorToRgb(0x00332211u), 0xFF112233u);
  EXPECT_EQ(RgbToColor(0xFF112233u), 0x00332211u);
  EXPECT_EQ(RgbToColor(ColorToRgb(0x00ABCDEFu)), 0x00ABCDEFu);
  EXPECT_EQ(ToQColor(0x00332211u), QColor(0x11, 0x22, 0x33));
}

struct FontCase {
  TFont font;
  int pixelSize;
};

// Names the case in CTest's list by its font rather than by the bytes of the value.
void PrintTo(const FontCase& c, std::ostream* os) {
  *os << c.font.Name << " " << c.font.Height << (c.font.Bold ? " bold" : "");
}

class FontConversion : public ::testing::TestWithParam<FontCase> {};

// Every font falls back to the metric twin of Arial, so text keeps its size
// on machines without Arial; a height below 1 still gives a usable font.
TEST_P(FontConversion, KeepsNameSizeAndWeightWithTheFallbackFamily) {
  const FontCase& c = GetParam();
  const QFont qfont = ToQFont(c.font);
  EXPECT_EQ(qfont.families(), (QStringList{QString::fromStdString(c.font.Name), "Liberation Sans"}));
  EXPECT_EQ(qfont.pixelSize(), c.pixelSize);
  EXPECT_EQ(qfont.bold(), c.font.Bold);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontConversion,
                         ::testing::Values(FontCase{{"Arial", 12, 0x000000, false}, 12},
                                           FontCase{{"Arial", 24, 0x0000FF, true}, 24},
                                           FontCase{{"DejaVu Sans", 0, 0x000000, false}, 1}));

TEST(QtConvert, WidgetFontColoursTheTextOfWindowsAndButtons) {
  QWidget widget;
  SetWidgetFont(widget, {"Arial", 16, 0x0000FF, true});
  EXPECT_EQ(widget.font().pixelSize(), 16);
  EXPECT_TRUE(widget.font().bold());
  EXPECT_EQ(widget.palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(widget.palette().color(QPalette::ButtonText), QColor(255, 0, 0));
}

TEST(QtConvert, DefaultCursorGivesThePointerShapeBackToTheParent) {
  QWidget parent;
  QWidget child(&parent);
  parent.setCursor(Qt::CrossCursor);
  SetWidgetCursor(child, TCursor::crHandPoint);
  EXPECT_EQ(child.cursor().shape(), Qt::PointingHandCursor);
  SetWidgetCursor(child, TCursor::crDefault);
  EXPECT_FALSE(child.testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(child.cursor().shape(), Qt::CrossCursor);
}

}  // namespace
