/*
 * Turns text calls on a DC into pixels or measurements. Each entry point first resolves the DC and
 * its font face, and reports failure before writing any result if either is absent. TextOut hands
 * its text straight to DrawLine, while DrawText has LayoutText split it, may shorten a path, and
 * then either measures the lines or places and draws them one by one. Positions are carried as
 * long long surface coordinates, and ink is cut to the target's clip only when pixels are written.
 */
#include "platform/text/Text.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "platform/gdi/GdiState.h"
#include "platform/gdi/Raster.h"
#include "platform/text/FontFace.h"
#include "platform/text/ShortPath.h"
#include "platform/text/TextLayout.h"

namespace {

// The text's bytes: `count` of them, but never past a terminator.
std::string_view TextView(const char* text, int count) {
  // The text must not be null, so callers check it first. Bytes "ab", a terminator and "cd" with a
  // count of 5 give a view of 2 bytes.
  return count < 0 ? std::string_view(text) : std::string_view(text, strnlen(text, static_cast<std::size_t>(count)));
}

// Narrows a target's clip to [left, right) x [top, bottom) in surface coordinates.
DrawTarget ClippedTo(DrawTarget t, long long left, long long top, long long right, long long bottom) {
  // The edges are clamped to the 32-bit range before narrowing, so a far-off rectangle cannot wrap
  // round to the opposite side.
  auto cut = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -(1ll << 31), (1ll << 31) - 1)); };
  // Each edge can only move inwards. A rectangle that misses the old clip leaves left >= right or
  // top >= bottom, which is an empty clip.
  t.Clip.left = std::max(t.Clip.left, cut(left));
  t.Clip.top = std::max(t.Clip.top, cut(top));
  t.Clip.right = std::min(t.Clip.right, cut(right));
  t.Clip.bottom = std::min(t.Clip.bottom, cut(bottom));
  return t;
}

// One line of text with its cell's top-left at surface point (x, y); `underline` lists
// the byte offsets within `line` whose letters get an underline.
void DrawLine(const DrawTarget& t, const DeviceContext& dc, FontFace& face, std::string_view line, long long x,
              long long y, const std::vector<std::size_t>& underline) {
  const FontMetrics& m = face.Metrics();
  int width = face.Width(line);
  // The background goes down before the ink, which it would otherwise cover. It spans the line's
  // full advance width and cell height, not just the inked pixels.
  if (dc.BkMode == OPAQUE) RasterFill(t, x, y, x + width, y + m.Height, dc.BkIndex);
  // Without a mask only the ink is skipped; background and underlines are still drawn.
  if (const RunMask* run = face.RenderRun(line)) {
    const long long runX = x + run->Left;
    // The mask has its own offset from the cell, so it is intersected with the clip in surface
    // coordinates. With runX at -3 and a clip starting at 0, px starts at 0 and reads ink[3].
    long long left = std::max<long long>(runX, t.Clip.left), right = std::min<long long>(runX + run->Width, t.Clip.right);
    const long long runY = y + run->Top;
    long long top = std::max<long long>(runY, t.Clip.top), bottom = std::min<long long>(runY + run->Height, t.Clip.bottom);
    // Pixels are written straight into the row with no further bounds check, so the clip must lie
    // within the surface.
    for (long long py = top; py < bottom; ++py) {
      const std::uint8_t* ink = run->Ink.data() + (py - runY) * run->Width;
      std::uint8_t* row = t.S->Row(static_cast<int>(py));
      for (long long px = left; px < right; ++px)
        if (ink[px - runX]) row[px] = dc.TextIndex;
    }
    // The dirty rectangle takes inclusive corners, hence the -1; an empty intersection would turn
    // into an inverted rectangle.
    if (top < bottom && left < right)
      t.S->MarkDirtyRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - 1),
                         static_cast<int>(bottom - 1));
  }
  // Both ends come from widths of the text up to the letter and through it, so the underline
  // follows the same measure as the line.
  for (std::size_t at : underline) {
    long long from = x + face.Width(line.substr(0, at));
    long long to = x + face.Width(line.substr(0, at + Utf8Length(static_cast<unsigned char>(line[at]))));
    // One row is left free below the ascent where the cell allows it. Ascent 11 in a height of 14
    // gives row 12, but ascent 13 is held to row 13, the cell's last.
    long long uy = y + std::min(m.Ascent + 1, m.Height - 1);
    RasterFill(t, from, uy, std::max(to, from + 1), uy + 1, dc.TextIndex);
  }
}

}  // namespace

bool TextOut(HDC h, int x, int y, const char* text, int count) {
  DeviceContext* dc = LookupDc(h);
  FontFace* face = dc ? FaceOf(*dc) : nullptr;
  if (!face || !text) return false;
  DrawTarget t = TargetOf(*dc);
  // No layout takes place here: "&" and line breaks reach the face as they are, and only the DC's
  // own clip applies.
  DrawLine(t, *dc, *face, TextView(text, count), SurfaceX(t, x), SurfaceY(t, y), {});
  return true;
}

