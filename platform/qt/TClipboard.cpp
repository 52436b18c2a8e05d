/*
 * Converts the bitmap with ToImage and hands the clipboard the result, or does nothing without a
 * clipboard.
 */
#include "TClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "Present.h"

void CopyToClipboard(const TBitmap& bitmap) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return;
  clipboard->setImage(ToImage(bitmap));
}
