#include "platform/gdi/HardwarePalette.h"
#include "platform/win/NonClient.h"
#include "tests/platform/WinFixture.h"

namespace {

class CompositionTest : public WinTest {
 protected:
  // A window class whose background erases in one palette index.
  HWND Filled(const char* cls, std::uint8_t index, RECT r, DWORD style = WS_POPUP | WS_VISIBLE, HWND owner = HWND()) {
    WNDCLASS wc;
    wc.lpszClassName = cls;
    wc.lpfnWndProc = ProbeProc;
    wc.hbrBackground = CreateSolidBrush(PALETTEINDEX(index));
    EXPECT_TRUE(RegisterClass(wc));
    return Make(style, r, owner, 0, cls);
  }
  void Frame() {
    Pump();
    PresentFrame();
  }
};

TEST_F(CompositionTest, AWindowAboveCoversTheOneBelowAndRestackingSwapsThem) {
  HWND below = Filled("red", 249, {0, 0, 100, 100});     // system red
  HWND above = Filled("blue", 252, {50, 50, 150, 150});  // system blue
  Frame();
  using Rgb = std::array<std::uint8_t, 3>;
  EXPECT_EQ(host_->RgbAt(10, 10), (Rgb{255, 0, 0}));
  EXPECT_EQ(host_->RgbAt(75, 75), (Rgb{0, 0, 255}));  // the overlap shows the upper window
  EXPECT_EQ(host_->RgbAt(140, 140), (Rgb{0, 0, 255}));
  EXPECT_EQ(host_->RgbAt(200, 200), (Rgb{0, 0, 0}));  // desktop
  BringWindowToTop(below);
  Frame();
  EXPECT_EQ(host_->RgbAt(75, 75), (Rgb{255, 0, 0}));
  // Hiding the upper window needs no repaint of the lower one: the compositor stacks surfaces.
  ShowWindow(below, SW_HIDE);
  log_.clear();
  Frame();
  EXPECT_EQ(host_->RgbAt(75, 75), (Rgb{0, 0, 255}));
  EXPECT_EQ(host_->RgbAt(10, 10), (Rgb{0, 0, 0}));
  EXPECT_TRUE(Got(above, WM_PAINT).empty());
}

TEST_F(CompositionTest, PaletteAnimationRecoloursComposedPixelsWithoutARedraw) {
  HWND w = Filled("black", 0, {0, 0, 100, 100});
  Frame();
  HDC dc = GetDC(w);
  SetPixel(dc, 5, 6, PALETTEINDEX(20));
  ReleaseDC(w, dc);
  HardwarePalette& hw = TheHardwarePalette();
  const HardwarePalette saved = hw;
  hw.Entries[20] = PALETTEENTRY{10, 200, 30, 0};
  ++hw.Version;
  EXPECT_TRUE(PresentFrame());
  using Rgb = std::array<std::uint8_t, 3>;
  EXPECT_EQ(host_->IndexAt(5, 6), 20);
  EXPECT_EQ(host_->RgbAt(5, 6), (Rgb{10, 200, 30}));
  log_.clear();
  hw.Entries[20] = PALETTEENTRY{77, 88, 99, 0};
  ++hw.Version;
  EXPECT_TRUE(PresentFrame());  // the palette moved: a new frame
  EXPECT_EQ(host_->IndexAt(5, 6), 20);
  EXPECT_EQ(host_->RgbAt(5, 6), (Rgb{77, 88, 99}));
  EXPECT_TRUE(Got(w, WM_PAINT).empty());
  EXPECT_FALSE(PresentFrame());  // nothing changed: nothing presented
  hw.Entries = saved.Entries;
  ++hw.Version;
}

TEST_F(CompositionTest, ChildrenDrawClippedIntoTheirTopLevelSurface) {
  HWND top = Filled("grey", 7, {20, 20, 120, 120});
  HWND child = Make(WS_CHILD | WS_VISIBLE, {90, 90, 150, 150}, top, 1);  // sticks out
  Frame();
  HDC dc = GetDC(child);
  RECT all{0, 0, 60, 60};
  FillRect(dc, &all, GetStockBrush(BLACK_BRUSH));
  ReleaseDC(child, dc);
  PresentFrame();
  EXPECT_EQ(host_->IndexAt(20 + 95, 20 + 95), 0);    // inside the parent
  EXPECT_EQ(host_->IndexAt(20 + 85, 20 + 85), 7);    // the parent's own background
  EXPECT_EQ(host_->IndexAt(20 + 105, 20 + 105), 0);  // beyond the parent: desktop, not the child
  EXPECT_FALSE(ReleaseDC(child, dc));                // once only
}

TEST_F(CompositionTest, CaptionFrameIsDrawnAroundTheClientArea) {
  HWND w = Filled("face", 7, {10, 10, 110, 90}, WS_POPUP | WS_CAPTION | WS_VISIBLE);
  Frame();
  EXPECT_EQ(GetActiveWindow(), w);
  const NonClientMetrics& m = Metrics();
  EXPECT_EQ(host_->IndexAt(10, 10), ColourBlack);                             // outline
  EXPECT_EQ(host_->IndexAt(11, 40), ColourWhite);                             // 3-D light edge
  EXPECT_EQ(host_->IndexAt(60, 10 + m.FrameWidth + 2), ColourCaption);        // active caption
  EXPECT_EQ(host_->IndexAt(60, 10 + m.FrameWidth + m.CaptionHeight + 5), 7);  // client
  EXPECT_EQ(host_->IndexAt(108, 40), ColourShadow);                           // 3-D dark edge
  HWND other = Filled("other", 7, {200, 200, 220, 220});
  Frame();
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(host_->IndexAt(60, 10 + m.FrameWidth + 2), ColourInactiveCaption);
}

TEST_F(CompositionTest, BeginPaintErasesOnlyWhenAskedAndGivesTheUpdateArea) {
  HWND w = Filled("erase", 7, {0, 0, 100, 100});
  Frame();
  HDC dc = GetDC(w);
  SetPixel(dc, 20, 20, PALETTEINDEX(30));
  SetPixel(dc, 80, 80, PALETTEINDEX(30));
  ReleaseDC(w, dc);
  std::vector<RECT> painted;
  ProbeOf(w).answer = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    painted.push_back(ps.rcPaint);
    EndPaint(h, &ps);
    return 0;
  };
  RECT a{10, 10, 30, 30}, b{15, 40, 25, 50};
  InvalidateRect(w, &a, false);
  InvalidateRect(w, &b, false);
  Frame();
  ASSERT_EQ(painted.size(), 1u);  // one WM_PAINT for both areas, their bounds
  EXPECT_EQ(painted[0], (RECT{10, 10, 30, 50}));
  EXPECT_EQ(host_->IndexAt(20, 20), 30);  // not erased
  InvalidateRect(w, &a, true);
  InvalidateRect(w, &a, false);  // a later request without erase keeps the erase
  Frame();
  EXPECT_EQ(host_->IndexAt(20, 20), 7);   // erased with the class brush
  EXPECT_EQ(host_->IndexAt(80, 80), 30);  // outside the update area
}

