// The dialog font is the same face on every machine, and whatever face is used its
// letters are drawn whole and evenly spaced. tests/e2e/fonts.sh runs these under private
// fontconfig files that each offer one face alone.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/GdiState.h"
#include "platform/text/Font.h"
#include "platform/text/FontFace.h"
#include "platform/text/FontMatch.h"
#include "platform/text/Text.h"
#include "tests/platform/GdiFixture.h"

namespace {

// Whether fontconfig lists a face of this family.
bool Installed(const char* family) {
  FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
  FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, fields);
  bool found = set && set->nfont > 0;
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(fields);
  FcPatternDestroy(pattern);
  return found;
}

// Texts of the dialogs, with letters that reach high and low.
const char* const Samples[] = {"Selected", "Quorbs44", "Press F1 for help", "Orvo Merge V1.0",
                               "Could not find Quorbs44.sav", "AVATAR Tea jumps | (gqy_) \xC3\x84\xC3\x89\xC3\xA7"};

struct Size {
  int Height, Weight;
};
const Size Sizes[] = {{-11, FW_NORMAL}, {-22, FW_NORMAL}, {-33, FW_NORMAL}, {-11, FW_BOLD}, {-22, FW_BOLD}};

class FontLook : public GdiFixture {
 protected:
  FontLook() : GdiFixture(400, 60) {}
  void TearDown() override {
    SelectObject(dc, GetStockFont(SYSTEM_FONT));
    for (HFONT f : fonts_) DeleteObject(f);
    GdiFixture::TearDown();
  }
  HFONT Use(const Size& s) {
    HFONT f = CreateFont(s.Height, s.Weight, "helv");
    EXPECT_TRUE(f);
    fonts_.push_back(f);
    SelectObject(dc, f);
    return f;
  }
  int Extent(const std::string& text) {
    SIZE size{};
    GetTextExtentPoint(dc, text.c_str(), -1, &size);
    return size.cx;
  }

 private:
  std::vector<HFONT> fonts_;
};

// Each classic name gives the first installed face of its fixed order, whatever else is
// installed; a kind with none of its faces falls back to the sans faces.
TEST_F(FontLook, NamesGiveTheFirstInstalledFaceOfAFixedOrder) {
  const std::vector<std::string> sans = {"Liberation Sans", "Arimo", "DejaVu Sans", "Nimbus Sans"};
  const std::vector<std::string> mono = {"Liberation Mono", "Cousine", "DejaVu Sans Mono", "Nimbus Mono PS"};
  const std::vector<std::string> serif = {"Liberation Serif", "Tinos", "DejaVu Serif", "Nimbus Roman"};
  struct Case {
    const char* name;
    const std::vector<std::string>* order;
  } cases[] = {{"helv", &sans},   {"MS Sans Serif", &sans}, {"Helv", &sans},
               {"Courier", &mono}, {"Tms Rmn", &serif},     {"NoSuchFace 123", &sans}};
  for (const Case& c : cases) {
    std::vector<std::string> order = *c.order;
    order.insert(order.end(), sans.begin(), sans.end());
    std::string expected;
    for (const std::string& family : order)
      if (Installed(family.c_str())) {
        expected = family;
        break;
      }
    if (expected.empty()) continue;  // fontconfig's own choice: nothing fixed to check
    HFONT font = CreateFont(-11, FW_NORMAL, c.name);
    ASSERT_TRUE(font) << c.name;
    SelectObject(dc, font);
    char name[64] = {};
    GetTextFace(dc, sizeof name, name);
    EXPECT_EQ(expected, name) << c.name;
    SelectObject(dc, GetStockFont(SYSTEM_FONT));
    DeleteObject(font);
  }
}

