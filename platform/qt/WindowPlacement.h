#pragma once
// Where a window opens: centred on the screen's available area where it fits.
// Where it does not, its top-left corner, the title bar's, stays inside the
// area, so that the window can still be taken and moved.
#include <QPoint>
#include <QRect>
#include <QSize>

// outer is the window's size with its frame.
QPoint CentredPlacement(const QSize& outer, const QRect& available);
