#include "platform/text/GlyphSpacing.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>

namespace {

// One library for the process; it lives as long as the faces opened from it.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return library;
}

// A letter drawn with its hinted outline moved `shift` 64ths of a pixel to the right:
// its ink, the columns it covers from the pen (First..Last, Last < First when it has no
// ink), the rows that have ink (as heights above the baseline, top first) and how far the
// outline reaches into the first and last column, in 64ths.
struct Drawn {
  GlyphInk Ink;
  int First = 0, Last = -1;
  std::vector<int> Rows;
  long LeftReach = 0, RightReach = 0;
};

std::optional<Drawn> Draw(FT_Face face, FT_UInt index, FT_Int32 flags, FT_Pos shift) {
  if (FT_Load_Glyph(face, index, flags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return std::nullopt;
  FT_Outline_Translate(&face->glyph->outline, shift, 0);
  FT_BBox box;
  FT_Outline_Get_CBox(&face->glyph->outline, &box);
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return std::nullopt;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  Drawn d;
  d.Ink.Left = face->glyph->bitmap_left;
  d.Ink.Top = face->glyph->bitmap_top;
  d.Ink.Width = static_cast<int>(bitmap.width);
  d.Ink.Height = static_cast<int>(bitmap.rows);
  d.Ink.Ink.assign(static_cast<std::size_t>(d.Ink.Width) * d.Ink.Height, 0);
  int first = d.Ink.Width, last = -1;
  for (int y = 0; y < d.Ink.Height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
    bool inked = false;
    for (int x = 0; x < d.Ink.Width; ++x)
      if (row[x / 8] & (0x80 >> (x % 8))) {
        d.Ink.Ink[static_cast<std::size_t>(y) * d.Ink.Width + x] = 1;
        first = std::min(first, x);
        last = std::max(last, x);
        inked = true;
      }
    if (inked) d.Rows.push_back(d.Ink.Top - y);
  }
  if (last < first) return d;
  d.First = d.Ink.Left + first;
  d.Last = d.Ink.Left + last;
  d.LeftReach = box.xMin - 64L * d.First;
  d.RightReach = 64L * (d.Last + 1) - box.xMax;
  return d;
}

}  // namespace

GlyphSpacing::GlyphSpacing(const std::string& file, int em, bool monoHinting) {
  FT_Library library = Library();
  if (!library || FT_New_Face(library, file.c_str(), 0, &face_) != 0) {
    face_ = nullptr;
    return;
  }
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(em)) != 0) {
    FT_Done_Face(face_);
    face_ = nullptr;
  }
  loadFlags_ = monoHinting ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
}

GlyphSpacing::~GlyphSpacing() {
  if (face_) FT_Done_Face(face_);
}

std::optional<GlyphInk> GlyphSpacing::Spaced(std::uint32_t c, int advance) {
  if (!face_) return std::nullopt;
  FT_UInt index = FT_Get_Char_Index(face_, c);
  // The face's own bearing, before hinting: a letter drawn to reach under its neighbour
  // stays as it is.
  if (FT_Load_Glyph(face_, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0 ||
      face_->glyph->metrics.horiBearingX <= 0)
    return std::nullopt;
  std::optional<Drawn> unmoved = Draw(face_, index, loadFlags_, 0);
  if (!unmoved || unmoved->Last < unmoved->First) return std::nullopt;
  const int inkColumns = unmoved->Last - unmoved->First + 1;
  // Of the moves under a pixel that clear the pen's column, keep every row of ink (a thin
  // accent can fall between the pixels) and lose at most one column, the one that keeps
  // the most columns and leaves the outline most evenly placed in them, so round letters
  // stay round.
  std::optional<Drawn> best;
  long bestScore = 0;
  for (FT_Pos shift = 1; shift < 64; shift += 2) {  // in 32nds: finer moves look the same
    std::optional<Drawn> d = Draw(face_, index, loadFlags_, shift);
    if (!d || d->Last < d->First) return std::nullopt;
    int columns = d->Last - d->First + 1;
    if (d->First < 1 || d->Last > advance - 1 || columns < inkColumns - 1) continue;
    if (!std::includes(d->Rows.rbegin(), d->Rows.rend(), unmoved->Rows.rbegin(), unmoved->Rows.rend())) continue;
    long score = columns * 1024L - std::labs(d->LeftReach - d->RightReach);
    if (!best || score > bestScore) {
      best = std::move(d);
      bestScore = score;
    }
  }
  if (!best) return std::nullopt;
  return std::move(best->Ink);
}
