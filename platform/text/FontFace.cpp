#include "platform/text/FontFace.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <utility>

#include "platform/TerminalText.h"
#include "platform/text/FontMatch.h"
#include "platform/text/TextLayout.h"

namespace {

bool TtfReady() {
  static const bool ready = [] {
    if (TTF_Init() == 0) return true;
    std::fprintf(stderr, "text: the font renderer could not start: %s\n", TTF_GetError());
    return false;
  }();
  return ready;
}

constexpr std::size_t MaxCachedRuns = 1024;
constexpr std::size_t MaxCachedGlyphs = 4096;

// The code point starting at text[at], moving `at` past it; a malformed sequence is one
// byte shown as U+FFFD.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = Utf8Length(lead);
  std::uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
  if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4 || at + length > text.size())) {
    ++at;
    return 0xFFFD;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  at += length;
  return c;
}

// The cell's ascent and descent at an em size: the face's own, grown where its ASCII
// letters reach past them (accented capitals may reach above; runs keep their ink whole),
// and never smaller than Liberation Sans's cell at that size, ceil(0.905 em) above the
// baseline and ceil(0.212 em) below, which every layout was made with: a stand-in face
// with a smaller cell (Nimbus Sans: 11 pixels at 11) keeps the layout and the room that
// the fixed-size pictures beside the texts need.
std::pair<int, int> CellOf(TTF_Font* ttf, int em) {
  int ascent = std::max(TTF_FontAscent(ttf), (em * 905 + 999) / 1000);
  int descent = std::max(TTF_FontHeight(ttf) - TTF_FontAscent(ttf), (em * 212 + 999) / 1000);
  for (Uint32 c = 32; c < 127; ++c) {
    int minx, maxx, miny, maxy, advance;
    if (!TTF_GlyphIsProvided32(ttf, c) || TTF_GlyphMetrics32(ttf, c, &minx, &maxx, &miny, &maxy, &advance) != 0)
      continue;
    ascent = std::max(ascent, maxy);
    descent = std::max(descent, -miny);
  }
  return {ascent, descent};
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(std::string_view name, int height, int weight) {
  if (!TtfReady()) return nullptr;
  bool bold = weight >= 600;
  std::optional<FontMatch> match = FindFont(name, bold);
  if (!match) return nullptr;
  auto open = [&](int em) { return TTF_OpenFont(match->File.c_str(), em); };

  int em = height < 0 ? -height : 13;
  if (height > 0) em = std::max(1, height);
  TTF_Font* ttf = open(std::clamp(em, 1, 1000));
  if (!ttf) {
    std::fprintf(stderr, "text: cannot open font %s: %s\n", PrintableText(match->File).c_str(), TTF_GetError());
    return nullptr;
  }
  if (bold && !match->Bold) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
  // Hinting for one-bit rendering keeps regular faces crisp but thins bold ones back to
  // one-pixel stems, so bold faces keep the normal hinting.
  TTF_SetFontHinting(ttf, bold ? TTF_HINTING_NORMAL : TTF_HINTING_MONO);
  if (height > 0) {  // the largest em size whose cell fits the height asked for
    auto cellHeight = [&] {
      auto [ascent, descent] = CellOf(ttf, em);
      return ascent + descent;
    };
    while (em > 1 && cellHeight() > height) {
      --em;
      TTF_SetFontSize(ttf, em);
    }
  }

  std::unique_ptr<FontFace> face(new FontFace());
  face->ttf_ = ttf;
  face->family_ = match->Family;
  face->weight_ = bold ? 700 : 400;
  if (!(bold && !match->Bold))
    face->spacing_ = std::make_unique<GlyphSpacing>(match->File, std::clamp(em, 1, 1000), !bold);
  FontMetrics& m = face->metrics_;
  m.EmSize = em;
  std::tie(m.Ascent, m.Descent) = CellOf(ttf, em);
  m.Height = m.Ascent + m.Descent;
  m.LineSkip = std::max(TTF_FontLineSkip(ttf), m.Height);
  // The average width of the 52 letters, rounded: what dialog units are made from.
  int letters = face->Width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  m.AveCharWidth = (letters / 26 + 1) / 2;
  for (Uint32 c = 32; c < 127; ++c) {
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(ttf, c, &minx, &maxx, &miny, &maxy, &advance) == 0)
      m.MaxCharWidth = std::max(m.MaxCharWidth, advance);
  }
  return face;
}

FontFace::~FontFace() {
  if (ttf_) TTF_CloseFont(ttf_);
}