// The layouts were made with Liberation Sans's cell (6 x 13 at 11 pixels); a stand-in
// face never has a smaller one, so the fixed-size pictures beside the texts keep their room.
TEST_F(FontLook, NoFaceHasASmallerCellThanTheLayoutsWereMadeWith) {
  struct Case {
    int em, height;
  } cases[] = {{11, 13}, {22, 25}, {33, 37}, {44, 50}};
  for (const Case& c : cases) {
    Use({-c.em, FW_NORMAL});
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    if (Installed("Liberation Sans")) {
      EXPECT_EQ(tm.tmHeight, c.height) << c.em;
    } else {
      EXPECT_GE(tm.tmHeight, c.height) << c.em;
    }
    if (c.em == 11 && Installed("Liberation Sans")) {
      EXPECT_EQ(tm.tmAveCharWidth, 6);
    }
  }
}

// Drawn as one run or letter by letter at the widths of what comes before, the text
// looks the same: no letter moves by the shaper's fractions ("Selec ted").
TEST_F(FontLook, LettersSitAtTheSumOfTheWidthsBeforeThem) {
  for (const Size& s : Sizes) {
    Use(s);
    for (const char* sample : Samples) {
      std::string text = sample;
      const RECT all{0, 0, 400, 60};
      std::vector<std::size_t> starts;
      for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
      starts.push_back(text.size());
      for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
        std::string letter = text.substr(starts[k], starts[k + 1] - starts[k]);
        EXPECT_EQ(Extent(text.substr(0, starts[k + 1])), Extent(text.substr(0, starts[k])) + Extent(letter))
            << sample << " at " << k << ", size " << s.Height;
      }
      FillRect(dc, &all, GetStockBrush(WHITE_BRUSH));
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkMode(dc, TRANSPARENT);
      TextOut(dc, 20, 5, sample, -1);
      std::vector<std::uint8_t> whole = surface.Pixels;
      FillRect(dc, &all, GetStockBrush(WHITE_BRUSH));
      for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
        std::string letter = text.substr(starts[k], starts[k + 1] - starts[k]);
        TextOut(dc, 20 + Extent(text.substr(0, starts[k])), 5, letter.c_str(), -1);
      }
      EXPECT_TRUE(whole == surface.Pixels) << sample << ", size " << s.Height;
    }
  }
}

