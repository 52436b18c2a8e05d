// Changes of the picture as steps of the history: recording, undo and redo,
// and cancelling a drag.
#include "Unit2.h"

void BeginStep() {
  if (dragState != dsIdle) ToolHost().RefreshWork();
}

void EndStep(const TRect& bound) {
  TToolHost& host = ToolHost();
  host.History().Record(host.PictureMap(), host.WorkMap(), bound);
}

void CancelDrag() {
  if (dragState == dsIdle) return;
  dragState = dsIdle;
  ToolHost().ShowPicture();
}

void UndoStep() {
  if (dragState != dsIdle) {
    CancelDrag();
    return;
  }
  TToolHost& host = ToolHost();
  if (host.History().Undo(host.PictureMap())) host.ShowPicture();
}

void RedoStep() {
  if (dragState != dsIdle) {
    CancelDrag();
    return;
  }
  TToolHost& host = ToolHost();
  if (host.History().Redo(host.PictureMap())) host.ShowPicture();
}
