#pragma once
// The desktop's clipboard.
#include "TBitmap.h"

// Puts the whole bitmap on the clipboard as an opaque image of its size, each
// pixel word in the colour it shows on screen (Present.h).
void CopyToClipboard(const TBitmap& bitmap);