// Every letter keeps the ink the rasteriser gives it: every row of it, and as many columns
// or (where it was moved off its pen's column) one fewer; and the cell holds every ASCII
// letter from its top to its lowest descender.
TEST_F(FontLook, EveryLetterIsDrawnWholeInsideTheCell) {
  ASSERT_EQ(TTF_WasInit() > 0 || TTF_Init() == 0, true);
  // The rows that have ink and the number of columns that do.
  struct Extent {
    std::vector<int> Rows;
    int Columns = 0;
  };
  auto extentOf = [](const std::uint8_t* ink, int width, int height, int pitch) {
    Extent e;
    int first = width, last = -1;
    for (int y = 0; y < height; ++y) {
      bool any = false;
      for (int x = 0; x < width; ++x)
        if (ink[y * pitch + x]) {
          any = true;
          first = std::min(first, x);
          last = std::max(last, x);
        }
      if (any) e.Rows.push_back(y);
    }
    e.Columns = last - first + 1;
    return e;
  };
  for (const Size& s : Sizes) {
    Use(s);
    DeviceContext* state = LookupDc(dc);
    ASSERT_TRUE(state);
    FontFace* face = FaceOf(*state);
    ASSERT_TRUE(face);
    std::optional<FontMatch> match = FindFont("helv", s.Weight >= 600);
    ASSERT_TRUE(match);
    TTF_Font* alone = TTF_OpenFont(match->File.c_str(), face->Metrics().EmSize);
    ASSERT_TRUE(alone);
    if (s.Weight >= 600 && !match->Bold) TTF_SetFontStyle(alone, TTF_STYLE_BOLD);
    TTF_SetFontHinting(alone, s.Weight >= 600 ? TTF_HINTING_NORMAL : TTF_HINTING_MONO);
    for (std::uint32_t c = 33; c < 256; c = c == 126 ? 161 : c + 1) {
      if (!TTF_GlyphIsProvided32(alone, c)) continue;
      SDL_Surface* glyph = TTF_RenderGlyph32_Solid(alone, c, SDL_Color{255, 255, 255, 255});
      if (!glyph) continue;  // a letter without ink (no-break space, soft hyphen)
      SDL_LockSurface(glyph);
      Extent expected = extentOf(static_cast<const Uint8*>(glyph->pixels), glyph->w, glyph->h, glyph->pitch);
      int maxy = 0, unused = 0;
      TTF_GlyphMetrics32(alone, c, &unused, &unused, &unused, &maxy, &unused);
      int baseline = std::max(TTF_FontAscent(alone), maxy);  // the surface's baseline row
      SDL_UnlockSurface(glyph);
      SDL_FreeSurface(glyph);
      std::string text = c < 128 ? std::string(1, static_cast<char>(c))
                                 : std::string{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
      const RunMask* run = face->RenderRun(text);
      if (expected.Rows.empty()) {
        EXPECT_TRUE(!run || std::count(run->Ink.begin(), run->Ink.end(), 1) == 0) << "U+" << std::hex << c;
        continue;
      }
      ASSERT_TRUE(run) << "U+" << std::hex << c;
      Extent drawn = extentOf(run->Ink.data(), run->Width, run->Height, run->Width);
      for (int& row : drawn.Rows) row += run->Top - face->Metrics().Ascent + baseline;  // as rows of the surface
      EXPECT_TRUE(std::includes(drawn.Rows.begin(), drawn.Rows.end(), expected.Rows.begin(), expected.Rows.end()))
          << "U+" << std::hex << c << " at size " << std::dec << s.Height << ": a row of its ink is missing";
      EXPECT_TRUE(drawn.Columns == expected.Columns || drawn.Columns == expected.Columns - 1)
          << "U+" << std::hex << c << " at size " << std::dec << s.Height << ": " << drawn.Columns << " columns, "
          << expected.Columns << " from the rasteriser";
      if (c < 127) {
        EXPECT_TRUE(run->Top == 0 && run->Height == face->Metrics().Height) << "U+" << std::hex << c;
      }
    }
    TTF_CloseFont(alone);
  }
}

// Where the face leaves a gap between two letters, a blank column stays between their
// ink at every size, although the letters sit at whole-pixel advances ("00" once ran
// together at 8 points).
TEST_F(FontLook, NeighbouringLettersKeepABlankColumnBetweenThem) {
  const char* const pairs[] = {"00", "11", "mm", "10", "01", "44", "88", "oe", "ed", "so", "rb", "ao", "nd", "bo"};
  const RECT all{0, 0, 400, 60};
  // The columns with ink after drawing `text` at (x, 5).
  auto inkColumns = [&](const std::string& text, int x) {
    FillRect(dc, &all, GetStockBrush(WHITE_BRUSH));
    TextOut(dc, x, 5, text.c_str(), -1);
    std::vector<bool> columns(400, false);
    for (int y = 0; y < 60; ++y)
      for (int px = 0; px < 400; ++px)
        if (surface.At(px, y) != surface.At(0, 0)) columns[px] = true;
    return columns;
  };
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  for (const Size& s : Sizes) {
    Use(s);
    for (const char* pair : pairs) {
      std::string first(pair, 1), second(pair + 1, 1);
      std::vector<bool> a = inkColumns(first, 20), b = inkColumns(second, 20 + Extent(first));
      std::vector<bool> both = inkColumns(pair, 20);
      int aEnds = 399 - static_cast<int>(std::find(a.rbegin(), a.rend(), true) - a.rbegin());
      int bStarts = static_cast<int>(std::find(b.begin(), b.end(), true) - b.begin());
      bool gap = false;
      for (int x = aEnds + 1; x < bStarts; ++x) gap = gap || !both[x];
      EXPECT_TRUE(gap) << "\"" << pair << "\" at size " << s.Height << (s.Weight >= 600 ? " bold" : "")
                       << ": the first letter ends at column " << aEnds << ", the second starts at " << bStarts;
    }
  }
}

}  // namespace
