// WorkMap as the tools keep it: the picture, but for what they drew into it
// since (workDrawn). A move of a rubber band takes back only that box and
// shows only it and the new band's, so that its cost follows the size of the
// shape, not of the picture.
#include "Unit2.h"

void RestoreWork() {
  TToolHost& host = ToolHost();
  host.WorkMap().CopyPixels(host.PictureMap(), workDrawn);
}

void ShowWholePicture() {
  ToolHost().ShowPicture();
  workDrawn = {};
}
