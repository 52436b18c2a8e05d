/*
 * Translates Qt key events by range or by switch.
 */
#include "KeyInput.h"

std::optional<TKeyCode> KeyOf(const QKeyEvent& event) {
  if (event.modifiers() & Qt::MetaModifier) return std::nullopt;
  const int key = event.key();
  // Qt numbers letters and digits consecutively, so the offset carries over: Key_C is Key_A + 2
  // and gives 'A' + 2, 'C'.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<TKeyCode>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<TKeyCode>('0' + (key - Qt::Key_0));
  if (key == Qt::Key_Escape) return vkEscape;
  return std::nullopt;
}

std::optional<TNavigationKey> NavigationKeyOf(const QKeyEvent& event) {
  // Masking the keypad flag lets keypad arrows through, while Shift+Left leaves a bit set.
  if (event.modifiers() & ~Qt::KeypadModifier) return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Left: return TNavigationKey::nkLeft;
    case Qt::Key_Right: return TNavigationKey::nkRight;
    case Qt::Key_Up: return TNavigationKey::nkUp;
    case Qt::Key_Down: return TNavigationKey::nkDown;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: return TNavigationKey::nkPress;
    default: return std::nullopt;
  }
}

TShiftState ShiftOf(const QKeyEvent& event) { return ShiftOfModifiers(event.modifiers()); }