TEST_F(CompositionTest, ADCHeldAcrossAShrinkDrawsOnlyInsideTheNewSize) {
  HWND w = Filled("sized", 7, {0, 0, 100, 100});
  Frame();
  HDC dc = GetDC(w);
  MoveWindow(w, 0, 0, 10, 10, true);
  EXPECT_EQ(SetPixel(dc, 50, 50, PALETTEINDEX(20)), CLR_INVALID);  // clipped, not written past the end
  EXPECT_NE(SetPixel(dc, 5, 5, PALETTEINDEX(20)), CLR_INVALID);
  EXPECT_EQ(ReleaseDC(w, dc), 1);
}

TEST_F(CompositionTest, ADCLeftOutWhenItsWindowGoesIsRefused) {
  HWND w = Filled("gone", 7, {0, 0, 100, 100});
  HDC dc = GetDC(w);
  DestroyWindow(w);
  EXPECT_EQ(SetPixel(dc, 5, 5, PALETTEINDEX(20)), CLR_INVALID);
  EXPECT_EQ(ReleaseDC(w, dc), 0);
}

TEST_F(CompositionTest, HidingAChildRepaintsWhatItCoveredAndOwnedDialogsStayAbove) {
  HWND top = Filled("back", 7, {0, 0, 200, 200});
  HWND child = Make(WS_CHILD | WS_VISIBLE, {10, 10, 60, 60}, top, 1);
  Frame();
  HDC dc = GetDC(child);
  RECT all{0, 0, 50, 50};
  FillRect(dc, &all, GetStockBrush(BLACK_BRUSH));
  ReleaseDC(child, dc);
  Frame();
  EXPECT_EQ(host_->IndexAt(30, 30), 0);
  ShowWindow(child, SW_HIDE);
  Frame();
  EXPECT_EQ(host_->IndexAt(30, 30), 7);  // the parent erased the uncovered area
  HWND owned = Filled("dlg", 252, {50, 50, 100, 100}, WS_POPUP | WS_VISIBLE, top);
  BringWindowToTop(top);
  Frame();
  EXPECT_EQ(host_->IndexAt(70, 70), 252);  // raising the owner keeps its dialog above
  EXPECT_EQ(GetActiveWindow(), owned);
}

