// TLinkedScrollBar: one of a pair of scroll bars whose upper member never goes below
// the lower one (Max speed and Min speed). The first setting of each bar (the transfer
// at set-up) is taken as it stands; from then on every setting, whether the user drags,
// clicks or pages, or the program sets a value, is held against the partner's thumb:
// the upper bar cannot go below it, the lower bar cannot go above it.
//
//   auto* upper = NewChild<TLinkedScrollBar>(this, 1106, true);
//   auto* lower = NewChild<TLinkedScrollBar>(this, 1107, false);
//   upper->SetPartner(lower); lower->SetPartner(upper);
#pragma once

#include "objects/TScrollBar.h"

class TLinkedScrollBar : public TScrollBar {
 public:
  // The object for the scroll bar with this id in the parent dialog's template; the
  // upper one of a pair (isUpper) never goes below its partner, the lower never above.
  TLinkedScrollBar(TWindowsObject* parent, int resourceId, bool isUpper);

  TLinkedScrollBar* Partner = nullptr;  // not owned
  bool IsUpper;
  bool Primed = false;

  void SetPartner(TLinkedScrollBar* bar) { Partner = bar; }
  // Until a partner with a control is there, a setting is taken unchecked.
  void SetPosition(int position) override;
};
