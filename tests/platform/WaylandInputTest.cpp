// What the Wayland host makes of keys, presses and cursors: the key symbols' VK_ codes and
// characters, double clicks counted from presses, and our cursors' pixels.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/Keys.h"
#include "platform/backend/wayland/ClickCount.h"
#include "platform/backend/wayland/CursorPixels.h"
#include "platform/backend/wayland/WaylandKeys.h"

namespace {

TEST(WaylandKeys, SymbolsGiveTheCodesOfTheSdlHost) {
  struct Case {
    std::uint32_t sym;
    std::uint16_t vk;
  } cases[] = {
      {XKB_KEY_a, 'A'},          {XKB_KEY_A, 'A'},          {XKB_KEY_z, 'Z'},
      {XKB_KEY_0, '0'},          {XKB_KEY_9, '9'},          {XKB_KEY_F1, VK_F1},
      {XKB_KEY_F11, VK_F11},     {XKB_KEY_F12, VK_F12},     {XKB_KEY_Return, VK_RETURN},
      {XKB_KEY_KP_Enter, VK_RETURN}, {XKB_KEY_Escape, VK_ESCAPE}, {XKB_KEY_Tab, VK_TAB},
      {XKB_KEY_ISO_Left_Tab, VK_TAB},  // what Shift+Tab gives
      {XKB_KEY_BackSpace, VK_BACK}, {XKB_KEY_Delete, VK_DELETE}, {XKB_KEY_Left, VK_LEFT},
      {XKB_KEY_KP_Up, VK_UP},    {XKB_KEY_KP_3, VK_NUMPAD0 + 3}, {XKB_KEY_Shift_R, VK_SHIFT},
      {XKB_KEY_Control_L, VK_CONTROL}, {XKB_KEY_Alt_L, VK_MENU}, {XKB_KEY_space, VK_SPACE},
      {XKB_KEY_Prior, VK_PRIOR}, {XKB_KEY_Next, VK_NEXT},   {XKB_KEY_KP_Add, VK_ADD},
      {XKB_KEY_udiaeresis, 0},   {XKB_KEY_F13, 0},          {XKB_KEY_NoSymbol, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyForSym(c.sym), c.vk) << std::hex << c.sym;
}

TEST(WaylandKeys, OnlyPrintableLatin1IsTyped) {
  EXPECT_EQ(TypedLatin1('a'), 'a');
  EXPECT_EQ(TypedLatin1(' '), ' ');
  EXPECT_EQ(TypedLatin1(0xFC), 0xFC);  // ü
  EXPECT_EQ(TypedLatin1(0x03), 0);     // Ctrl+C
  EXPECT_EQ(TypedLatin1('\r'), 0);     // Enter is a key, not a character
  EXPECT_EQ(TypedLatin1(127), 0);
  EXPECT_EQ(TypedLatin1(0x20AC), 0);   // the euro sign has no Latin-1 code
}

TEST(ClickCount, ASecondPressSoonAndNearIsADoubleClick) {
  struct Case {
    const char* what;
    int button;
    std::uint32_t ms;
    int x, y;
    int clicks;
  } cases[] = {
      {"soon and near", 1, 300, 3, -2, 2},
      {"too late", 1, 501, 0, 0, 1},
      {"too far", 1, 100, 9, 0, 1},
      {"another button", 2, 100, 0, 0, 1},
  };
  for (const Case& c : cases) {
    ClickCounter counter;
    EXPECT_EQ(counter.Press(1, 1000, 100, 100), 1);
    EXPECT_EQ(counter.Press(c.button, 1000 + c.ms, 100 + c.x, 100 + c.y), c.clicks) << c.what;
  }
  // A third press starts anew, and the clock's wrap is no long pause.
  ClickCounter counter;
  counter.Press(1, 0xFFFFFF00u, 5, 5);
  EXPECT_EQ(counter.Press(1, 0x00000010u, 5, 5), 2);
  EXPECT_EQ(counter.Press(1, 0x00000020u, 5, 5), 1);
}

TEST(ClickCount, TheWheelTurnsByItsNotchesElseByItsDistance) {
  EXPECT_EQ(WheelTurnFor(1, 10.0), -WheelNotch);      // one notch towards the user
  EXPECT_EQ(WheelTurnFor(-2, -30.0), 2 * WheelNotch);  // the notches, not the distance
  EXPECT_EQ(WheelTurnFor(0, -5.0), WheelNotch / 2);    // a touchpad's half notch away
  EXPECT_EQ(WheelTurnFor(0, 1e9), -200 * WheelNotch);  // bounded
}

TEST(CursorPixels, MasksBecomeTransparentBlackAndWhite) {
  CursorImage c;
  c.andMask.fill(0xFF);  // all transparent
  // Row 0: pixel 0 black (AND 0 XOR 0), pixel 1 white (AND 0 XOR 1), pixel 2 inverted
  // (AND 1 XOR 1), pixel 3 transparent.
  c.andMask[0] = 0x3F;
  c.xorMask[0] = 0x60;
  const auto pixels = CursorPixels(c);
  EXPECT_EQ(pixels[0], 0xFF000000u);
  EXPECT_EQ(pixels[1], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[2], 0xFF000000u);
  EXPECT_EQ(pixels[3], 0u);
  EXPECT_EQ(pixels[CursorImage::Size], 0u);  // row 1
}

}  // namespace