int DrawText(HDC h, const char* text, int count, RECT* rect, unsigned format) {
  DeviceContext* dc = LookupDc(h);
  FontFace* face = dc ? FaceOf(*dc) : nullptr;
  if (!face || !text || !rect) return 0;
  const FontMetrics& m = face->Metrics();
  long long rectWidth = static_cast<long long>(rect->right) - rect->left;
  // An inverted rectangle wraps at width 0. The subtraction is done in long long because the
  // difference of two ints can overflow.
  int wrapWidth = static_cast<int>(std::clamp<long long>(rectWidth, 0, INT_MAX));
  auto measure = [face](std::string_view s) { return face->Width(s); };
  TextLayout layout = LayoutText(TextView(text, count), format, wrapWidth, measure);
  // The test comes after layout because the width that counts is that of the text without its
  // prefix marks.
  if ((format & DT_PATH_ELLIPSIS) && (format & DT_SINGLELINE) && measure(layout.Visible) > wrapWidth) {
    layout.Visible = ShortenPathFromLeft(layout.Visible, wrapWidth, measure);
    // The old byte range belongs to the longer text, so it is replaced along with Visible.
    layout.Lines = {TextLine{0, layout.Visible.size()}};
    layout.Underlined.clear();  // a shortened path has no mnemonic
  }
  auto lineText = [&](const TextLine& l) { return std::string_view(layout.Visible).substr(l.Begin, l.End - l.Begin); };
  int height = static_cast<int>(layout.Lines.size()) * m.Height;

  // This returns before any target is fetched. Left and top stay put, and the sums are capped at
  // INT_MAX.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const TextLine& l : layout.Lines) widest = std::max(widest, face->Width(lineText(l)));
    rect->right = static_cast<int>(std::min<long long>(static_cast<long long>(rect->left) + widest, INT_MAX));
    rect->bottom = static_cast<int>(std::min<long long>(static_cast<long long>(rect->top) + height, INT_MAX));
    return height;
  }

  DrawTarget t = TargetOf(*dc);
  long long left = SurfaceX(t, rect->left), top = SurfaceY(t, rect->top);
  long long right = SurfaceX(t, rect->right), bottom = SurfaceY(t, rect->bottom);
  if (!(format & DT_NOCLIP)) t = ClippedTo(t, left, top, right, bottom);
  long long y = top;
  // Vertical placement applies to single-line text only; other text starts at the top. A height of
  // 14 centred in 20 starts 3 rows down, and a height of 24 starts 2 rows above the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = top + (bottom - top - height) / 2;
    else if (format & DT_BOTTOM)
      y = bottom - height;
  }
  for (const TextLine& l : layout.Lines) {
    std::string_view s = lineText(l);
    long long width = face->Width(s), x = left;
    if (format & DT_CENTER)
      x = left + (right - left - width) / 2;
    else if (format & DT_RIGHT)
      x = right - width;
    // Layout offsets count from the start of Visible, while DrawLine wants them from the start of
    // the line: offset 12 in a line covering 10 to 18 becomes 2.
    std::vector<std::size_t> underline;
    for (std::size_t at : layout.Underlined)
      if (at >= l.Begin && at < l.End) underline.push_back(at - l.Begin);
    if (!t.Empty()) DrawLine(t, *dc, *face, s, x, y, underline);
    y += m.Height;
  }
  // The full height of all lines is returned, even where the clip hid some or all of them.
  return height;
}

bool GetTextExtentPoint(HDC h, const char* text, int count, SIZE* size) {
  DeviceContext* dc = LookupDc(h);
  FontFace* face = dc ? FaceOf(*dc) : nullptr;
  if (!face || !text || !size) return false;
  *size = SIZE{face->Width(TextView(text, count)), face->Metrics().Height};
  return true;
}

bool GetTextMetrics(HDC h, TEXTMETRIC* tm) {
  DeviceContext* dc = LookupDc(h);
  FontFace* face = dc ? FaceOf(*dc) : nullptr;
  if (!face || !tm) return false;
  const FontMetrics& m = face->Metrics();
  tm->tmHeight = m.Height;
  tm->tmAscent = m.Ascent;
  tm->tmDescent = m.Descent;
  // Clamped because an em size larger than the cell would make the leading negative.
  tm->tmInternalLeading = std::max(0, m.Height - m.EmSize);
  tm->tmExternalLeading = std::max(0, m.LineSkip - m.Height);
  tm->tmAveCharWidth = m.AveCharWidth;
  tm->tmMaxCharWidth = m.MaxCharWidth;
  tm->tmWeight = face->Weight();
  return true;
}
