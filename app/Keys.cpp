// The keys. A palette key clicks its button as the pointer would, so the
// settings, the button faces and the status line follow through the same
// handlers. Only Esc and the Ctrl keys reach the drawing; no key clears it.
#include "TClipboard.h"
#include "Unit1.h"

namespace {

struct TPaletteKey {
  TKeyCode key;
  TZorArrayBtn TForm1::*grid;
  std::uint8_t button;
};

// As people know them from other drawing programs: the tools by a letter of
// their name (P for the pencil), the pen widths by their number of pixels.
constexpr TPaletteKey PaletteKeys[] = {
    {'L', &TForm1::menuBtn, 0},  {'E', &TForm1::menuBtn, 1},  {'R', &TForm1::menuBtn, 2},
    {'P', &TForm1::menuBtn, 3},  {'F', &TForm1::menuBtn, 4},  {'1', &TForm1::widthBtn, 0},
    {'2', &TForm1::widthBtn, 1}, {'3', &TForm1::widthBtn, 2}, {'4', &TForm1::widthBtn, 3},
};

}  // namespace

void TForm1::FormKeyDown(TKeyCode key, TShiftState shift) {
  const TShiftState held = shift & (ssShift | ssAlt | ssCtrl);
  if (held == 0) {
    if (key == vkEscape) {
      CancelDrag();
      return;
    }
    // The pointer cannot reach the palettes while it drags, and a setting
    // changed under a rubber band would commit something other than it shows.
    if (DragInProgress()) return;
    for (const TPaletteKey& k : PaletteKeys)
      if (k.key == key) (this->*k.grid).ClickBtn(k.button);
    return;
  }
  if (held == ssCtrl) {
    if (key == 'Z') UndoStep();
    if (key == 'Y') RedoStep();
    if (key == 'C') CopyPicture();
    return;
  }
  if (held == (ssCtrl | ssShift) && key == 'Z') RedoStep();
}

void TForm1::CopyPicture() { CopyToClipboard(*pictureMap_); }
