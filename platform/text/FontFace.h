// Internal to the text layer: an opened face at one size, with its cache of rendered text
// runs. All SDL_ttf calls live in FontFace.cpp.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Types.h"
#include "platform/text/GlyphSpacing.h"

struct _TTF_Font;

// A rendered run of text: Width x Height, one byte per pixel, 1 where the text has ink,
// its column 0 at Left from the pen's start (0, or less where the first letter reaches
// left of the pen) and its row 0 at Top from the cell's top (0, or less where an accent
// reaches above the cell). Rendered without anti-aliasing, so there is nothing between
// ink and background.
struct RunMask {
  int Left = 0, Top = 0;
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Ink;
};

// The cell (Height = Ascent + Descent) holds every ASCII letter whole.
struct FontMetrics {
  int Height = 0, Ascent = 0, Descent = 0, LineSkip = 0;
  int EmSize = 0;
  int AveCharWidth = 0, MaxCharWidth = 0;
};

class FontFace {
 public:
  // Opens the face for a name, pixel height (< 0: em size, > 0: cell height, 0: 13 px
  // em) and weight; null when no font can be found or opened.
  static std::unique_ptr<FontFace> Open(std::string_view name, int height, int weight);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const FontMetrics& Metrics() const { return metrics_; }
  const std::string& Family() const { return family_; }
  int Weight() const { return weight_; }
  // Width in pixels of a UTF-8 text on one line: the sum of its letters' advances.
  int Width(std::string_view text);
  // The run's pixels; null for an empty text or when rendering fails. Cached: the
  // pointer stays valid until the next RenderRun call on this face.
  const RunMask* RenderRun(std::string_view text);

 private:
  // One letter: its whole-pixel advance and its ink, Width x Height, whose column 0 lies
  // Left pixels from the pen and whose baseline is Top rows down.
  struct Glyph {
    int Advance = 0, Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<std::uint8_t> Ink;
  };
  const Glyph& GlyphOf(std::uint32_t c);
  FontFace() = default;
  _TTF_Font* ttf_ = nullptr;
  std::unique_ptr<GlyphSpacing> spacing_;  // null for a synthetic bold, which SDL_ttf makes alone
  FontMetrics metrics_;
  std::string family_;
  int weight_ = 400;
  std::unordered_map<std::string, RunMask> runs_;
  std::unordered_map<std::uint32_t, Glyph> glyphs_;
};

struct DeviceContext;

struct FontObject {
  std::unique_ptr<FontFace> Face;
  bool Stock = false;
};

// The face a DC draws text with: its selected font, else the stock system font; null
// when no font at all can be had.
FontFace* FaceOf(const DeviceContext& dc);
