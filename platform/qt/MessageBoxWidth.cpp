/*
 * Measures the title in bold: 200 wide, 20 high gives 360.
 */
#include "MessageBoxWidth.h"

#include <QFontMetrics>

int MessageBoxTitleRoom(const QString& title, const QFont& titleFont) {
  QFont bold = titleFont;
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  return metrics.horizontalAdvance(title) + 8 * metrics.height();
}
