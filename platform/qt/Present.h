#pragma once
// How a bitmap's pixel words look on screen: bits 16-23 red, 8-15 green, 0-7
// blue, fully opaque; bits 24-31 are not shown.
#include <QImage>
#include <QPainter>
#include <QPoint>

#include "TBitmap.h"
#include "Types.h"

// Copies the part of `from` (bitmap coordinates, cut to the bitmap) to `image`
// moved by (dx, dy), cut to the image, converting each word as above. Returns
// the rectangle of the image that was written (empty when none was). Allocates
// nothing: the image must be 32 bits per pixel.
TRect PresentRect(const TBitmap& bitmap, const TRect& from, QImage& image, std::int32_t dx, std::int32_t dy);

// A new top-down image of the whole bitmap.
QImage ToImage(const TBitmap& bitmap);

// The image a painter draws into when that is a window's backing store (or
// another image) of 32-bit words at one pixel per pixel, reached from the
// painter's coordinates by a whole-pixel move, which goes to `offset`; null
// otherwise (a grab into a pixmap, a scaled screen). The store may be
// premultiplied: an opaque premultiplied word is the same word as in
// Format_RGB32, which is what PresentRect writes.
QImage* BackingImage(QPainter& painter, QPoint& offset);
