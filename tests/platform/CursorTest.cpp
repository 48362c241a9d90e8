#include "platform/win/Cursor.h"

#include "platform/backend/CursorMasks.h"
#include "tests/platform/WinFixture.h"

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
  struct { int x; bool data, mask; } expect[] = {{0, false, false}, {1, true, true}, {2, false, true}, {3, true, false}};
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
