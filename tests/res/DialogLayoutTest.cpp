// Checks every dialog template against the rules a layout must keep: controls inside the
// client area, frames holding their controls whole, no accidental overlaps, groups that
// the dialog manager can follow, and texts that fit in the dialog font.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/res/Resources.h"
#include "tests/res/TemplateChecks.h"

namespace {

using namespace tmpl;

// Returns the name as the template spells it, so "DLG_ABOUT" but "dlg_settings", or "#32520" for
// one known by number. The tables below are compared with this spelling exactly.
std::string NameOf(const DialogTemplate& d) { return d.Name ? d.Name : "#" + std::to_string(d.Id); }

std::string Describe(const ControlTemplate& c) {
  return std::string(c.ClassName) + " " + std::to_string(c.Id) + " \"" + c.Text + "\" at " + std::to_string(c.X) + "," +
         std::to_string(c.Y) + " " + std::to_string(c.Cx) + "x" + std::to_string(c.Cy);
}

TEST(DialogLayout, ControlsUseKnownClassesAndLieInsideTheClientArea) {
  const std::set<std::string> classes = {"BorBtn", "BorCheck", "BorRadio",  "BorShade", "BorStatic", "button",
                                         "edit",   "listbox",  "scrollbar", "static",   "combobox"};
  for (const DialogTemplate* d : TheResourceCatalog().Dialogs) {
    SCOPED_TRACE(NameOf(*d));
    EXPECT_STREQ(d->FontName, "helv");
    EXPECT_EQ(d->PointSize, 8);
    EXPECT_EQ(d->Style & WS_SYSMENU, 0u) << "no dialog has a system menu";
    EXPECT_TRUE(d->Style & WS_CAPTION);
    EXPECT_FALSE(d->Controls.empty());
    for (const ControlTemplate& c : d->Controls) {
      EXPECT_TRUE(classes.count(c.ClassName)) << Describe(c);
      EXPECT_TRUE(c.Style & WS_CHILD) << Describe(c);
      EXPECT_GT(c.Cx, 0) << Describe(c);
      EXPECT_GT(c.Cy, 0) << Describe(c);
      EXPECT_GE(c.X, 0) << Describe(c);
      EXPECT_GE(c.Y, 0) << Describe(c);
      EXPECT_LE(c.X + c.Cx, d->Cx) << Describe(c);
      EXPECT_LE(c.Y + c.Cy, d->Cy) << Describe(c);
    }
  }
}

TEST(DialogLayout, FramesHoldTheirControlsWholeAndNothingElseOverlaps) {
  // Overlaps a layout means to have: the load/save dialog keeps one list and drops the
  // other list and the name field, by mode.
  const std::set<std::pair<std::string, std::pair<int, int>>> intended = {
      {"dlg_load_save", {1009, 1200}},
      {"dlg_load_save", {1201, 1200}},
  };
  for (const DialogTemplate* d : TheResourceCatalog().Dialogs) {
    SCOPED_TRACE(NameOf(*d));
    const auto& cs = d->Controls;
    // Each pair is looked at once, with a the control that comes earlier in the template. That
    // order decides which of the two may be a frame, since only a is accepted as the holder.
    for (std::size_t i = 0; i < cs.size(); ++i)
      for (std::size_t j = i + 1; j < cs.size(); ++j) {
        const ControlTemplate& a = cs[i];
        const ControlTemplate& b = cs[j];
        if (!IsVisible(a) || !IsVisible(b) || !Overlap(a, b)) continue;
        if (IsFrame(a) && Contains(a, b)) continue;  // frames come first, so they paint first
        if (intended.count({NameOf(*d), {a.Id, b.Id}}) || intended.count({NameOf(*d), {b.Id, a.Id}})) continue;
        ADD_FAILURE() << Describe(a) << " overlaps " << Describe(b)
                      << (IsFrame(b) && Contains(b, a) ? " (a frame listed after what it holds)" : "");
      }
  }
}

TEST(DialogLayout, IdsAreUniqueExceptForTextsAndFrames) {
  for (const DialogTemplate* d : TheResourceCatalog().Dialogs) {
    SCOPED_TRACE(NameOf(*d));
    // Starts anew for each dialog: ids such as 1 and 1200 may be used in several of them.
    std::set<int> seen;
    for (const ControlTemplate& c : d->Controls) {
      if (c.Id == -1 || IsClass(c, "BorShade")) continue;
      EXPECT_TRUE(seen.insert(c.Id).second) << "id " << c.Id << " twice";
    }
  }
}

TEST(DialogLayout, GroupsAndButtonKindsFollowTheTemplateRules) {
  for (const DialogTemplate* d : TheResourceCatalog().Dialogs) {
    SCOPED_TRACE(NameOf(*d));
    const auto& cs = d->Controls;
    for (std::size_t i = 0; i < cs.size(); ++i) {
      const ControlTemplate& c = cs[i];
      bool starts = (c.Style & WS_GROUP) != 0;
      if (IsRadio(c)) {
        EXPECT_EQ(c.Style & BS_TYPEMASK, BS_AUTORADIOBUTTON) << Describe(c);
        // A later member of a group directly follows another radio button.
        if (!starts) {
          // The test of i > 0 comes first, so a radio button that opens the template without
          // WS_GROUP fails here and does not read before the list.
          EXPECT_TRUE(i > 0 && IsRadio(cs[i - 1])) << Describe(c) << " starts no group";
        } else {
          // The tab key must be able to reach the group, and the arrow keys then move within it,
          // so the first button carries the tab stop.
          EXPECT_TRUE(c.Style & WS_TABSTOP) << Describe(c);
        }
      } else {
        // A control that is no radio button has to open a group, which closes the radio group
        // before it; otherwise the arrow keys would run on into that control.
        EXPECT_TRUE(starts) << Describe(c) << " would join the group before it";
      }
      if (IsClass(c, "BorCheck")) {
        EXPECT_EQ(c.Style & BS_TYPEMASK, BS_AUTOCHECKBOX) << Describe(c);
      }
      // Buttons with BS_BITMAP are excused from the tab stop; radio buttons have had their own
      // check above.
      bool takesFocus = IsClass(c, "scrollbar") || IsClass(c, "listbox") || IsClass(c, "edit") ||
                        IsClass(c, "combobox") || IsClass(c, "BorCheck") ||
                        ((IsClass(c, "BorBtn") || IsClass(c, "button")) && !(c.Style & BS_BITMAP));
      if (takesFocus) {
        EXPECT_TRUE(c.Style & WS_TABSTOP) << Describe(c);
      }
    }
  }
}

TEST(DialogLayout, PicturesTheControlsNameExist) {
  for (const DialogTemplate* d : TheResourceCatalog().Dialogs) {
    SCOPED_TRACE(NameOf(*d));
    for (const ControlTemplate& c : d->Controls) {
      bool isStatic = IsClass(c, "static") || IsClass(c, "BorStatic");
      // For an icon static the text is the name of the icon, not something drawn as words.
      if (isStatic && (c.Style & SS_TYPEMASK) == SS_ICON) {
        EXPECT_NE(FindIcon(c.Text), nullptr) << Describe(c);
      }
      if (IsClass(c, "BorBtn") && (c.Style & BS_BITMAP)) {
        // The picture's number is the control id plus 1000, so button 800 needs bitmap 1800.
        EXPECT_NE(FindBitmap(c.Id + 1000), nullptr) << Describe(c);
      }
      // These ids have glyphs looked up by the plain id, without the offset used for bitmaps; 1,
      // 2, 6 and 7 are OK, Cancel, Yes and No.
      if (IsClass(c, "BorBtn") && (c.Id == 1 || c.Id == 2 || c.Id == 6 || c.Id == 7 || c.Id == 998)) {
        EXPECT_NE(FindButtonGlyph(c.Id), nullptr) << Describe(c);
      }
    }
  }
}

// Texts the layouts prescribe, with their places, that are wider than the rule allows;
// every other text, all of our own choosing among them, must fit.
struct TightText {
  const char* Dialog;
  const char* Text;
};
// Keyed by dialog and text, not by control id, so a row covers every control with that text in the
// dialog.
constexpr TightText PrescribedTightTexts[] = {
    {"dlg_settings", "Vanishing point"},
    {"dlg_settings", "Magnification"},
    {"dlg_settings", "Aspect distortion"},
    {"dlg_settings", "Sinusoidal rotation pattern"},
    {"dlg_settings", "Periodic"},  // 1108: "Random" starts 43 units further on
    {"dlg_settings", "Probability Density of Quorbits"},
    {"dlg_settings", "Palette cycling"},
    {"dlg_settings", "Colour step size"},
    {"dlg_settings", "Mouse move colour cycling"},
    {"DLG_ABOUT", "Frames/s"},
    {"DLG_MERGE", "Select source settings file"},
    {"DLG_MERGE", "Select destination settings file"},
};

TEST(DialogLayout, TextsFitTheirControls) {
  std::set<std::pair<std::string, std::string>> tight;
  for (const TightText& t : PrescribedTightTexts) tight.insert({t.Dialog, t.Text});
  // Collects the listed texts that turn out too wide. Comparing this set with the full list at the
  // end makes a row that is no longer needed fail, so a widened control means its row has to go.
  std::set<std::pair<std::string, std::string>> seenTight;
  for (const DialogTemplate* d : TheResourceCatalog().Dialogs) {
    SCOPED_TRACE(NameOf(*d));
    for (const ControlTemplate& c : d->Controls) {
      int needed = NeededWidth(c);
      // Zero stands for texts the rule does not measure, such as icon names and texts with line
      // breaks, and these skip the height check too.
      if (needed == 0) continue;
      std::pair<std::string, std::string> key{NameOf(*d), c.Text};
      if (tight.count(key)) {
        if (needed > c.Cx) seenTight.insert(key);
        continue;
      }
      EXPECT_LE(needed, c.Cx) << Describe(c) << " needs " << needed;
      EXPECT_GE(c.Cy, 8) << Describe(c);
    }
  }
  // The list above stays true: each of its texts really is too wide where it sits.
  EXPECT_EQ(seenTight, tight);
}

TEST(DialogLayout, TextWidthRule) {
  struct Case {
    ControlTemplate C;
    int Needed;
  };
  // The numbers follow 4 units a character plus an allowance by class: "Sides" gives 5 * 4 + 2 =
  // 22, the radio button "Random" 6 * 4 + 14 = 38 and the button "Copy" 4 * 4 + 4 = 20. The & in
  // "File &Name:" is not counted, which leaves 10 characters and 42.
  const Case cases[] = {
      {{"BorStatic", "Sides", -1, 0, 0, 30, 8, SS_LEFT}, 22},
      {{"static", "File &Name:", -1, 0, 0, 30, 8, SS_LEFT}, 42},        // '&' is not drawn
      {{"static", "a&b", -1, 0, 0, 30, 8, SS_LEFT | SS_NOPREFIX}, 14},  // unless prefixes are off
      {{"BorRadio", "Random", 1, 0, 0, 30, 10, BS_AUTORADIOBUTTON}, 38},
      {{"BorBtn", "Copy", 1, 0, 0, 30, 14, BS_PUSHBUTTON}, 20},
      {{"static", "Orvo_icon", 1, 0, 0, 30, 8, SS_ICON}, 0},
      {{"static", "two\rlines", 1, 0, 0, 30, 16, SS_CENTER}, 0},
      {{"scrollbar", "", 1, 0, 0, 30, 9, SBS_HORZ}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NeededWidth(c.C), c.Needed) << c.C.Text;
}

}  // namespace
