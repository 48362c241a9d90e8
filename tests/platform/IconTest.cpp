// Icons by handle, and the icon a windowed host is given from the fitted window's class.
#include "platform/win/Icon.h"

#include "platform/res/Resources.h"
#include "tests/platform/WinFixture.h"

namespace {

class IconTest : public WinTest {};

TEST_F(IconTest, LoadIconGivesOneHandlePerIconAndRefusesUnknownNames) {
  // The second lookup spells the name in capitals and must still yield the same handle: names
  // ignore case, and an icon loaded twice does not get a second handle.
  HICON a = LoadIcon(ProgramInstance(), "Orvo_icon");
  ASSERT_TRUE(a);
  EXPECT_EQ(LoadIcon(ProgramInstance(), "ORVO_ICON"), a);
  EXPECT_EQ(IconPicture(a), FindIcon("Orvo_icon"));
  EXPECT_FALSE(LoadIcon(ProgramInstance(), "no such icon"));
  EXPECT_FALSE(LoadIcon(ProgramInstance(), nullptr));
  EXPECT_EQ(IconPicture(HICON()), nullptr);
  EXPECT_EQ(IconPicture(HICON(60000)), nullptr);
  // A handle no LoadIcon call gave out yields an icon with empty pixels, so the caller need not
  // test the handle first.
  EXPECT_TRUE(HostIconOf(HICON(60000)).rgba.empty());
}

TEST_F(IconTest, WindowedHostTakesTheClassIcon) {
  ShutdownWindowSystem();
  auto host = std::make_unique<HeadlessBackend>(800, 600);
  // The raw pointer is taken before the move, since host is empty afterwards and the test still
  // has to read what the backend received.
  HeadlessBackend* h = host.get();
  UseBackend(std::move(host));
  SetHostMode(HostMode::Window);
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "with icon";
  // The icon is set on the class alone and the window is given none, so whatever the host holds
  // after ShowWindow was taken from the class.
  wc.hIcon = LoadIcon(ProgramInstance(), "Orvo_icon");
  ASSERT_TRUE(RegisterClass(wc));
  HWND w = CreateWindow("with icon", "Titled", WS_POPUP | WS_CAPTION, 0, 0, 200, 100, HWND(), 0, nullptr);
  ASSERT_TRUE(w);
  ShowWindow(w, SW_SHOWNORMAL);
  ASSERT_TRUE(h->Icon().has_value());
  const MaskedPicture& picture = *FindIcon("Orvo_icon");
  const HostIcon& icon = *h->Icon();
  ASSERT_EQ(icon.width, picture.Image.Width);
  ASSERT_EQ(icon.height, picture.Image.Height);
  ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(icon.width * icon.height * 4));
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) {
      // Rows follow each other without padding, four bytes a pixel: in an icon 32 wide, pixel (3,
      // 2) starts at (2 * 32 + 3) * 4 = 268, with red at +0 and alpha at +3.
      const std::size_t i = static_cast<std::size_t>((y * icon.width + x) * 4);
      const PALETTEENTRY& e = TheHardwarePalette().Entries[picture.Image.At(x, y)];
      ASSERT_EQ(icon.rgba[i + 3], picture.IsTransparent(x, y) ? 0 : 255) << x << "," << y;
      // Colour is compared for opaque pixels only; for a transparent one the test asks for nothing
      // but alpha 0.
      if (!picture.IsTransparent(x, y)) {
        ASSERT_EQ(icon.rgba[i], e.peRed) << x << "," << y;
      }
    }
}

TEST_F(IconTest, ClassWithoutIconLeavesTheHostAlone) {
  ShutdownWindowSystem();
  auto host = std::make_unique<HeadlessBackend>(800, 600);
  HeadlessBackend* h = host.get();
  UseBackend(std::move(host));
  SetHostMode(HostMode::Window);
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "plain";
  ASSERT_TRUE(RegisterClass(wc));
  HWND w = CreateWindow("plain", "Titled", WS_POPUP | WS_CAPTION, 0, 0, 200, 100, HWND(), 0, nullptr);
  ShowWindow(w, SW_SHOWNORMAL);
  // The title proves that the window did reach the host, so the absent icon is not just a host
  // that was never told anything.
  EXPECT_EQ(h->Title(), "Titled");
  EXPECT_FALSE(h->Icon().has_value());
}

}  // namespace
