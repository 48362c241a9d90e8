/*
 * Looks up cursors, an icon, a bitmap and button glyphs by name or id and checks their size,
 * palette indices and transparency. The cursor tests compare whole images pixel by pixel and also
 * pin the bit order of the raw masks. The picture tests share two helpers: one checks the pixel
 * count and the permitted colours, the other gathers the colours that show through the mask. Each
 * lookup is asserted non-null before the result is dereferenced.
 */
#include "platform/res/Resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Covers the first ten and last ten entries of a 256-entry palette, 20 in all, the ones Windows
// reserves as static colours.
bool IsSystemColour(int index) { return index <= 9 || index >= 246; }

// The 16 classic colours, the only ones a 16-colour picture may use.
const std::set<int> ClassicColours = {0, 1, 2, 3, 4, 5, 6, 7, 248, 249, 250, 251, 252, 253, 254, 255};

// A failed ASSERT returns from this helper only, so the calling test carries on; `what` labels the
// failure with the picture concerned.
void ExpectWellFormed(const Picture& p, const std::string& what) {
  ASSERT_EQ(p.Pixels.size(), static_cast<std::size_t>(p.Width * p.Height)) << what;
  for (std::uint8_t index : p.Pixels) {
    ASSERT_TRUE(IsSystemColour(index)) << what << ": index " << int(index);
    // Stricter than the line above: 8, 9, 246 and 247 are system colours, yet they fail here.
    ASSERT_TRUE(ClassicColours.count(index)) << what << ": index " << int(index) << " is not one of the 16";
  }
}

// Leaves out the colours stored under transparent pixels, since those are never seen.
std::set<int> OpaqueColours(const MaskedPicture& m) {
  std::set<int> colours;
  for (int y = 0; y < m.Image.Height; ++y)
    for (int x = 0; x < m.Image.Width; ++x)
      if (!m.IsTransparent(x, y)) colours.insert(m.Image.At(x, y));
  return colours;
}

TEST(Cursors, DotCursorInvertsExactlyItsEightPixels) {
  const CursorData* c = FindCursor("my_curs_1");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Width, 32);
  EXPECT_EQ(c->Height, 32);
  EXPECT_EQ(c->HotX, 16);
  EXPECT_EQ(c->HotY, 14);
  // One bit per pixel: 32 x 32 = 1024 bits, or 128 bytes, with 4 bytes to a row.
  ASSERT_EQ(c->AndMask.size(), 128u);
  ASSERT_EQ(c->XorMask.size(), 128u);
  // A 2 x 2 block in the centre and one pixel off each of its corners; the hot spot at (16, 14) is
  // not among them.
  const std::set<std::pair<int, int>> inverting = {{15, 15}, {16, 15}, {15, 16}, {16, 16},
                                                   {13, 13}, {18, 13}, {13, 18}, {18, 18}};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      CursorPixel expected = inverting.count({x, y}) ? CursorPixel::Invert : CursorPixel::Transparent;
      EXPECT_EQ(c->Pixel(x, y), expected) << "(" << x << ", " << y << ")";
    }
  // Column 13 of row 13 is bit 2 (0x04) of byte 1: the masks are stored left bit first.
  EXPECT_EQ(c->XorMask[13 * 4 + 1], 0x04);
  // Row 15 starts at byte 60. Column 15 is the last bit of its second byte and column 16 the first
  // bit of its third, so the pair checks the step across a byte boundary.
  EXPECT_EQ(c->XorMask[15 * 4 + 1], 0x01);  // column 15
  EXPECT_EQ(c->XorMask[15 * 4 + 2], 0x80);  // column 16
}

TEST(Cursors, HiddenCursorIsFullyTransparentWithTheSameHotSpot) {
  const CursorData* c = FindCursor("my_curs_2");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Width, 32);
  EXPECT_EQ(c->Height, 32);
  EXPECT_EQ(c->HotX, 16);
  EXPECT_EQ(c->HotY, 14);
  ASSERT_EQ(c->AndMask.size(), 128u);
  ASSERT_EQ(c->XorMask.size(), 128u);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(c->Pixel(x, y), CursorPixel::Transparent) << x << "," << y;
}

TEST(Cursors, PixelKindsFollowTheMaskBits) {
  CursorData c{.Width = 4, .Height = 1};
  // Read from the left, the AND bits are 0, 0, 1, 1 and the XOR bits 0, 1, 0, 1, so the four
  // pixels go through every combination once.
  c.AndMask = {0b00110000};
  c.XorMask = {0b01010000};
  EXPECT_EQ(c.Pixel(0, 0), CursorPixel::Black);
  EXPECT_EQ(c.Pixel(1, 0), CursorPixel::White);
  EXPECT_EQ(c.Pixel(2, 0), CursorPixel::Transparent);
  EXPECT_EQ(c.Pixel(3, 0), CursorPixel::Invert);
}

TEST(Pictures, IconIsA16ColourPictureWithAMask) {
  const MaskedPicture* icon = FindIcon("Orvo_icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Image.Width, 32);
  EXPECT_EQ(icon->Image.Height, 32);
  ExpectWellFormed(icon->Image, "Orvo_icon");
  ASSERT_EQ(icon->Transparent.size(), 32u * 32u);
  EXPECT_FALSE(icon->IsTransparent(16, 16));  // the rings fill the middle
  EXPECT_TRUE(icon->IsTransparent(0, 0));     // the corners show the background
  EXPECT_GE(OpaqueColours(*icon).size(), 6u);
}

TEST(Pictures, LogoIs74By40In16Colours) {
  const Picture* logo = FindBitmap(1800);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->Width, 74);
  EXPECT_EQ(logo->Height, 40);
  ExpectWellFormed(*logo, "bitmap 1800");
  std::set<int> colours(logo->Pixels.begin(), logo->Pixels.end());
  EXPECT_GE(colours.size(), 4u);
}

TEST(Pictures, ButtonGlyphsAreSmallMaskedPicturesInTheirColours) {
  struct Case {
    int Id;
    int Colour;
    const char* What;
  };
  const Case cases[] = {
      {1, 250, "OK: green"}, {2, 249, "Cancel: red"},  {6, 250, "Yes: green"},
      {7, 249, "No: red"},   {998, 252, "Help: blue"},
  };
  for (const Case& c : cases) {
    const MaskedPicture* g = FindButtonGlyph(c.Id);
    ASSERT_NE(g, nullptr) << c.What;
    EXPECT_EQ(g->Image.Width, 16) << c.What;
    EXPECT_EQ(g->Image.Height, 16) << c.What;
    ExpectWellFormed(g->Image, c.What);
    ASSERT_EQ(g->Transparent.size(), g->Image.Pixels.size()) << c.What;
    std::set<int> colours = OpaqueColours(*g);
    EXPECT_TRUE(colours.count(c.Colour)) << c.What;
    int clear = 0;
    // The sum is a count of clear pixels because the mask holds 1 for a transparent pixel and 0
    // for an opaque one.
    for (std::uint8_t t : g->Transparent) clear += t;
    EXPECT_GT(clear, 0) << c.What << " has no transparent pixels";
    // Of 16 x 16 = 256 pixels fewer than 236 may be clear, which leaves at least 21 drawn.
    EXPECT_LT(clear, 256 - 20) << c.What << " is nearly empty";
  }
}

}  // namespace
