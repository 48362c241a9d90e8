/*
 * Answers resource lookups by scanning the lists of one registered catalog in order; the first
 * match wins and no match gives null. Until a catalog is registered, a default-constructed one is
 * searched. Results are pointers to existing resource data, not copies for the caller to free.
 */
#include "platform/res/Resources.h"

#include <charconv>

namespace {

// Folds just the ASCII letters A to Z, so the result does not depend on the locale.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

const ResourceCatalog emptyCatalog;
const ResourceCatalog* registered = &emptyCatalog;

}  // namespace

// Keeps the address, not a copy: the catalog must outlive every later lookup.
void RegisterResourceCatalog(const ResourceCatalog& catalog) { registered = &catalog; }

const ResourceCatalog& TheResourceCatalog() { return *registered; }

const ControlTemplate* DialogTemplate::FindControl(int id) const {
  for (const ControlTemplate& c : Controls)
    if (c.Id == id) return &c;
  return nullptr;
}

const DialogTemplate* FindDialogTemplate(std::string_view name) {
  // "#12" finds the unnamed dialog with Id 12. The number must use up the whole text, so "#12a"
  // gives null, while a lone "#" is compared as an ordinary name.
  if (name.size() > 1 && name[0] == '#') {
    int id = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data() + 1, end, id);
    if (ec != std::errc() || ptr != end) return nullptr;
    return FindDialogTemplate(id);
  }
  for (const DialogTemplate* d : TheResourceCatalog().Dialogs)
    if (d->Name && SameName(d->Name, name)) return d;
  return nullptr;
}

const DialogTemplate* FindDialogTemplate(int id) {
  // Named templates are passed over here, even if their Id matches.
  for (const DialogTemplate* d : TheResourceCatalog().Dialogs)
    if (!d->Name && d->Id == id) return d;
  return nullptr;
}

const CursorData* FindCursor(std::string_view name) {
  for (const auto& c : TheResourceCatalog().Cursors)
    if (SameName(c.Name, name)) return c.Cursor;
  return nullptr;
}

const MaskedPicture* FindIcon(std::string_view name) {
  for (const auto& i : TheResourceCatalog().Icons)
    if (SameName(i.Name, name)) return i.Icon;
  return nullptr;
}

const Picture* FindBitmap(int id) {
  for (const auto& b : TheResourceCatalog().Bitmaps)
    if (b.Id == id) return b.Bitmap;
  return nullptr;
}

const Picture* FindBitmapAtScale(int id, int scale) {
  if (scale <= 1) return nullptr;
  // The first entry with this id decides; if it has no AtScale, the answer is null.
  for (const auto& b : TheResourceCatalog().Bitmaps)
    if (b.Id == id) return b.AtScale ? &b.AtScale(scale) : nullptr;
  return nullptr;
}

const MaskedPicture* FindButtonGlyph(int id) {
  for (const auto& g : TheResourceCatalog().Glyphs)
    if (g.Id == id) return g.Glyph;
  return nullptr;
}
