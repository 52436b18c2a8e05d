/*
 * Builds a QFont from name, height and weight, raising heights below 1 to 1 because QFont takes
 * only positive pixel sizes.
 */
#include "TFontQt.h"

#include <QString>
#include <QStringList>

QFont ToQFont(const TFont& font) {
  QFont qfont;
  qfont.setFamilies({QString::fromStdString(font.Name), QStringLiteral("Liberation Sans")});
  qfont.setPixelSize(font.Height < 1 ? 1 : font.Height);
  qfont.setBold(font.Bold);
  return qfont;
}
