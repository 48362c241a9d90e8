#include "platform/win/Cursor.h"

#include <set>
#include <string>

#include "platform/backend/CursorMasks.h"
#include "platform/win/UiScale.h"
#include "tests/platform/WinFixture.h"
#include "tests/support/ScopedScale.h"

namespace {

class CursorTest : public WinTest {};

bool Bit(const std::uint8_t* bits, int x, int y) { return (bits[y * 4 + x / 8] >> (7 - x % 8)) & 1; }

// The hidden-cursor pair of the main program: eight inverting pixels, or none.
std::vector<std::string> CrossHairArt() {
  std::vector<std::string> rows(32, std::string(32, '.'));
  for (auto [x, y] : {std::pair{15, 15}, {16, 15}, {15, 16}, {16, 16}, {13, 13}, {18, 13}, {13, 18}, {18, 18}})
    rows[y][x] = '~';
  return rows;
}

TEST_F(CursorTest, ArtBecomesMasksAndSdlBitsPixelForPixel) {
  auto art = CrossHairArt();
  std::vector<const char*> rows;
  for (auto& r : art) rows.push_back(r.c_str());
  ASSERT_TRUE(RegisterCursorResource("cross_hair", CursorFromArt(rows.data(), 32, 16, 14)));
  HCURSOR h = LoadCursor(ProgramInstance(), "cross_hair");
  const CursorImage* c = GetCursorImage(h);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->hotX, 16);
  EXPECT_EQ(c->hotY, 14);
  SdlCursorBits sdl = ToSdlCursorBits(*c);
  int inverted = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      bool inv = art[y][x] == '~';
      inverted += inv;
      EXPECT_TRUE(Bit(c->andMask.data(), x, y)) << x << "," << y;  // AND 1 everywhere
      EXPECT_EQ(Bit(c->xorMask.data(), x, y), inv) << x << "," << y;
      EXPECT_EQ(Bit(sdl.data, x, y), inv) << x << "," << y;  // SDL: data 1 mask 0 inverts
      EXPECT_FALSE(Bit(sdl.mask, x, y)) << x << "," << y;
    }
  EXPECT_EQ(inverted, 8);
}

TEST_F(CursorTest, EachPixelKindMapsToSdl) {
  const char* art[] = {".#o~"};
  CursorImage c = CursorFromArt(art, 1, 0, 0);
  SdlCursorBits b = ToSdlCursorBits(c);
  struct {
    int x;
    bool data, mask;
  } expect[] = {{0, false, false}, {1, true, true}, {2, false, true}, {3, true, false}};
  for (auto e : expect) {
    EXPECT_EQ(Bit(b.data, e.x, 0), e.data) << e.x;
    EXPECT_EQ(Bit(b.mask, e.x, 0), e.mask) << e.x;
  }
}

TEST_F(CursorTest, ACursorSetBeforeTheHostStartsShowsWhenItStarts) {
  ShutdownWindowSystem();
  auto host = std::make_unique<HeadlessBackend>();
  HeadlessBackend* h = host.get();
  UseBackend(std::move(host));
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  EXPECT_FALSE(HostStarted());
  GetDesktopWindow();  // starts
  ASSERT_TRUE(h->Cursor().has_value());
  EXPECT_EQ(h->Cursor()->hotX, GetCursorImage(LoadCursor(nullptr, IDC_WAIT))->hotX);
}

TEST_F(CursorTest, LoadingFindsRegisteredAndSystemCursorsOnly) {
  const char* none[] = {""};
  EXPECT_FALSE(RegisterCursorResource("", CursorFromArt(none, 1, 0, 0)));
  CursorImage badHot;
  badHot.hotX = 32;
  EXPECT_FALSE(RegisterCursorResource("bad", badHot));
  EXPECT_TRUE(RegisterCursorResource("blank", CursorFromArt(none, 1, 16, 14)));
  EXPECT_EQ(LoadCursor(ProgramInstance(), "blank"), LoadCursor(ProgramInstance(), "BLANK"));
  EXPECT_FALSE(LoadCursor(ProgramInstance(), "missing"));
  EXPECT_FALSE(LoadCursor(nullptr, "blank"));  // not a system cursor
  EXPECT_TRUE(LoadCursor(nullptr, IDC_WAIT));
  EXPECT_TRUE(LoadCursor(nullptr, IDC_ARROW));
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  HCURSOR old = SetCursor(wait);
  EXPECT_EQ(GetCursor(), wait);
  EXPECT_EQ(SetCursor(HCURSOR(999)), wait);  // a forged handle changes nothing
  EXPECT_EQ(GetCursor(), wait);
  SetCursor(old);
  SetCursor(HCURSOR());
  EXPECT_FALSE(host_->Cursor().has_value());  // hidden
}

}  // namespace

namespace {

// Cursor pixels that are not transparent, as "x,y" strings.
std::set<std::pair<int, int>> DrawnPixels(const CursorImage& c) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (!Bit(c.andMask.data(), x, y) || Bit(c.xorMask.data(), x, y)) out.insert({x, y});
  return out;
}

