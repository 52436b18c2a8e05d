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
  if ((host.History().*step)(host.PictureMap())) host.ShowPicture();
}
}  // namespace

void BeginStep() {
  if (DragInProgress()) ToolHost().RefreshWork();
}

void EndStep(const TRect& bound) {
  TToolHost& host = ToolHost();
  host.History().Record(host.PictureMap(), host.WorkMap(), bound);
}

void CancelDrag() {
  const bool drawing = DragInProgress();
  dragState = dsIdle;
  if (!drawing) return;
  ToolHost().ShowPicture();
  workDrawn = {};
}

void UndoStep() { TakeStep(&TPictureHistory::Undo); }

void RedoStep() { TakeStep(&TPictureHistory::Redo); }
