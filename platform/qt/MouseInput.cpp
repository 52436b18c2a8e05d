/*
 * Translates Qt's mouse buttons, held state and position.
 */
#include "MouseInput.h"

#include <cmath>

std::optional<TMouseButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return TMouseButton::mbLeft;
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    case Qt::NoButton: return std::nullopt;
    default: return TMouseButton::mbExtra;
  }
}

TShiftState ShiftOf(const QMouseEvent& event) {
  TShiftState shift = ShiftOfModifiers(event.modifiers());
  // These are the buttons still held, so a release event no longer includes its own button. Extra
  // buttons set no bit.
  const Qt::MouseButtons buttons = event.buttons();
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}

QPoint PointerPixel(const QMouseEvent& event) {
  const QPointF at = event.position();
  // A bare cast would turn -0.5 into 0, a pixel inside the widget; floor gives -1.
  return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
}
