/*
 * Checks how resources are found by name or numeric id in the one catalog that is registered for
 * the whole process. The tests cover the keys that must be found, the spellings that count as
 * equal, and the keys that must give null. One test swaps the catalog and has to put the first one
 * back, because the other tests look things up in it. The last tests walk the catalog itself for
 * duplicate keys and look up controls inside a dialog template.
 */
#include "platform/res/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(Registry, FindsEveryResourceBothProgramsOpen) {
  // The names and ids the programs pass, in the letter case they use.
  for (const char* name : {"dlg_settings", "dlg_load_save", "dlg_rename", "dlg_about", "dlg_merge"})
    EXPECT_NE(FindDialogTemplate(name), nullptr) << name;
  EXPECT_NE(FindDialogTemplate(32520), nullptr);
  EXPECT_NE(FindCursor("my_curs_1"), nullptr);
  EXPECT_NE(FindCursor("my_curs_2"), nullptr);
  EXPECT_NE(FindIcon("Orvo_icon"), nullptr);
  EXPECT_NE(FindBitmap(1800), nullptr);
  for (int id : {1, 2, 6, 7, 998}) EXPECT_NE(FindButtonGlyph(id), nullptr) << id;
}

TEST(Registry, NamesIgnoreCaseAndHashNamesAreIds) {
  // Comparing pointers shows that both spellings lead to the same object, not merely to equal
  // ones.
  EXPECT_EQ(FindDialogTemplate("DLG_ABOUT"), FindDialogTemplate("dlg_about"));
  EXPECT_EQ(FindDialogTemplate("Dlg_Settings"), FindDialogTemplate("dlg_settings"));
  EXPECT_EQ(FindCursor("MY_CURS_1"), FindCursor("my_curs_1"));
  EXPECT_EQ(FindIcon("orvo_icon"), FindIcon("Orvo_icon"));
  EXPECT_EQ(FindDialogTemplate("#32520"), FindDialogTemplate(32520));
}

TEST(Registry, AbsentResourcesAreNull) {
  // Near misses: a prefix, a trailing space or letter, a hash with no digits, with trailing text,
  // with a negative number or with one too large for 32 bits, and an id without its hash.
  for (const char* name : {"", "dlg", "dlg_settings ", "dlg_settingsx", "#", "#32520x", "#-1", "#99999999999", "32520"})
    EXPECT_EQ(FindDialogTemplate(name), nullptr) << '"' << name << '"';
  EXPECT_EQ(FindDialogTemplate(0), nullptr);  // named templates are not found by id
  EXPECT_EQ(FindDialogTemplate(32521), nullptr);
  EXPECT_EQ(FindCursor("my_curs_3"), nullptr);
  EXPECT_EQ(FindCursor(""), nullptr);
  EXPECT_EQ(FindIcon("Orvo"), nullptr);
  EXPECT_EQ(FindBitmap(800), nullptr);
  EXPECT_EQ(FindBitmap(0), nullptr);
  EXPECT_EQ(FindButtonGlyph(3), nullptr);
  EXPECT_EQ(FindButtonGlyph(1800), nullptr);
}

// The platform holds no resources of its own: lookups see only the registered catalog.
TEST(Registry, FindsOnlyWhatTheRegisteredCatalogHolds) {
  // Keeps hold of the current catalog so that it can be registered again below.
  const ResourceCatalog& programs = TheResourceCatalog();
  const DialogTemplate own{.Name = "dlg_own"};
  const ResourceCatalog other{.Dialogs = {&own}};
  RegisterResourceCatalog(other);
  // EXPECT rather than ASSERT from here on: an early return would skip the restoring call and
  // leave the small catalog in place for later tests.
  EXPECT_EQ(FindDialogTemplate("dlg_own"), &own);
  EXPECT_EQ(FindDialogTemplate("dlg_settings"), nullptr);
  EXPECT_EQ(FindIcon("Orvo_icon"), nullptr);
  EXPECT_EQ(FindButtonGlyph(1), nullptr);
  RegisterResourceCatalog(programs);
  EXPECT_NE(FindDialogTemplate("dlg_settings"), nullptr);
}

TEST(Registry, EveryCatalogEntryIsReachableAndUnique) {
  const ResourceCatalog& all = TheResourceCatalog();
  for (const DialogTemplate* d : all.Dialogs) {
    // An entry without a name is looked up by its id. If two entries shared a key, the lookup
    // could return only one of them, and the comparison would fail for the other.
    const DialogTemplate* found = d->Name ? FindDialogTemplate(d->Name) : FindDialogTemplate(d->Id);
    EXPECT_EQ(found, d) << (d->Name ? d->Name : "(id)") << " is shadowed by another entry";
  }
  for (const auto& c : all.Cursors) EXPECT_EQ(FindCursor(c.Name), c.Cursor) << c.Name;
  for (const auto& i : all.Icons) EXPECT_EQ(FindIcon(i.Name), i.Icon) << i.Name;
  for (const auto& b : all.Bitmaps) EXPECT_EQ(FindBitmap(b.Id), b.Bitmap) << b.Id;
  for (const auto& g : all.Glyphs) EXPECT_EQ(FindButtonGlyph(g.Id), g.Glyph) << g.Id;
}

TEST(Registry, FindControlGivesTheFirstWithThatId) {
  const DialogTemplate* about = FindDialogTemplate("dlg_about");
  ASSERT_NE(about, nullptr);
  const ControlTemplate* readout = about->FindControl(1001);
  ASSERT_NE(readout, nullptr);
  EXPECT_STREQ(readout->Text, "00.00");
  const ControlTemplate* titleFrame = about->FindControl(103);  // two frames share 103
  ASSERT_NE(titleFrame, nullptr);
  // The Y position tells the two frames with id 103 apart.
  EXPECT_EQ(titleFrame->Y, 4);
  EXPECT_EQ(about->FindControl(4711), nullptr);
}

}  // namespace
