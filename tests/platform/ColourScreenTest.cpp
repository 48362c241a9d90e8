// The colours written into a window's pixels: what reaches the display (only the
// rectangles Update returns are sent) must equal a fresh composition looked up in the
// palette, after any drawing, restacking and palette change; and a frame sends little
// when little changed.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/backend/BufferTurns.h"
#include "platform/backend/ColourScreen.h"
#include "platform/backend/GroupRects.h"
#include "platform/backend/x11/ShmPresenter.h"
#include "platform/gdi/Gdi.h"
#include "tests/platform/LookUpKinds.h"
#include "tests/platform/SceneFixture.h"

namespace {

// A display that receives only the sent rectangles of a target with padded rows.
struct Display {
  static constexpr int Pitch = 130;  // wider than the screen
  static constexpr std::uint32_t Padding = 0x12345678u;
  int width = 120;
  std::vector<std::uint32_t> target = std::vector<std::uint32_t>(Pitch * 90, Padding);
  std::vector<std::uint32_t> shown = std::vector<std::uint32_t>(static_cast<std::size_t>(width) * 90, 0);
  long long sent = 0;

  Display() = default;
  explicit Display(int w) : width(w), shown(static_cast<std::size_t>(w) * 90, 0) {}
  ColourTarget Target() { return ColourTarget{target.data(), Pitch}; }
  void Receive(const std::vector<RECT>& rects) {
    for (const RECT& r : rects) {
      ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= 90 && r.left < r.right &&
                  r.top < r.bottom);
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) shown[y * width + x] = target[y * Pitch + x];
      sent += static_cast<long long>(r.Width()) * r.Height();
    }
  }
};

// Also for a screen whose width is no multiple of eight (its last group is narrower).
class ColourScreenWidths : public testing::TestWithParam<int> {};

