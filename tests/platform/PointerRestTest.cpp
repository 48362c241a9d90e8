// When the saver takes a pointer motion for the user's: not the entry's own motion, not a
// move of a few pixels from where it came to rest.
#include <gtest/gtest.h>

#include "platform/backend/wayland/SaverSeat.h"

namespace {

struct Step {
  char what;  // 'e' entered, 'f' frame, 'm' motion
  double x, y;
};

TEST(PointerRestTest, OnlyAMoveAwayFromWhereThePointerRestsIsTheUsers) {
  struct Case {
    const char* name;
    bool framed;
    std::vector<Step> steps;
    bool user;  // the last motion is the user's
  };
  const Case cases[] = {
      {"the entry's motion, far from the entry", true, {{'e', 10, 10}, {'m', 300, 200}}, false},
      {"a move within the few pixels", true, {{'e', 10, 10}, {'f', 0, 0}, {'m', 18, 2}}, false},
      {"a move past them, in the next frame", true, {{'e', 10, 10}, {'f', 0, 0}, {'m', 19, 10}}, true},
      {"a move past them, up and left", true, {{'e', 100, 100}, {'f', 0, 0}, {'m', 100, 91}}, true},
      {"measured from the entry's motion", true, {{'e', 10, 10}, {'m', 300, 200}, {'f', 0, 0}, {'m', 305, 195}}, false},
      {"small steps that add up", true, {{'e', 10, 10}, {'f', 0, 0}, {'m', 15, 10}, {'f', 0, 0}, {'m', 20, 10}}, true},
      {"a seat without frames: its first motion is the entry's", false, {{'e', 10, 10}, {'m', 50, 50}}, false},
      {"a seat without frames: the next is the user's", false, {{'e', 10, 10}, {'m', 50, 50}, {'m', 70, 50}}, true},
  };
  for (const Case& c : cases) {
    PointerRest rest;
    rest.framed = c.framed;
    bool user = false;
    for (const Step& s : c.steps) {
      if (s.what == 'e') rest.Entered(s.x, s.y);
      if (s.what == 'f') rest.Frame();
      if (s.what == 'm') user = rest.Moved(s.x, s.y);
    }
    EXPECT_EQ(user, c.user) << c.name;
  }
}

}  // namespace
