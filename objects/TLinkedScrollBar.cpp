/*
 * Holds a new position against the partner's thumb, then lets the base class clamp it to the
 * range.
 */
#include "objects/TLinkedScrollBar.h"

#include "platform/controls/ControlMessages.h"

TLinkedScrollBar::TLinkedScrollBar(TWindowsObject* parent, int resourceId, bool isUpper)
    : TScrollBar(parent, resourceId), IsUpper(isUpper) {}

void TLinkedScrollBar::SetPosition(int position) {
  if (!HWindow) return;  // nothing shown yet: the first real setting still primes the bar
  if (!Primed || !Partner || !Partner->HWindow) {
    TScrollBar::SetPosition(position);
    Primed = true;
    return;
  }
  // With the partner at 40, an upper bar asked for 30 and a lower one asked for 50 both go to 40.
  int partner = GetScrollPos(Partner->HWindow, SB_CTL);
  if (IsUpper)
    position = partner > position ? partner : position;
  else
    position = partner < position ? partner : position;
  TScrollBar::SetPosition(position);
}