// The stacking moves between the window on top (one surface is the whole scene: read
// straight) and the dialog over it (composed and compared), with either lookup.
TEST_P(ColourScreenWidths, WhatIsSentEqualsAFreshCompositionThroughDrawingRestackingAndPaletteMoves) {
  for (LookUpKind kind : LookUpKindsHere()) {
    SCOPED_TRACE(NameOf(kind));
    const UsingLookUp use(kind);
    Layers l;
    l.scene.width = GetParam();
    ColourScreen screen;
    Display display(GetParam());
    std::mt19937 random(5);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Surface* surfaces[3] = {&l.desktop, &l.window, &l.dialog};
    for (int step = 0; step < 400; ++step) {
      switch (pick(10)) {
        case 0:  // the dialog moves, partly off the screen at times
          l.scene.layers.back().x = pick(160) - 20;
          l.scene.layers.back().y = pick(120) - 20;
          break;
        case 1: std::swap(l.scene.layers[1], l.scene.layers[2]); break;
        case 2: {  // entries change, sometimes entry 0 (the background) as well
          int first = pick(3) ? 1 + pick(10) : 0;
          for (int i = first; i < first + 1 + pick(6); ++i)
            l.palette.Entries[i].peBlue ^= static_cast<std::uint8_t>(1 + pick(200));
          ++l.palette.Version;
          break;
        }
        case 3: {  // a single pixel, not aligned to anything, then a rectangle
          const int x = pick(40), y = pick(30);
          Fill(*surfaces[pick(3)], RECT{x, y, x + 1, y + 1}, static_cast<std::uint8_t>(pick(12)));
        }
          [[fallthrough]];
        default: {
          Surface& s = *surfaces[pick(3)];
          int x = pick(s.Width), y = pick(s.Height);
          Fill(s, RECT{x, y, x + 1 + pick(s.Width - x), y + 1 + pick(s.Height - y)},
               static_cast<std::uint8_t>(pick(12)));
        }
      }
      display.Receive(screen.Update(l.scene, l.palette, display.Target()));
      const std::vector<std::uint8_t> truth = l.FromScratch();
      for (std::size_t i = 0; i < truth.size(); ++i)
        ASSERT_EQ(display.shown[i], l.Colour(truth[i])) << "pixel " << i << " after step " << step;
      for (int y = 0; y < 90; ++y)
        for (int x = display.width; x < Display::Pitch; ++x)
          ASSERT_EQ(display.target[y * Display::Pitch + x], Display::Padding);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(ColourScreen, ColourScreenWidths, testing::Values(120, 117));

// Rows far wider than one compared chunk of 64 groups, a width that is no multiple of
// eight, and a dialog at an unaligned place: scattered pixels (as lines leave them) and
// spans that cross chunk and bit-word edges, with the palette moving in between.
TEST(ColourScreen, WideRowsSentEqualAFreshComposition) {
  constexpr int W = 1100, H = 24;
  Surface window(W, H, 0), dialog(300, 10, 5);
  HardwarePalette palette;
  for (int i = 0; i < 256; ++i)
    palette.Entries[i] = PALETTEENTRY{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3), 9, 0};
  Scene scene;
  scene.width = W;
  scene.height = H;
  scene.palette = &palette;
  scene.layers = {SceneLayer{&window, 0, 0, 1}, SceneLayer{&dialog, 517, 7, 2}};
  std::vector<std::uint32_t> target(static_cast<std::size_t>(W) * H, 0), shown(target.size(), 0);
  ColourScreen screen;
  std::mt19937 random(11);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 150; ++step) {
    const int what = pick(4);
    if (what == 0) {
      for (int i = 1 + pick(8); i > 0; --i) palette.Entries[1 + pick(20)].peGreen ^= 0x55;
      ++palette.Version;
    } else if (what == 1) {
      const int length = 1040 + pick(50), x = pick(W - length), y = pick(H);
      Fill(window, RECT{x, y, x + length, y + 1}, static_cast<std::uint8_t>(1 + step % 20));
    } else {
      for (int i = 0; i < 300; ++i) {
        const int x = pick(W), y = pick(H);
        Fill(window, RECT{x, y, x + 1, y + 1}, static_cast<std::uint8_t>(pick(3) ? 0 : 1 + pick(20)));
      }
    }
    for (const RECT& r : screen.Update(scene, palette, ColourTarget{target.data(), W}))
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) shown[y * W + x] = target[y * W + x];
    std::vector<std::uint8_t> truth;
    ComposeIndices(scene, truth);
    for (std::size_t i = 0; i < truth.size(); ++i) {
      const PALETTEENTRY& e = palette.Entries[truth[i]];
      const std::uint32_t colour = 0xFF000000u | (std::uint32_t{e.peRed} << 16) | (std::uint32_t{e.peGreen} << 8) |
                                   e.peBlue;
      ASSERT_EQ(shown[i], colour) << "pixel " << i % W << "," << i / W << " after step " << step;
    }
  }
}

// With a dialog over the window, the dirty tiles are compared with what is shown.
TEST(ColourScreen, SendsOnlyTilesWhereAnIndexOrAShownEntryChanged) {
  Layers l;
  ColourScreen screen;
  Display display;
  display.Receive(screen.Update(l.scene, l.palette, display.Target()));
  EXPECT_EQ(display.sent, 120 * 90);  // the first frame is all new
  auto sentBy = [&](auto change) {
    change();
    display.sent = 0;
    display.Receive(screen.Update(l.scene, l.palette, display.Target()));
    return display.sent;
  };
  const long long tile = TileGrid::TileWidth * TileGrid::TileHeight;
  // Small drawing sends its tile; drawing what is there already sends nothing.
  EXPECT_EQ(sentBy([&] { Fill(l.window, RECT{3, 2, 6, 4}, 20); }), tile);
  EXPECT_EQ(sentBy([&] { Fill(l.window, RECT{0, 0, 120, 90}, 0), Fill(l.window, RECT{3, 2, 6, 4}, 20); }), 0);
  // A moved entry sends where it shows, an entry not on the screen sends nothing.
  EXPECT_EQ(sentBy([&] { l.palette.Entries[20].peRed ^= 1, ++l.palette.Version; }), tile);
  EXPECT_EQ(sentBy([&] { l.palette.Entries[150].peRed ^= 1, ++l.palette.Version; }), 0);
  // Once the lit pixels are gone, a move of their entry finds nothing to send.
  EXPECT_EQ(sentBy([&] { Fill(l.window, RECT{3, 2, 6, 4}, 0); }), tile);
  EXPECT_EQ(sentBy([&] { l.palette.Entries[20].peRed ^= 1, ++l.palette.Version; }), 0);
  // The background's own entry moving sends the whole screen.
  EXPECT_EQ(sentBy([&] { l.palette.Entries[0].peRed ^= 1, ++l.palette.Version; }), 120 * 90);
  EXPECT_EQ(sentBy([&] { screen.Invalidate(); }), 120 * 90);
}

