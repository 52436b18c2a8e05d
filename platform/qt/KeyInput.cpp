#include "KeyInput.h"

std::optional<TKeyCode> KeyOf(const QKeyEvent& event) {
  if (event.modifiers() & Qt::MetaModifier) return std::nullopt;
  const int key = event.key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<TKeyCode>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<TKeyCode>('0' + (key - Qt::Key_0));
  if (key == Qt::Key_Escape) return vkEscape;
  return std::nullopt;
}

TShiftState ShiftOf(const QKeyEvent& event) { return ShiftOfModifiers(event.modifiers()); }
