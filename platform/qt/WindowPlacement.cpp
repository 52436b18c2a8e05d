/*
 * Takes half the outer size from the area's centre, then clamps to its left and top.
 */
#include "WindowPlacement.h"

#include <algorithm>

QPoint CentredPlacement(const QSize& outer, const QRect& available) {
  const QPoint centred = available.center() - QPoint(outer.width() / 2, outer.height() / 2);
  return {std::max(centred.x(), available.left()), std::max(centred.y(), available.top())};
}
