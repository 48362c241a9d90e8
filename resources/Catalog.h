// The resources of both programs, one function per resource, gathered by ProgramResources
// (Catalog.cpp). Each program registers that catalog at start-up
// (RegisterResourceCatalog(ProgramResources())) and then finds its resources through the
// registry in platform/res/Resources.h.
#pragma once

#include "platform/res/Resources.h"

// Every resource below, in one catalog.
const ResourceCatalog& ProgramResources();

// Dialog templates.
const DialogTemplate& SettingsDialogTemplate();  // "dlg_settings"
const DialogTemplate& LoadSaveDialogTemplate();  // "dlg_load_save"
const DialogTemplate& RenameDialogTemplate();    // "dlg_rename"
const DialogTemplate& AboutDialogTemplate();     // "DLG_ABOUT", opened as "dlg_about"
const DialogTemplate& MergeDialogTemplate();     // "DLG_MERGE"
const DialogTemplate& FileOpenDialogTemplate();  // 32520

// Cursors, icon, bitmap.
const CursorData& DotCursorData();       // "my_curs_1"
const CursorData& HiddenCursorData();    // "my_curs_2"
const MaskedPicture& ProgramIcon();      // "Orvo_icon"
const Picture& LogoBitmap();             // 1800
const Picture& LogoBitmapAt(int scale);  // 1800 drawn scale times as large

// Push-button glyphs by command id.
const MaskedPicture& OkGlyph();      // 1
const MaskedPicture& CancelGlyph();  // 2
const MaskedPicture& YesGlyph();     // 6
const MaskedPicture& NoGlyph();      // 7
const MaskedPicture& HelpGlyph();    // 998
