// Internal to the text layer: keeps a blank column between one-bit letters.
//
// Letters sit at whole-pixel advances, and a face's advance at a small size is often a
// fraction narrower than drawn, so a letter whose outline starts less than half a pixel
// from its pen lights its first column while the letter before it lights its last one:
// "00", "oe", "10" run together though the face leaves a gap between them. Such a letter
// is drawn again with its hinted outline moved right by a fraction of a pixel, so its
// ink keeps off the pen's column and stays inside its advance; the advance, and so every
// width and layout, stays as it was.
//
//   GlyphSpacing spacing(file, em, monoHinting);
//   if (std::optional<GlyphInk> ink = spacing.Spaced(c, advance)) ...use it
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FT_FaceRec_;

// A letter's ink: Width x Height, one byte per pixel (1 for ink), its column 0 Left
// pixels from the pen and its row 0 Top rows above the baseline.
struct GlyphInk {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::vector<std::uint8_t> Ink;
};

class GlyphSpacing {
 public:
  // Opens the face file at an em size in pixels, hinted for one-bit output (monoHinting)
  // or with the normal hinting; a face that cannot be opened spaces nothing.
  GlyphSpacing(const std::string& file, int em, bool monoHinting);
  ~GlyphSpacing();
  GlyphSpacing(const GlyphSpacing&) = delete;
  GlyphSpacing& operator=(const GlyphSpacing&) = delete;

  // The letter c moved right so that the pen's column is blank and its ink ends inside
  // `advance`, keeping every row of its ink and all but at most one of its columns;
  // nothing where the face itself starts the letter at or left of the pen (j, /, _) or no
  // such move exists.
  std::optional<GlyphInk> Spaced(std::uint32_t c, int advance);

 private:
  FT_FaceRec_* face_ = nullptr;
  std::int32_t loadFlags_ = 0;
};
