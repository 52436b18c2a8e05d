/*
 * Maps Qt's modifier flags to the ssShift, ssAlt and ssCtrl bits.
 */
#include "InputTypes.h"

TShiftState ShiftOfModifiers(Qt::KeyboardModifiers keys) {
  TShiftState shift = 0;
  if (keys & Qt::ShiftModifier) shift |= ssShift;
  if (keys & Qt::AltModifier) shift |= ssAlt;
  if (keys & Qt::ControlModifier) shift |= ssCtrl;
  return shift;
}