TEST_F(CompositionTest, WindowModeFitsTheHostToTheFirstWindowShown) {
  ShutdownWindowSystem();
  auto host = std::make_unique<HeadlessBackend>(1024, 768);
  host_ = host.get();
  UseBackend(std::move(host));
  SetHostMode(HostMode::Window);
  WNDCLASS wc;
  wc.lpfnWndProc = ProbeProc;
  wc.lpszClassName = "probe";
  ASSERT_TRUE(RegisterClass(wc));
  HWND w = Make(WS_POPUP | WS_CAPTION, {9, 31, 309, 241});
  SetWindowText(w, "Orvo Merge V1.0");
  ShowWindow(w, SW_SHOW);
  RECT c;
  GetClientRect(w, &c);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.Width());
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), c.Height());
  EXPECT_EQ(host_->Title(), "Orvo Merge V1.0");
  POINT p{0, 0};
  ClientToScreen(w, &p);
  EXPECT_EQ(p, (POINT{0, 0}));
  SetWindowText(w, "renamed");
  EXPECT_EQ(host_->Title(), "renamed");
  // Closing the host window asks the window it is fitted to to close.
  HWND dialog = Make(WS_POPUP | WS_VISIBLE, {10, 10, 50, 50});
  HostEvent close;
  close.kind = HostEvent::Kind::Close;
  host_->Inject(close);
  Pump();
  EXPECT_FALSE(IsWindow(w));  // DefWindowProc destroyed it
  EXPECT_TRUE(IsWindow(dialog));
}

// Where a window leaves the desktop (moved, dragged, hidden, closed), the desktop is
// repainted in its own black, whatever was drawn on the screen there before.
TEST_F(CompositionTest, TheDesktopIsRepairedWhereAWindowLeftIt) {
  struct Case {
    const char* name;
    std::function<void(HWND)> leave;
  };
  const Case cases[] = {
      {"moved", [](HWND w) { MoveWindow(w, 150, 100, 100, 80, true); }},
      {"dragged by its caption",
       [this](HWND) {
         Mouse(HostEvent::Kind::MouseDown, 30, 28);
         Mouse(HostEvent::Kind::MouseMove, 180, 128);
         Mouse(HostEvent::Kind::MouseUp, 180, 128);
       }},
      {"shrunk", [](HWND w) { SetWindowPos(w, HWND_TOP, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER); }},
      {"hidden", [](HWND w) { ShowWindow(w, SW_HIDE); }},
      {"destroyed", [](HWND w) { DestroyWindow(w); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = Filled((std::string("grey ") + c.name).c_str(), 7, {20, 20, 120, 100}, WS_POPUP | WS_CAPTION | WS_VISIBLE);
    Frame();
    HDC screen = GetDC(HWND());  // a program drawing on the screen, under the window here
    RECT under{20, 20, 120, 100};
    FillRect(screen, &under, GetStockBrush(WHITE_BRUSH));
    ReleaseDC(HWND(), screen);
    c.leave(w);
    Frame();
    EXPECT_EQ(host_->IndexAt(60, 60), 0) << "the desktop where the window was";
    EXPECT_EQ(host_->IndexAt(200, 200), 0);
    if (IsWindow(w)) DestroyWindow(w);
    Frame();
  }
}

}  // namespace
