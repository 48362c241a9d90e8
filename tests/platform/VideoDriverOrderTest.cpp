#include "platform/backend/sdl/VideoDriverOrder.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoDriverOrder, WaylandIsLeftOutOnlyWhenNoCompositorCanBeFound) {
  struct Case {
    const char *display, *socket, *runtime;
    bool none;
  } cases[] = {
      {nullptr, nullptr, nullptr, true},
      {"", "", "", true},                           // set but empty is not set
      {nullptr, nullptr, "run/user", true},         // a relative runtime folder is not looked in
      {nullptr, nullptr, "/run/user/1000", false},  // the default socket may be there
      {"wayland-1", nullptr, nullptr, false},       // the library says why it cannot connect
      {"/run/w/wayland-0", nullptr, nullptr, false},
      {nullptr, "5", nullptr, false},  // a connection handed down needs no folder
  };
  for (const Case& c : cases) {
    WaylandSources s{c.display, c.socket, c.runtime};
    EXPECT_EQ(NoWaylandToFind(s), c.none)
        << (c.display ? c.display : "-") << " " << (c.socket ? c.socket : "-") << " " << (c.runtime ? c.runtime : "-");
  }
}

TEST(VideoDriverOrder, TheListKeepsSdlsOrderWithoutWayland) {
  EXPECT_EQ(DriversWithoutWayland({"x11", "wayland", "KMSDRM", "offscreen", "dummy"}), "x11,KMSDRM,offscreen,dummy");
  EXPECT_EQ(DriversWithoutWayland({"wayland", "x11"}), "x11");
  EXPECT_EQ(DriversWithoutWayland({"wayland"}), "");
}

}  // namespace
