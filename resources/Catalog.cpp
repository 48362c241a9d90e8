/*
 * Gathers pointers to the dialogs, cursors, icon, bitmap and glyphs into one table, built on the
 * first call and shared afterwards.
 */
#include "resources/Catalog.h"

const ResourceCatalog& ProgramResources() {
  // LogoBitmapAt goes in uncalled, as a function pointer, so no larger logo is drawn here.
  static const ResourceCatalog catalog{
      .Dialogs = {&SettingsDialogTemplate(), &LoadSaveDialogTemplate(), &RenameDialogTemplate(), &AboutDialogTemplate(),
                  &MergeDialogTemplate(), &FileOpenDialogTemplate()},
      .Cursors = {{"my_curs_1", &DotCursorData()}, {"my_curs_2", &HiddenCursorData()}},
      .Icons = {{"Orvo_icon", &ProgramIcon()}},
      .Bitmaps = {{1800, &LogoBitmap(), &LogoBitmapAt}},
      .Glyphs = {{1, &OkGlyph()}, {2, &CancelGlyph()}, {6, &YesGlyph()}, {7, &NoGlyph()}, {998, &HelpGlyph()}},
  };
  return catalog;
}
