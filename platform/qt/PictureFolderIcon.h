#pragma once
// An icon made of the pictures compiled in under one resource folder, one for
// each size. It keeps only their names and sizes (read from the headers) and
// decodes a picture each time one is asked for: the window's icon is handed
// to the display once, and seven decoded pictures kept for nothing else would
// stay resident all the while (the 256-pixel one alone is 256 KiB).
#include <QIcon>
#include <QString>

// A picture the toolkit cannot read is left out; an empty or missing folder
// gives a null icon.
QIcon PictureFolderIcon(const QString& folder);
