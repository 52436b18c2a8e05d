#include "QtConvert.h"

#include <QFontDatabase>
#include <QPalette>
#include <QString>
#include <QStringList>

std::uint32_t ColorToRgb(TColor c) {
  const std::uint32_t r = c & 0xFFu;
  const std::uint32_t g = (c >> 8) & 0xFFu;
  const std::uint32_t b = (c >> 16) & 0xFFu;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

TColor RgbToColor(std::uint32_t rgb) {
  const std::uint32_t r = (rgb >> 16) & 0xFFu;
  const std::uint32_t g = (rgb >> 8) & 0xFFu;
  const std::uint32_t b = rgb & 0xFFu;
  return r | (g << 8) | (b << 16);
}

QColor ToQColor(TColor c) { return QColor::fromRgb(ColorToRgb(c)); }

namespace {

// Told a family that is installed, the toolkit takes it as it is; told one that
// is not, it asks fontconfig to rank every installed font against it to find a
// stand-in, a millisecond or more at the first text. Which families are
// installed it knows once it has listed them, which its first text does anyway.
QString InstalledFamily(const std::string& name) {
  const QString family = QString::fromStdString(name);
  if (QFontDatabase::families().contains(family, Qt::CaseInsensitive)) return family;
  return QStringLiteral("Liberation Sans");
}

}  // namespace

QFont ToQFont(const TFont& font) {
  QFont qfont;
  qfont.setFamilies({InstalledFamily(font.Name)});
  // Our texts are plain ASCII, which every such family has: no other font need
  // stand by for a missing character.
  qfont.setStyleStrategy(QFont::NoFontMerging);
  qfont.setPixelSize(font.Height < 1 ? 1 : font.Height);
  qfont.setBold(font.Bold);
  return qfont;
}

void SetWidgetFont(QWidget& widget, const TFont& font) {
  widget.setFont(ToQFont(font));
  QPalette colours = widget.palette();
  colours.setColor(QPalette::WindowText, ToQColor(font.Color));
  colours.setColor(QPalette::ButtonText, ToQColor(font.Color));
  widget.setPalette(colours);
}

TColor WindowColorOf(const QWidget* widget) {
  const QPalette palette = widget ? widget->palette() : QPalette();
  return RgbToColor(palette.color(QPalette::Window).rgb());
}

void SetWidgetCursor(QWidget& widget, TCursor cursor) {
  switch (cursor) {
    case TCursor::crDefault: widget.unsetCursor(); return;
    case TCursor::crArrow: widget.setCursor(Qt::ArrowCursor); return;
    case TCursor::crHandPoint: widget.setCursor(Qt::PointingHandCursor); return;
    case TCursor::crCross: widget.setCursor(Qt::CrossCursor); return;
  }
}
