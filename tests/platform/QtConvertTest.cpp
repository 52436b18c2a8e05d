// Our values in the toolkit's terms: colour order, fonts with their fallback
// family, text colours and pointer shapes.
#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QFontInfo>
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
  const char* family;  // the family the text is drawn in
};

// Names the case in CTest's list by its font rather than by the bytes of the value.
void PrintTo(const FontCase& c, std::ostream* os) {
  *os << c.font.Name << " " << c.font.Height << (c.font.Bold ? " bold" : "");
}

class FontConversion : public ::testing::TestWithParam<FontCase> {};

// A family that is not installed gives way to the metric twin of Arial, so
// text keeps its size; a height below 1 still gives a usable font; no other
// family is merged in for characters the family lacks.
TEST_P(FontConversion, KeepsSizeAndWeightInTheInstalledFamilyOrArialsTwin) {
  const FontCase& c = GetParam();
  const QFont qfont = ToQFont(c.font);
  EXPECT_EQ(qfont.families(), QStringList{QString::fromLatin1(c.family)});
  EXPECT_EQ(QFontInfo(qfont).family(), QString::fromLatin1(c.family));
  EXPECT_EQ(qfont.pixelSize(), c.pixelSize);
  EXPECT_EQ(qfont.bold(), c.font.Bold);
  EXPECT_EQ(qfont.styleStrategy() & QFont::NoFontMerging, QFont::NoFontMerging);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontConversion,
                         ::testing::Values(FontCase{{"Liberation Serif", 12, 0x000000, false}, 12, "Liberation Serif"},
                                           FontCase{{"No Such Family", 24, 0x0000FF, true}, 24, "Liberation Sans"},
                                           FontCase{{"Liberation Serif", 0, 0x000000, false}, 1, "Liberation Serif"}));

// The window's own font: Arial where the machine has it.
TEST(QtConvert, ArialIsTakenWhereInstalledAndItsTwinElsewhere) {
  const bool installed = QFontDatabase::families().contains(QStringLiteral("Arial"));
  EXPECT_EQ(QFontInfo(ToQFont({"Arial", 12, 0x000000, false})).family(), installed ? "Arial" : "Liberation Sans");
}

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
