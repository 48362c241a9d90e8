// Resources: dialog templates, pictures, cursors, icons and push-button glyphs, and the
// registry that finds them by name or integer id. The data itself lives in resources/;
// everything here is plain data that the window layer, the controls and the programs read.
//
//   DialogTemplate / ControlTemplate   dialogs in dialog units
//   Picture / MaskedPicture            pictures in system-colour indices
//   CursorData                         monochrome cursors with AND and XOR masks
//   Find*                              lookups, null when absent
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Styles.h"

// One control of a dialog template. Positions and sizes are dialog units relative to the
// dialog's client area. Style is the whole style: visible controls carry WS_CHILD |
// WS_VISIBLE, hidden ones WS_CHILD alone.
//
// Class names: "BorBtn", "BorCheck", "BorRadio", "BorShade", "BorStatic" (the grey 3-D
// controls), "button", "edit", "listbox", "scrollbar", "static", "combobox".
//
// Groups follow template order: a radio group is a run of radio buttons whose first has
// WS_GROUP and whose others do not; every control that is not a later member of a radio
// group carries WS_GROUP, so a group ends where its run ends.
struct ControlTemplate {
  const char* ClassName = "";
  const char* Text = "";  // caption; for an SS_ICON static the icon's resource name (the
                          // static takes the icon's own size, 32 x 32 pixels)
  int Id = -1;            // -1 for texts and frames nobody addresses
  int X = 0, Y = 0, Cx = 0, Cy = 0;
  DWORD Style = 0;
};

// A dialog template. A combo box's height includes its dropped-down list.
struct DialogTemplate {
  const char* Name = nullptr;        // resource name (case is not significant); null: use Id
  int Id = 0;                        // integer resource id when Name is null
  int X = 0, Y = 0, Cx = 0, Cy = 0;  // dialog units; X, Y screen-based with DS_ABSALIGN
  DWORD Style = 0;
  const char* ClassName = "";  // window class: "bordlg" (grey 3-D dialog), "" (plain
                               // dialog) or a program's own class, e.g. "dlg_merge"
  const char* Caption = "";
  const char* FontName = "helv";
  int PointSize = 8;
  std::vector<ControlTemplate> Controls;

  // The first control with this id, or null.
  const ControlTemplate* FindControl(int id) const;
};

// A picture of indices into the 20 fixed system colours (0-9, 246-255). The 16 classic
// colours: 0 black, 1 dark red, 2 dark green, 3 dark yellow, 4 dark blue, 5 dark magenta,
// 6 dark cyan, 7 light grey, 248 dark grey, 249 red, 250 green, 251 yellow, 252 blue,
// 253 magenta, 254 cyan, 255 white. Rows run top to bottom.
struct Picture {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Pixels;  // Width * Height indices

  std::uint8_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
};

// A picture with a transparency mask: icons and push-button glyphs.
struct MaskedPicture {
  Picture Image;
  std::vector<std::uint8_t> Transparent;  // Width * Height flags, 1 where the background shows

  bool IsTransparent(int x, int y) const { return Transparent[static_cast<std::size_t>(y * Image.Width + x)] != 0; }
};

// What a cursor pixel does to the screen beneath it (AND bit, XOR bit).
enum class CursorPixel { Black, White, Transparent, Invert };  // 0/0, 0/1, 1/0, 1/1

// A monochrome cursor. Each mask has Height rows of RowBytes() bytes; bit 7 of a row's
// first byte is column 0.
struct CursorData {
  int Width = 0, Height = 0, HotX = 0, HotY = 0;
  std::vector<std::uint8_t> AndMask, XorMask;

  int RowBytes() const { return (Width + 7) / 8; }
  bool AndBit(int x, int y) const { return Bit(AndMask, x, y); }
  bool XorBit(int x, int y) const { return Bit(XorMask, x, y); }
  CursorPixel Pixel(int x, int y) const {
    return static_cast<CursorPixel>((AndBit(x, y) ? 2 : 0) + (XorBit(x, y) ? 1 : 0));
  }

 private:
  bool Bit(const std::vector<std::uint8_t>& mask, int x, int y) const {
    return (mask[static_cast<std::size_t>(y * RowBytes() + x / 8)] >> (7 - x % 8)) & 1;
  }
};

// Registry lookups; each returns null when there is no such resource. Names compare
// without regard to case; FindDialogTemplate("#32520") finds the template with id 32520.
const DialogTemplate* FindDialogTemplate(std::string_view name);
const DialogTemplate* FindDialogTemplate(int id);
const CursorData* FindCursor(std::string_view name);
const MaskedPicture* FindIcon(std::string_view name);
const Picture* FindBitmap(int id);
// The bitmap drawn for a UI scale (scale times its size) where it has such a form; null
// where it has none, and the bitmap is to be enlarged pixel by pixel.
const Picture* FindBitmapAtScale(int id, int scale);
// The glyph a "BorBtn" push button shows beside its text (ids 1, 2, 6, 7 and 998).
const MaskedPicture* FindButtonGlyph(int id);

// Everything the registry holds. The platform keeps no data of its own: each program
// registers its catalog (resources/Catalog.h) at start-up, before the first lookup.
struct ResourceCatalog {
  struct NamedCursor {
    const char* Name;
    const CursorData* Cursor;
  };
  struct NamedIcon {
    const char* Name;
    const MaskedPicture* Icon;
  };
  struct NumberedBitmap {
    int Id;
    const Picture* Bitmap;
    const Picture& (*AtScale)(int scale) = nullptr;  // drawn for a UI scale, when it can be
  };
  struct NumberedGlyph {
    int Id;
    const MaskedPicture* Glyph;
  };

  std::vector<const DialogTemplate*> Dialogs;
  std::vector<NamedCursor> Cursors;
  std::vector<NamedIcon> Icons;
  std::vector<NumberedBitmap> Bitmaps;
  std::vector<NumberedGlyph> Glyphs;
};
// The catalog stays the caller's and must outlive every lookup. Until one is registered
// the registry is empty: every lookup is null.
void RegisterResourceCatalog(const ResourceCatalog& catalog);
const ResourceCatalog& TheResourceCatalog();
