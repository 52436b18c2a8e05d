// Changes of the picture as steps of the history: recording, undo and redo,
// and cancelling a drag.
#include "Unit2.h"

namespace {
// Undo and redo differ only in the history's direction.
void TakeStep(bool (TPictureHistory::*step)(TBitmap&)) {
  if (DragInProgress()) {
    CancelDrag();
    return;
  }
  TToolHost& host = ToolHost();
  if ((host.History().*step)(host.PictureMap())) ShowWholePicture();
}
}  // namespace

TRect ChangePicture(TPictureChange change) {
  RestoreWork();
  TToolHost& host = ToolHost();
  const TRect bound = change(host.PictureMap());
  host.History().Record(host.PictureMap(), host.WorkMap(), bound);
  return bound;
}

void CancelDrag() {
  const bool drawing = DragInProgress();
  dragState = dsIdle;
  if (drawing) ShowWholePicture();
}

void UndoStep() { TakeStep(&TPictureHistory::Undo); }

void RedoStep() { TakeStep(&TPictureHistory::Redo); }