// Frame by frame, as the program draws: lines and their erase on the full-screen window,
// a dialog opening over it and closing, palette steps. After each frame what was sent
// equals a fresh composition, whichever way the screen read it; and while the window
// alone shows, a frame writes the groups its drawing marked and nothing else.
TEST(ColourScreen, SwitchingBetweenOneSurfaceAndComposedLayersStaysExact) {
  Layers l;
  l.scene.layers.pop_back();  // the dialog comes and goes below
  const SceneLayer dialog{&l.dialog, 37, 21, 3};
  HDC dc = CreateSurfaceDC(&l.window, 0, 0, RECT{0, 0, 120, 90});
  HPEN pens[3] = {CreatePen(PS_SOLID, 1, PALETTEINDEX(0)), CreatePen(PS_SOLID, 1, PALETTEINDEX(30)),
                  CreatePen(PS_SOLID, 1, PALETTEINDEX(31))};
  auto line = [&](int pen, POINT a, POINT b) {
    SelectObject(dc, pens[pen]);
    POINT points[2] = {a, b};
    Polyline(dc, points, 2);
  };
  auto step = [&] {  // colour cycling: the lines' entries move
    std::swap(l.palette.Entries[30], l.palette.Entries[31]);
    ++l.palette.Version;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool alone;              // one surface is the whole scene
    long long written = -1;  // the pixels written, where known
  };
  const Case cases[] = {
      {"the first frame", [] {}, true, 120 * 90},
      {"nothing changed", [] {}, true, 0},
      {"one pixel", [&] { SetPixel(dc, 61, 40, PALETTEINDEX(30)); }, true, 8},
      {"a steep line",
       [&] {
         line(1, POINT{5, 3}, POINT{19, 80});
       },
       true, 77 * 8},
      {"the line erased",
       [&] {
         line(0, POINT{5, 3}, POINT{19, 80});
       },
       true, 77 * 8},
      {"a shallow line and a palette step",
       [&] {
         line(2, POINT{2, 50}, POINT{117, 61}), step();
       },
       true},
      {"a palette step alone", step, true},
      {"the dialog opens", [&] { l.scene.layers.push_back(dialog); }, false, 120 * 90},
      {"a line under and beside the dialog",
       [&] {
         line(1, POINT{30, 30}, POINT{110, 35});
       },
       false},
      {"a palette step under the dialog", step, false},
      {"the dialog closes", [&] { l.scene.layers.pop_back(); }, true, 120 * 90},
      // Six rows of 8 to 16 pixels: 16 groups.
      {"the line erased where the dialog was",
       [&] {
         line(0, POINT{30, 30}, POINT{110, 35});
       },
       true, 16 * 8},
      {"the background's entry moves", [&] { l.palette.Entries[0].peRed ^= 9, ++l.palette.Version; }, true, 120 * 90},
  };
  for (LookUpKind kind : LookUpKindsHere()) {
    const UsingLookUp use(kind);
    ColourScreen screen;
    Display display;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << NameOf(kind));
      c.change();
      display.Receive(screen.Update(l.scene, l.palette, display.Target()));
      EXPECT_EQ(screen.ReadsOneSurface(), c.alone);
      if (c.written >= 0) {
        EXPECT_EQ(screen.WrittenPixels(), c.written);
      }
      const std::vector<std::uint8_t> truth = l.FromScratch();
      for (std::size_t i = 0; i < truth.size(); ++i)
        ASSERT_EQ(display.shown[i], l.Colour(truth[i])) << "pixel " << i % 120 << "," << i / 120;
    }
  }
  for (HPEN pen : pens) DeleteObject(pen);
  DeleteSurfaceDC(dc);
}

