#pragma once
#include <QImage>

#include "TBitmap.h"

// A top-down opaque image of the bitmap: pixel bits 16-23 red, 8-15 green,
// 0-7 blue; bits 24-31 are not shown.
QImage ToImage(const TBitmap& bitmap);