CursorImage FromArt(const std::vector<std::string>& art, int hotX, int hotY) {
  std::vector<const char*> rows;
  for (auto& r : art) rows.push_back(r.c_str());
  return CursorFromArt(rows.data(), static_cast<int>(rows.size()), hotX, hotY);
}

TEST(ScaledCursor, GrowsEveryPixelAboutTheHotSpotAndStaysInTheCell) {
  const CursorImage dots = FromArt(CrossHairArt(), 16, 14);
  EXPECT_EQ(DrawnPixels(ScaledCursor(dots, 1)), DrawnPixels(dots));
  for (int scale : {2, 3, 4}) {
    SCOPED_TRACE(scale);
    CursorImage big = ScaledCursor(dots, scale);
    auto pixels = DrawnPixels(big);
    EXPECT_EQ(pixels.size(), 8u * scale * scale);  // nothing cut: the pattern fits
    // Each original dot is a whole scale x scale block, placed relative to the hot spot.
    for (auto [x, y] : DrawnPixels(dots))
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          EXPECT_TRUE(pixels.count({big.hotX + (x - 16) * scale + dx, big.hotY + (y - 14) * scale + dy}))
              << x << "," << y;
    EXPECT_TRUE(Bit(big.xorMask.data(), big.hotX, big.hotY + 2 * scale));  // still inverting
  }
  EXPECT_EQ(ScaledCursor(dots, 2).hotX, 16);  // small enough to grow about the hot spot itself
  EXPECT_EQ(ScaledCursor(dots, 2).hotY, 14);
}

TEST(ScaledCursor, AnArrowKeepsItsTipAndAHiddenCursorStaysHidden) {
  CursorImage arrow;
  ASSERT_NE(GetCursorImage(LoadCursor(nullptr, IDC_ARROW)), nullptr);
  arrow = *GetCursorImage(LoadCursor(nullptr, IDC_ARROW));
  for (int scale : {2, 3}) {
    CursorImage big = ScaledCursor(arrow, scale);
    EXPECT_EQ(big.hotX, 0);
    EXPECT_EQ(big.hotY, 0);
    EXPECT_FALSE(Bit(big.andMask.data(), 0, 0)) << scale;  // the black tip is there
    EXPECT_GT(DrawnPixels(big).size(), DrawnPixels(arrow).size() * 2) << scale;
  }
  const std::vector<std::string> none(32, std::string(32, '.'));
  CursorImage hidden = FromArt(none, 16, 14);
  EXPECT_TRUE(DrawnPixels(ScaledCursor(hidden, 3)).empty());
  EXPECT_EQ(ScaledCursor(hidden, 3).hotX, 16);
}

TEST_F(CursorTest, TheHostIsGivenTheCursorAtTheUiScale) {
  ScopedScale scale(2);
  GetDesktopWindow();  // starts the host
  ASSERT_TRUE(RegisterCursorResource("cross_hair", FromArt(CrossHairArt(), 16, 14)));
  HCURSOR h = LoadCursor(ProgramInstance(), "cross_hair");
  SetCursor(h);
  ASSERT_TRUE(host_->Cursor().has_value());
  EXPECT_EQ(DrawnPixels(*host_->Cursor()).size(), 32u);
  EXPECT_EQ(DrawnPixels(*GetCursorImage(h)).size(), 8u);  // the resource itself is unchanged
  SetCursor(HCURSOR());
}

// A cursor set before the host starts (the start-up hourglass) is shown at the scale that
// the display the host measures gives, as every cursor after it, not at scale 1.
TEST_F(CursorTest, ACursorSetBeforeTheStartShowsAtTheDisplaysScale) {
  struct Case {
    int width, height;
    const char* gdkScale;
    int scale;
  } cases[] = {
      {1920, 1080, nullptr, 1},
      {3840, 2160, nullptr, 2},  // by the display's size
      {1920, 1080, "2", 2},      // the desktop's scale
      {640, 480, "2", 1},        // the desktop's scale, kept to what fits the display
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ShutdownWindowSystem();
    if (c.gdkScale) setenv("GDK_SCALE", c.gdkScale, 1);
    auto host = std::make_unique<HeadlessBackend>(c.width, c.height);
    HeadlessBackend* h = host.get();
    UseBackend(std::move(host));
    ASSERT_TRUE(RegisterCursorResource("cross_hair", FromArt(CrossHairArt(), 16, 14)));
    SetCursor(LoadCursor(ProgramInstance(), "cross_hair"));
    GetDesktopWindow();  // starts the host
    ASSERT_TRUE(h->Cursor().has_value());
    EXPECT_EQ(DrawnPixels(*h->Cursor()).size(), 8u * c.scale * c.scale);
    EXPECT_EQ(UiScale(), c.scale);  // the scale of everything drawn after the start
    unsetenv("GDK_SCALE");
  }
}

}  // namespace