// A compositor's buffers take turns, each held until the next one is shown: a buffer
// written again is brought up to date with what the others showed since (`lacking`), and
// then holds the whole picture, not only what this frame sends. Only a new buffer, a
// restacking or the background's entry moving writes everything.
TEST(ColourScreen, BuffersThatTakeTurnsEachHoldTheWholePicture) {
  for (LookUpKind kind : LookUpKindsHere()) {
    SCOPED_TRACE(NameOf(kind));
    const UsingLookUp use(kind);
    Layers l;
    const SceneLayer dialog = l.scene.layers.back();
    struct Buffer {
      std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(120 * 90, 0);
      BufferTurns turns;
    };
    Buffer buffers[3];
    ColourScreen screen;
    std::mt19937 random(11);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int wholeWrites = 0, wholeExpected = 0;
    for (int step = 0; step < 300; ++step) {
      bool whole = step == 0;
      switch (pick(8)) {
        case 0:  // the dialog closes (the window alone is read straight) or opens again
          if (l.scene.layers.size() == 3)
            l.scene.layers.pop_back();
          else
            l.scene.layers.push_back(dialog);
          whole = true;
          break;
        case 1: {  // entries move, now and then the background's
          const int first = pick(4) ? 1 + pick(10) : 0;
          for (int i = first; i < first + 1 + pick(5); ++i)
            l.palette.Entries[i].peGreen ^= static_cast<std::uint8_t>(1 + pick(200));
          ++l.palette.Version;
          whole = whole || first == 0;
          break;
        }
        default: {  // a pixel or a rectangle, in the window or the dialog
          Surface& s = pick(3) ? l.window : l.dialog;
          const int x = pick(s.Width), y = pick(s.Height);
          Fill(s, pick(2) ? RECT{x, y, x + 1, y + 1} : RECT{x, y, x + 1 + pick(s.Width - x), y + 1 + pick(4)},
               static_cast<std::uint8_t>(pick(12)));
        }
      }
      // Two buffers in turn, now and then a third (the compositor held both).
      Buffer& b = buffers[pick(6) == 0 ? 2 : step % 2];
      whole = whole || !b.turns.written;
      screen.Update(l.scene, l.palette, b.turns.Target(b.pixels.data(), 120));
      for (Buffer& other : buffers) other.turns.AfterUpdate(screen, &other == &b);
      wholeWrites += screen.WroteAll();
      wholeExpected += whole;
      const std::vector<std::uint8_t> truth = l.FromScratch();
      for (std::size_t i = 0; i < truth.size(); ++i)
        ASSERT_EQ(b.pixels[i], l.Colour(truth[i])) << "pixel " << i % 120 << "," << i / 120 << " after step " << step;
    }
    EXPECT_EQ(wholeWrites, wholeExpected);
  }
}

TEST(ColourScreen, PacksColoursInTheTargetsLayoutAndRewritesANewTarget) {
  Layers l;
  ColourScreen screen;
  Display display;
  Fill(l.window, RECT{0, 0, 1, 1}, 40);  // entry 40 is (40, 215, 3)
  screen.SetLayout(PixelLayout{0, 8, 16, 0});
  display.Receive(screen.Update(l.scene, l.palette, display.Target()));
  EXPECT_EQ(display.shown[0], 0x03D728u);
  Display other;
  other.Receive(screen.Update(l.scene, l.palette, other.Target()));
  EXPECT_EQ(other.sent, 120 * 90);
  EXPECT_EQ(other.shown[0], 0x03D728u);
}

}  // namespace

