/*
 * Adds up wheel turns into whole notches, the remainder living in the caller's variable.
 */
#include "platform/win/Wheel.h"

#include "platform/win/Messages.h"

int WheelNotches(int& rest, WPARAM wParam) {
  const int turn = GET_WHEEL_DELTA_WPARAM(wParam);
  if ((rest < 0 && turn > 0) || (rest > 0 && turn < 0)) rest = 0;
  const int total = rest + turn;
  const int notches = total / WHEEL_DELTA;  // toward zero: a part-notch either way waits
  // With 120 per notch, rest 80 and turn 70 leave 30.
  rest = total - notches * WHEEL_DELTA;
  return notches;
}
