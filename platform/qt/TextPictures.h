#pragma once
// The two text formats the window's pictures are kept in, read without the
// toolkit's image readers: the first of those looks through every image
// plugin installed before it reads anything, most of a millisecond of the
// start for three small pictures.
#include <QByteArray>
#include <QImage>

// A portable bitmap (P1, or its packed form P4): 1 is black, 0 white. Null for
// anything else, or for a bitmap cut short.
QImage ReadPortableBitmap(const QByteArray& data);
// An X pixmap: the strings of its C source handed to the toolkit's own
// reader. Null where it cannot be read.
QImage ReadPixmapText(const QByteArray& data);