TEST(TileGrid, SendsFlaggedTilesAsFewRectangles) {
  constexpr int TW = TileGrid::TileWidth, TH = TileGrid::TileHeight;
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> flagged;  // column, row
    std::vector<RECT> rects;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one tile, clipped at the screen's edge", {{4, 0}}, {RECT{4 * TW, 0, 4 * TW + 20, TH}}},
      {"a small gap is bridged", {{0, 0}, {3, 0}}, {RECT{0, 0, 4 * TW, TH}}},
      {"a wide gap is not", {{0, 0}, {4, 0}}, {RECT{0, 0, TW, TH}, RECT{4 * TW, 0, 4 * TW + 20, TH}}},
      {"equal spans stack", {{1, 0}, {1, 1}, {1, 2}}, {RECT{TW, 0, 2 * TW, 3 * TH}}},
      {"unequal spans do not", {{1, 0}, {1, 1}, {2, 1}}, {RECT{TW, 0, 2 * TW, TH}, RECT{TW, TH, 3 * TW, 2 * TH}}},
      {"a row between ends the stack", {{0, 0}, {0, 2}}, {RECT{0, 0, TW, TH}, RECT{0, 2 * TH, TW, 3 * TH}}},
  };
  for (const Case& c : cases) {
    TileGrid grid;
    grid.Reset(4 * TW + 20, 3 * TH);
    for (auto [column, row] : c.flagged) grid.Flag(column, row);
    std::vector<RECT> out;
    grid.AppendRects(out);
    EXPECT_EQ(out, c.rects) << c.what;
  }
}

namespace {

// The X11 presenter sends only the blocks of written groups (GroupRects.h): they must
// cover every pixel whose colour changed, through drawing, restacking, a moving dialog
// and palette moves (entry 0 too), at the finest block and at the one it uses.
class WrittenGroupsCover : public testing::TestWithParam<GroupBlock> {};

TEST_P(WrittenGroupsCover, EveryChangedPixel) {
  Layers l;
  l.scene.width = 117;  // a narrower last group
  ColourScreen screen;
  std::vector<std::uint32_t> target(static_cast<std::size_t>(117) * 90, 0), shown(target.size(), 0);
  std::vector<RECT> rects;
  std::mt19937 random(9);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Surface* surfaces[3] = {&l.desktop, &l.window, &l.dialog};
  for (int step = 0; step < 300; ++step) {
    const int what = pick(8);
    if (what == 0) {
      l.scene.layers.back().x = pick(140) - 20;
      l.scene.layers.back().y = pick(100) - 20;
    } else if (what == 1) {
      const int first = pick(4) ? 1 + pick(10) : 0;
      l.palette.Entries[first].peRed ^= static_cast<std::uint8_t>(1 + pick(200));
      ++l.palette.Version;
    } else {
      Surface& s = *surfaces[pick(3)];
      for (int i = 0; i < 1 + pick(20); ++i) {  // scattered pixels, as lines leave them
        const int x = pick(s.Width), y = pick(s.Height);
        Fill(s, RECT{x, y, x + 1, y + 1}, static_cast<std::uint8_t>(pick(12)));
      }
    }
    screen.Update(l.scene, l.palette, ColourTarget{target.data(), 117});
    rects.clear();
    if (screen.WroteAll())
      rects.push_back(RECT{0, 0, 117, 90});
    else
      AppendGroupRects(screen.WrittenGroups(), screen.GroupsPerRow(), 117, 90, GetParam(), rects);
    for (const RECT& r : rects)
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) shown[y * 117 + x] = target[y * 117 + x];
    const std::vector<std::uint8_t> truth = l.FromScratch();
    for (std::size_t i = 0; i < truth.size(); ++i)
      ASSERT_EQ(shown[i], l.Colour(truth[i])) << "pixel " << i % 117 << "," << i / 117 << " after step " << step;
  }
}
INSTANTIATE_TEST_SUITE_P(ColourScreen, WrittenGroupsCover,
                         testing::Values(GroupBlock{1, 1, 0}, ShmPresenter::Block, GroupBlock{3, 2, 2}));

}  // namespace