const FontFace::Glyph& FontFace::GlyphOf(std::uint32_t c) {
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0;
  if (TTF_GlyphMetrics32(ttf_, c, &minx, &maxx, &miny, &maxy, &g.Advance) != 0) g.Advance = 0;
  SDL_Color ink{255, 255, 255, 255};
  SDL_Surface* rendered = c == ' ' ? nullptr : TTF_RenderGlyph32_Solid(ttf_, c, ink);
  // The rendered glyph has its pen origin at column max(0, -minx) and its baseline at
  // row max(ascent, maxy), SDL_ttf's own ascent; index 0 is background.
  if (rendered && rendered->format->BytesPerPixel == 1 && SDL_LockSurface(rendered) == 0) {
    g.Left = -std::max(0, -minx);
    g.Top = std::max(TTF_FontAscent(ttf_), maxy);
    g.Width = rendered->w;
    g.Height = rendered->h;
    g.Ink.resize(static_cast<std::size_t>(g.Width) * g.Height);
    const auto* pixels = static_cast<const std::uint8_t*>(rendered->pixels);
    for (int y = 0; y < g.Height; ++y)
      for (int x = 0; x < g.Width; ++x)
        g.Ink[static_cast<std::size_t>(y) * g.Width + x] = pixels[y * rendered->pitch + x] != 0;
    SDL_UnlockSurface(rendered);
  }
  if (rendered) SDL_FreeSurface(rendered);
  // A letter whose ink starts in the pen's column touches the letter before it.
  int first = g.Width;
  for (int y = 0; y < g.Height; ++y)
    for (int x = 0; x < std::min(first, g.Width); ++x)
      if (g.Ink[static_cast<std::size_t>(y) * g.Width + x]) first = x;
  if (spacing_ && first < g.Width && g.Left + first <= 0) {
    if (std::optional<GlyphInk> spaced = spacing_->Spaced(c, g.Advance)) {
      g.Left = spaced->Left;
      g.Top = spaced->Top;
      g.Width = spaced->Width;
      g.Height = spaced->Height;
      g.Ink = std::move(spaced->Ink);
    }
  }
  return glyphs_.emplace(c, std::move(g)).first->second;
}

int FontFace::Width(std::string_view text) {
  if (glyphs_.size() >= MaxCachedGlyphs) glyphs_.clear();  // never while letters are held
  int w = 0;
  for (std::size_t at = 0; at < text.size();) w += GlyphOf(DecodeUtf8(text, at)).Advance;
  return w;
}

const RunMask* FontFace::RenderRun(std::string_view text) {
  if (text.empty()) return nullptr;
  std::string key(text);
  if (auto it = runs_.find(key); it != runs_.end()) return &it->second;
  if (runs_.size() >= MaxCachedRuns) runs_.clear();
  if (glyphs_.size() >= MaxCachedGlyphs) glyphs_.clear();  // never while letters are held

  // Each letter at the sum of the whole-pixel advances before it, so letters are spaced
  // evenly whatever positions the shaper would give them.
  struct Placed {
    const Glyph* G;
    int Pen;
  };
  std::vector<Placed> placed;
  int pen = 0, left = 0, right = 0, top = 0, bottom = metrics_.Height;
  for (std::size_t at = 0; at < text.size();) {
    const Glyph& g = GlyphOf(DecodeUtf8(text, at));
    if (!g.Ink.empty()) {
      placed.push_back({&g, pen});
      left = std::min(left, pen + g.Left);
      right = std::max(right, pen + g.Left + g.Width);
      top = std::min(top, metrics_.Ascent - g.Top);
      bottom = std::max(bottom, metrics_.Ascent - g.Top + g.Height);
    }
    pen += g.Advance;
  }
  RunMask mask;
  mask.Left = left;
  mask.Top = top;
  mask.Width = std::max(right, pen) - left;
  mask.Height = bottom - top;
  if (mask.Width <= 0 || mask.Height <= 0) return nullptr;
  mask.Ink.assign(static_cast<std::size_t>(mask.Width) * mask.Height, 0);
  for (const Placed& p : placed) {
    const Glyph& g = *p.G;
    int dx = p.Pen + g.Left - left, dy = metrics_.Ascent - g.Top - top;  // glyph row 0 in the mask
    for (int y = 0; y < g.Height; ++y)
      for (int x = 0; x < g.Width; ++x)
        if (g.Ink[static_cast<std::size_t>(y) * g.Width + x])
          mask.Ink[static_cast<std::size_t>(y + dy) * mask.Width + x + dx] = 1;
  }
  return &runs_.emplace(std::move(key), std::move(mask)).first->second;
}
