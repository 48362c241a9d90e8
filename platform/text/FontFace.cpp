#include "platform/text/FontFace.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "platform/TerminalText.h"
#include "platform/text/FontMatch.h"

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
  if (height > 0) {  // the largest em size whose cell fits the height asked for
    while (em > 1 && TTF_FontHeight(ttf) > height) {
      --em;
      TTF_SetFontSize(ttf, em);
    }
  }
  if (bold && !match->Bold) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
  // Hinting for one-bit rendering keeps regular faces crisp but thins bold ones back to
  // one-pixel stems, so bold faces keep the normal hinting.
  TTF_SetFontHinting(ttf, bold ? TTF_HINTING_NORMAL : TTF_HINTING_MONO);
  TTF_SetFontKerning(ttf, 1);

  std::unique_ptr<FontFace> face(new FontFace());
  face->ttf_ = ttf;
  face->family_ = match->Family;
  face->weight_ = bold ? 700 : 400;
  FontMetrics& m = face->metrics_;
  m.EmSize = em;
  m.Height = TTF_FontHeight(ttf);
  m.Ascent = TTF_FontAscent(ttf);
  m.Descent = m.Height - m.Ascent;  // so that ascent + descent is the cell height
  m.LineSkip = TTF_FontLineSkip(ttf);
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

int FontFace::Width(std::string_view text) {
  if (text.empty()) return 0;
  std::string s(text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(ttf_, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

const RunMask* FontFace::RenderRun(std::string_view text) {
  if (text.empty()) return nullptr;
  std::string key(text);
  if (auto it = runs_.find(key); it != runs_.end()) return &it->second;
  if (runs_.size() >= MaxCachedRuns) runs_.clear();

  SDL_Color ink{255, 255, 255, 255};
  SDL_Surface* rendered = TTF_RenderUTF8_Solid(ttf_, key.c_str(), ink);
  if (!rendered) return nullptr;
  RunMask mask;
  // Solid rendering gives an 8-bit surface: index 0 background, anything else ink.
  if (rendered->format->BytesPerPixel == 1 && SDL_LockSurface(rendered) == 0) {
    mask.Width = rendered->w;
    mask.Height = rendered->h;
    mask.Ink.resize(static_cast<std::size_t>(mask.Width) * mask.Height);
    const auto* pixels = static_cast<const std::uint8_t*>(rendered->pixels);
    for (int y = 0; y < mask.Height; ++y)
      for (int x = 0; x < mask.Width; ++x)
        mask.Ink[static_cast<std::size_t>(y) * mask.Width + x] = pixels[y * rendered->pitch + x] != 0;
    SDL_UnlockSurface(rendered);
  }
  SDL_FreeSurface(rendered);
  if (mask.Ink.empty()) return nullptr;
  return &runs_.emplace(std::move(key), std::move(mask)).first->second;
}
