// What each dialog holds: one table per dialog of the controls the programs address, with
// class, text and place, plus the panels, radio groups and styles they rely on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/res/Resources.h"
#include "tests/res/TemplateChecks.h"

namespace {

using namespace tmpl;

// Zero is a real coordinate, so the marker is a negative value that lies far outside the places
// used in the tables.
constexpr int Any = -1000;  // no expectation for this value

struct Expected {
  int Id;
  const char* Class;
  const char* Text;  // null: no expectation
  int X = Any, Y = Any, Cx = Any, Cy = Any;
};

// Looks each control up by id, so the rows need not follow template order, and controls without a
// row are not reported. A missing control is fatal for this helper alone: the remaining rows are
// skipped and the calling test goes on.
void ExpectControls(const DialogTemplate& d, const std::vector<Expected>& table) {
  for (const Expected& e : table) {
    SCOPED_TRACE("control " + std::to_string(e.Id));
    const ControlTemplate* c = d.FindControl(e.Id);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->ClassName, e.Class);
    if (e.Text) {
      EXPECT_STREQ(c->Text, e.Text);
    }
    if (e.X != Any) {
      EXPECT_EQ(c->X, e.X);
    }
    if (e.Y != Any) {
      EXPECT_EQ(c->Y, e.Y);
    }
    if (e.Cx != Any) {
      EXPECT_EQ(c->Cx, e.Cx);
    }
    if (e.Cy != Any) {
      EXPECT_EQ(c->Cy, e.Cy);
    }
  }
}

// Finds a control by class, text and (when given) place; for controls without an id.
const ControlTemplate* FindByText(const DialogTemplate& d, const char* cls, const char* text, int x = Any,
                                  int y = Any) {
  // Returns the first match in template order. Where a text occurs more than once, such as
  // "Periodic" in the settings dialog, a place is needed to pick one.
  for (const ControlTemplate& c : d.Controls)
    if (IsClass(c, cls) && std::string(c.Text) == text && (x == Any || c.X == x) && (y == Any || c.Y == y)) return &c;
  return nullptr;
}

struct Rect {
  int X, Y, Cx, Cy;
};

// Shades are matched here by style and exact rectangle, not by id. Only the listed ones must
// exist; further shades in the template are accepted.
void ExpectShades(const DialogTemplate& d, DWORD style, const std::vector<Rect>& rects) {
  for (const Rect& r : rects) {
    bool found = false;
    // The low 16 bits of a window style belong to the control class, the high 16 hold the general
    // bits such as WS_CHILD and WS_VISIBLE. Masking lets the style be given as the shade kind
    // alone.
    for (const ControlTemplate& c : d.Controls)
      found |= IsClass(c, "BorShade") && (c.Style & 0xFFFF) == style && c.X == r.X && c.Y == r.Y && c.Cx == r.Cx &&
               c.Cy == r.Cy;
    EXPECT_TRUE(found) << "shade " << std::hex << style << std::dec << " at " << r.X << "," << r.Y << " " << r.Cx << "x"
                       << r.Cy;
  }
}

// Each group is a run of radio buttons in template order, and no radio button is outside
// the listed groups.
void ExpectRadioGroups(const DialogTemplate& d, const std::vector<std::vector<int>>& groups) {
  // Gathers the ids of the groups so that the last loop can find radio buttons that were left out.
  // Groups must not be empty, because g[0] names them.
  std::set<int> listed;
  for (const auto& g : groups) {
    listed.insert(g.begin(), g.end());
    // The size of the list stands for not found: adding the group's length then goes past the end,
    // so the assertion stops before the indexing below. With 60 controls a missing group of three
    // gives 63, which is more than 60.
    std::size_t first = d.Controls.size();
    for (std::size_t i = 0; i < d.Controls.size(); ++i)
      if (d.Controls[i].Id == g[0]) first = i;
    ASSERT_LE(first + g.size(), d.Controls.size()) << "group of " << g[0] << " missing or cut short";
    for (std::size_t k = 0; k < g.size(); ++k) {
      const ControlTemplate& c = d.Controls[first + k];
      EXPECT_EQ(c.Id, g[k]) << "group of " << g[0] << " is not one run";
      EXPECT_TRUE(IsRadio(c)) << c.Id;
      // Only the first button of a run may carry WS_GROUP; one set further on would split the run
      // into two separate choices.
      EXPECT_EQ((c.Style & WS_GROUP) != 0, k == 0) << c.Id;
    }
    // A group lasts until the next control with WS_GROUP, so the control after the run must have
    // it. A run that ends the template needs no such control.
    if (first + g.size() < d.Controls.size()) {
      EXPECT_TRUE(d.Controls[first + g.size()].Style & WS_GROUP) << "group of " << g[0] << " runs on";
    }
  }
  for (const ControlTemplate& c : d.Controls) {
    if (IsRadio(c)) {
      EXPECT_TRUE(listed.count(c.Id)) << "radio " << c.Id << " in no group";
    }
  }
}

// Works in both directions: a listed id must be hidden and an unlisted control must be visible, so
// an empty set says that the dialog hides nothing.
void ExpectHidden(const DialogTemplate& d, const std::set<int>& hidden) {
  for (const ControlTemplate& c : d.Controls)
    EXPECT_EQ(IsVisible(c), !hidden.count(c.Id)) << "control " << c.Id << " \"" << c.Text << "\"";
}

// LBS_NOTIFY makes the list tell its parent about selections and double clicks. With LBS_SORT the
// box would choose the index of an added name itself.
void ExpectNameList(const ControlTemplate* c) {
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->Style & WS_VSCROLL) << c->Id;
  EXPECT_TRUE(c->Style & LBS_NOTIFY) << c->Id;
  EXPECT_FALSE(c->Style & LBS_SORT) << c->Id << ": names stay in the order they are added";
}

// Lets a test hold a reference without a null check. An unknown name is recorded as a failure and
// an empty template is returned, static so that it outlives the call.
const DialogTemplate& Get(const char* name) {
  const DialogTemplate* d = FindDialogTemplate(name);
  EXPECT_NE(d, nullptr) << name;
  static const DialogTemplate none;
  return d ? *d : none;
}

TEST(SettingsDialog, FrameAndStyle) {
  const DialogTemplate& d = Get("dlg_settings");
  EXPECT_EQ(d.Cx, 375);
  EXPECT_EQ(d.Cy, 271);
  EXPECT_STREQ(d.ClassName, "bordlg");
  EXPECT_TRUE(d.Style & WS_CAPTION);
  EXPECT_FALSE(d.Style & WS_SYSMENU);
}

TEST(SettingsDialog, Controls) {
  const DialogTemplate& d = Get("dlg_settings");
  std::vector<Expected> t = {
      {1000, "scrollbar", "", 59, 7, 62, 9},
      {1001, "scrollbar", "", 59, 18, 62, 9},
      {1002, "scrollbar", "", 59, 29, 62, 9},
      {1003, "scrollbar", "", 59, 40, 62, 9},
      {1011, "BorCheck", "In/Out", 6, 52},
      {1010, "BorCheck", "Rub out", 59, 52},
      {1012, "BorCheck", "Hide cursor", 6, 63},
      {1013, "BorCheck", "unused", 59, 63},
      {1008, "BorCheck", "Sync all", 73, 80},
      {1004, "scrollbar", "", 59, 91, 62, 9},
      {1005, "scrollbar", "", 59, 103, 62, 9},
      {1006, "scrollbar", "", 59, 114, 62, 9},
      {1007, "scrollbar", "", 59, 125, 62, 9},
      {1100, "BorRadio", "No rotation", 6, 153},
      {1605, "BorBtn", "Zero all", 81, 152, 40, 11},
      {1101, "BorRadio", "Sinusoidal rotation pattern", 6, 164},
      {1102, "scrollbar", "", 59, 175, 62, 9},
      {1103, "scrollbar", "", 59, 186, 62, 9},
      {1104, "scrollbar", "", 59, 197, 62, 9},
      {1105, "BorRadio", "Random rotation pattern", 6, 208},
      {1106, "scrollbar", "", 59, 220, 62, 9},
      {1107, "scrollbar", "", 59, 232, 62, 9},
      {1108, "BorRadio", "Periodic", 16, 244},
      {1109, "BorRadio", "Random", 59, 244},
      {1110, "scrollbar", "", 59, 256, 62, 9},
      {1604, "BorBtn", "Zero all", 210, 84, 40, 11},
      {1, "BorBtn", "OK", 131, 103, 33, 26},
      {800, "BorBtn", nullptr, 165, 104, 53, 24},
      {2, "BorBtn", "Cancel", 219, 103, 33, 26},
      {1402, "listbox", nullptr, 133, 146, 66, 48},
      {1701, "BorShade", nullptr, 212, 164, 29, 28},
      {1700, "static", "Orvo_icon"},
      {1400, "scrollbar", "", 187, 197, 62, 9},
      {1401, "scrollbar", "", 187, 208, 62, 9},
      {1600, "BorBtn", "Load settings", 132, 227, 57, 18},
      {1602, "BorBtn", "About", 193, 227, 57, 18},
      {1601, "BorBtn", "Save settings", 132, 248, 57, 18},
      {1603, "BorBtn", "Kill Quorbits", 193, 248, 57, 18},
      {1200, "BorRadio", "Periodic", 265, 15},
      {1201, "BorRadio", "Random", 313, 15},
      {1202, "scrollbar", "", 306, 27, 62, 9},
      {1300, "BorRadio", "No motion", 259, 54},
      {1301, "BorRadio", "Follow mouse", 259, 65},
      {1305, "scrollbar", "", 306, 76, 62, 9},
      {1302, "BorRadio", "Random fluid motion", 259, 86},
      {1313, "BorRadio", "Gaussian", 278, 96},
      {1314, "BorRadio", "Uniform", 324, 96},
      {1303, "BorRadio", "Random periodic jumps", 259, 107},
      {1306, "scrollbar", "", 306, 118, 62, 9},
      {1304, "BorRadio", "Parametric motion x,y", 259, 128},
      {1307, "scrollbar", "", 270, 139, 45, 9},
      {1308, "scrollbar", "", 270, 151, 45, 9},
      {1309, "scrollbar", "", 270, 163, 45, 9},
      {1310, "scrollbar", "", 316, 139, 45, 9},
      {1311, "scrollbar", "", 316, 151, 45, 9},
      {1312, "scrollbar", "", 316, 163, 45, 9},
      {1510, "BorRadio", "Solid lines", 265, 189},
      {1511, "BorRadio", "Dotted lines", 265, 200},
      {1512, "BorRadio", "Just vertices", 265, 210},
      {998, "BorBtn", nullptr, 330, 187},
      {1500, "BorRadio", "Total freeze", 265, 235},
      {1501, "BorRadio", "Continue colour cycling", 265, 246},
      {1502, "BorRadio", "Mouse move colour cycling", 265, 257},
  };
  // The ten vertical bars are evenly spaced: ids 5000 to 5009 at x = 133, 145 and so on to 241,
  // each 9 wide with a gap of 3.
  for (int k = 0; k < 10; ++k) t.push_back({5000 + k, "scrollbar", "", 133 + 12 * k, 16, 9, 58});
  ExpectControls(d, t);
  for (int k = 0; k < 10; ++k) {
    // SBS_VERT is a set bit while SBS_HORZ is zero, so upright bars are recognised by the bit and
    // level ones, further down, by its absence.
    EXPECT_EQ(d.FindControl(5000 + k)->Style & SBS_VERT, SBS_VERT);
    const ControlTemplate* number = FindByText(d, "BorStatic", std::to_string(k + 1).c_str());
    ASSERT_NE(number, nullptr) << k + 1;
    EXPECT_EQ(number->Y, 75);
    // The label's box must span the whole bar, for the first one from 133 or less to 142 or more,
    // so that the number sits under its own bar.
    EXPECT_TRUE(number->X <= 133 + 12 * k && number->X + number->Cx >= 133 + 12 * k + 9) << "under its bar";
  }
  for (int id : {1000, 1004, 1102, 1106, 1202, 1305, 1307, 1400}) {
    EXPECT_EQ(d.FindControl(id)->Style & SBS_VERT, 0u) << id;
  }
  EXPECT_EQ(d.FindControl(1700)->Style & SS_TYPEMASK, SS_ICON);
  EXPECT_TRUE(d.FindControl(800)->Style & BS_BITMAP);
  ExpectNameList(d.FindControl(1402));
}

TEST(SettingsDialog, PanelsAndTheirTexts) {
  const DialogTemplate& d = Get("dlg_settings");
  ExpectShades(d, SHADE_GROUP,
               {{2, 3, 124, 73},
                {2, 78, 124, 61},
                {2, 141, 124, 128},
                {128, 3, 126, 94},
                {128, 99, 126, 40},
                {128, 141, 126, 81},
                {128, 224, 126, 45},
                {256, 3, 117, 37},
                {256, 42, 117, 134},
                {256, 177, 117, 45},
                {256, 224, 117, 45}});
  for (const char* title : {"Aspect distortion", "Rotation control", "Probability Density of Quorbits",
                            "Shape changing", "Motion control", "Draw style", "Pause mode (right button)"})
    EXPECT_NE(FindByText(d, "BorStatic", title), nullptr) << title;
  struct Placed {
    const char* Text;
    int X, Y;
  };
  // Where Y is Any the label is held to its left edge only, so it can move up or down with its
  // bar; the test of labels beside bars checks the row.
  for (const Placed& p : std::vector<Placed>{{"Max Quorbits", 6, Any},
                                             {"Vanishing point", 6, Any},
                                             {"Perspective", 6, Any},
                                             {"Magnification", 6, Any},
                                             {"Sides", 173, 85},
                                             {"Press F1 for help", 135, 129},
                                             {"Choose a", 210, 145},
                                             {"palette", 210, 153},
                                             {"Palette cycling", 132, Any},
                                             {"Colour step size", 132, Any}})
    EXPECT_NE(FindByText(d, "BorStatic", p.Text, p.X, p.Y), nullptr) << p.Text;
}

TEST(SettingsDialog, EveryBarHasItsLabelBesideIt) {
  const DialogTemplate& d = Get("dlg_settings");
  struct Case {
    int Bar;
    const char* Label;
    bool Right;
  };
  const Case cases[] = {
      {1000, "Max Quorbits"},
      {1001, "Vanishing point"},
      {1002, "Perspective"},
      {1003, "Magnification"},
      {1004, "Amplitude x"},
      {1005, "Amplitude y"},
      {1006, "Frequency x"},
      {1007, "Frequency y"},
      {1102, "Amplitude"},
      {1103, "Frequency"},
      {1104, "Precession"},
      {1106, "Max speed"},
      {1107, "Min speed"},
      {1110, "Frequency"},
      {1202, "Frequency"},
      {1305, "Damping"},
      {1306, "Frequency"},
      {1400, "Palette cycling"},
      {1401, "Colour step size"},
      {1307, "f"},
      {1308, "r"},
      {1309, "s"},
      {1310, "f", true},
      {1311, "r", true},
      {1312, "s", true},
  };
  for (const Case& c : cases) {
    const ControlTemplate* bar = d.FindControl(c.Bar);
    ASSERT_NE(bar, nullptr) << c.Bar;
    bool found = false;
    // Texts such as "Frequency" and "f" occur more than once, so the search does not stop at the
    // first one with the right words; one that also fits the place is enough.
    for (const ControlTemplate& l : d.Controls) {
      if (!IsClass(l, "BorStatic") || std::string(l.Text) != c.Label) continue;
      // Two spans overlap when each starts before the other ends. A bar at y = 139 and 9 high
      // shares a row with a label 8 high whose top is from 132 to 147.
      bool sameRow = l.Y < bar->Y + bar->Cy && bar->Y < l.Y + l.Cy;
      // Measured between facing edges, so a negative gap means that the label runs into the bar.
      // For bar 1307 at x = 270 the label must end between 262 and 270; for bar 1310, which ends
      // at 361, the label must start between 361 and 369.
      int gap = c.Right ? l.X - (bar->X + bar->Cx) : bar->X - (l.X + l.Cx);
      found |= sameRow && gap >= 0 && gap <= 8;
    }
    EXPECT_TRUE(found) << "bar " << c.Bar << " has no label \"" << c.Label << "\" beside it";
  }
}

TEST(SettingsDialog, RadioGroupsAndHiddenControls) {
  const DialogTemplate& d = Get("dlg_settings");
  // Template order differs from the drawn order here: 1313 and 1314 sit between 1302 and 1303 on
  // the screen, yet they must be listed outside the run 1300 to 1304 or they would break that
  // group.
  ExpectRadioGroups(d, {{1100, 1101, 1105},
                        {1108, 1109},
                        {1200, 1201},
                        {1300, 1301, 1302, 1303, 1304},
                        {1313, 1314},
                        {1510, 1511, 1512},
                        {1500, 1501, 1502}});
  ExpectHidden(d, {1013, 998});
}

TEST(LoadSaveDialog, Controls) {
  const DialogTemplate& d = Get("dlg_load_save");
  EXPECT_EQ(d.Cx, 163);
  EXPECT_EQ(d.Cy, 233);
  EXPECT_STREQ(d.ClassName, "bordlg");
  EXPECT_TRUE(d.Style & DS_SYSMODAL);
  // The two lists and the name field share one area. The field ends at y = 24 and list 1201 starts
  // at 28, so these two fit together, while list 1200 overlaps both.
  ExpectControls(d, {{1200, "listbox", nullptr, 11, 12, 139, 166},
                     {1201, "listbox", nullptr, 11, 28, 139, 157},
                     {1009, "edit", nullptr, 11, 12, 139, 12},
                     {1003, "static", nullptr, 12, 186, 138, 8},
                     {2, "BorBtn", "Cancel", 33, 204, 36, 24},
                     {1, "BorBtn", "OK", 93, 204, 36, 24}});
  ExpectShades(d, SHADE_GROUP, {{4, 5, 154, 195}});
  ExpectNameList(d.FindControl(1200));
  ExpectNameList(d.FindControl(1201));
  const ControlTemplate* edit = d.FindControl(1009);
  EXPECT_TRUE(edit->Style & WS_BORDER);
  EXPECT_FALSE(edit->Style & ES_AUTOHSCROLL) << "no more can be typed than fits";
  EXPECT_EQ(d.FindControl(1003)->Style & SS_TYPEMASK, SS_CENTER);
  ExpectHidden(d, {});
}

TEST(RenameDialog, Controls) {
  const DialogTemplate& d = Get("dlg_rename");
  EXPECT_EQ(d.Cx, 158);
  EXPECT_EQ(d.Cy, 118);
  EXPECT_STREQ(d.Caption, "You have entered a new name");
  EXPECT_TRUE(d.Style & DS_SYSMODAL);
  ExpectControls(d, {{1010, "static", nullptr, 9, 12, 140, 58},
                     {6, "BorBtn", "Yes", 14, 85, 36, 24},
                     {7, "BorBtn", "No", 61, 85, 36, 24},
                     {2, "BorBtn", "Cancel", 108, 85, 36, 24}});
  ExpectShades(d, SHADE_GROUP, {{4, 5, 150, 72}, {4, 81, 150, 33}});
  const ControlTemplate* question = d.FindControl(1010);
  EXPECT_EQ(question->Style & SS_TYPEMASK, SS_CENTER);
  EXPECT_TRUE(question->Style & SS_NOPREFIX) << "setting names are shown as typed";
  // The question has seven lines; with two names of the longest kind (31 characters) its
  // lines must still fit the text's height and width.
  const std::string name(31, 'W');
  const std::vector<std::string> lines = {"Press Yes to overwrite ",        name, "with ", name, "",
                                          "Press No to add a new setting ", name};
  EXPECT_LE(static_cast<int>(lines.size()) * 8, question->Cy);
  // Uses 4 units a character plus 2, as a horizontal dialog unit is a quarter of the average
  // character width. A name of 31 characters needs 126 and the longest fixed line, with 30
  // characters, 122, against a width of 140.
  for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()) * 4 + 2, question->Cx) << line;
}

TEST(AboutDialog, Controls) {
  const DialogTemplate& d = Get("dlg_about");
  EXPECT_STREQ(d.Name, "DLG_ABOUT");
  EXPECT_EQ(d.X, 64);
  EXPECT_EQ(d.Y, 19);
  EXPECT_EQ(d.Cx, 197);
  EXPECT_EQ(d.Cy, 228);
  EXPECT_STREQ(d.Caption, "Message from Planet Zerideda !");
  EXPECT_STREQ(d.ClassName, "bordlg");
  // Compares the whole mask, because WS_CAPTION is made of two bits and one of them alone would
  // pass a plain truth test. The casts give the braced list a single element type, which the loop
  // needs.
  for (DWORD bit : {DWORD(DS_MODALFRAME), DWORD(WS_CAPTION), DWORD(DS_SYSMODAL), DWORD(DS_ABSALIGN)})
    EXPECT_EQ(d.Style & bit, bit) << std::hex << bit;
  ExpectControls(d, {{5545, "static", "Quorbits from Far-Away - Version 4.4", 22, 12, 152, 8},
                     {1000, "static", "", 25, 31, 147, 119},
                     {4500, "scrollbar", "", 8, 40, 9, 50},
                     {4501, "scrollbar", "", 180, 40, 9, 50},
                     {4502, "scrollbar", "", 8, 93, 9, 50},
                     {4503, "scrollbar", "", 180, 93, 9, 50},
                     {1, "BorBtn", "OK", 152, 162, 36, 24},
                     {104, "BorStatic", "Frames/s", 155, 195, 32, 8},
                     {1001, "BorStatic", "00.00", 156, 205, 28, 8}});
  EXPECT_EQ(d.FindControl(5545)->Style & SS_TYPEMASK, SS_CENTER);
  EXPECT_EQ(d.FindControl(1000)->Style & SS_TYPEMASK, SS_BLACKRECT);
  for (int id : {104, 1001}) EXPECT_EQ(d.FindControl(id)->Style & SS_TYPEMASK, SS_CENTER) << id;
  for (int id = 4500; id <= 4503; ++id) EXPECT_EQ(d.FindControl(id)->Style & SBS_VERT, SBS_VERT) << id;
  // The style is passed as the full low 16 bits, so 0x8001 and 0x6 are matched exactly and not as
  // sets of flags.
  ExpectShades(d, 0x8001, {{20, 4, 157, 24}, {8, 158, 140, 61}, {153, 193, 35, 22}});
  ExpectShades(d, 0x6, {{3, 153, 190, 71}});

  int credits = 0;
  bool namesUs = false;
  for (const ControlTemplate& c : d.Controls) {
    // Credit lines have no id of their own: statics with id -1 are taken for them, so another such
    // static in this dialog would be counted and fail the checks.
    if (c.Id != -1 || !IsClass(c, "static")) continue;
    ++credits;
    EXPECT_EQ(c.X, 17);
    // The counter has already been raised, hence the minus one: the lines stand at y = 162, 173,
    // 184, 195 and 206, in template order.
    EXPECT_EQ(c.Y, 162 + 11 * (credits - 1));
    EXPECT_EQ(c.Cx, 121);
    EXPECT_EQ(c.Cy, 8);
    EXPECT_EQ(c.Style & SS_TYPEMASK, SS_CENTER);
    namesUs |= std::string(c.Text).find("Quorbits for Linux") != std::string::npos;
  }
  EXPECT_EQ(credits, 5) << "five credit lines";
  EXPECT_TRUE(namesUs);
}

TEST(MergeDialog, Controls) {
  const DialogTemplate& d = Get("dlg_merge");
  EXPECT_STREQ(d.Name, "DLG_MERGE");
  EXPECT_STREQ(d.ClassName, "dlg_merge");
  EXPECT_STREQ(d.Caption, "Orvo Merge V1.0");
  EXPECT_EQ(d.X, 9);
  EXPECT_EQ(d.Y, 31);
  EXPECT_EQ(d.Cx, 306);
  EXPECT_EQ(d.Cy, 210);
  EXPECT_TRUE(d.Style & WS_POPUP);
  ExpectControls(
      d, {{102, "BorStatic", "Selected setting is copied from left to right when 'copy' is clicked", 11, 8, 286, 8},
          {1001, "button", "Select source settings file", 9, 20, 107, 14},
          {1003, "button", "Copy", 134, 20, 40, 14},
          {1002, "button", "Select destination settings file", 191, 20, 107, 14},
          {1200, "listbox", nullptr, 9, 40, 139, 127},
          {1201, "listbox", nullptr, 158, 40, 139, 127},
          {1100, "BorStatic", "No input file selected", 9, 186, 124, 8},
          {1101, "BorStatic", "No output file selected", 177, 186, 120, 8},
          {1, "BorBtn", "OK", 136, 178, 36, 24}});
  EXPECT_EQ(d.FindControl(102)->Style & SS_TYPEMASK, SS_CENTER);
  EXPECT_EQ(d.FindControl(1101)->Style & SS_TYPEMASK, SS_RIGHT);
  // Two strips one unit high, at y = 27, the middle of the buttons that run from 20 to 34. They
  // fill the gaps beside Copy: 118 to 133 on its left and 176 to 189 on its right.
  ExpectShades(d, 0x2, {{118, 27, 15, 1}, {176, 27, 13, 1}});
  ExpectShades(d, 0x1, {{4, 5, 299, 168}});
  ExpectShades(d, 0x8001, {{4, 175, 299, 32}});
  ExpectNameList(d.FindControl(1200));
  ExpectNameList(d.FindControl(1201));
  // A path label shows the last 27 characters of a path.
  for (int id : {1100, 1101}) EXPECT_LE(27 * 4 + 2, d.FindControl(id)->Cx) << id;
}

TEST(FileOpenDialog, HoldsTheStandardControls) {
  const DialogTemplate* found = FindDialogTemplate(32520);
  ASSERT_NE(found, nullptr);
  const DialogTemplate& d = *found;
  EXPECT_EQ(d.Name, nullptr);
  EXPECT_EQ(d.Cx, 280);
  EXPECT_EQ(d.Cy, 194);
  EXPECT_STREQ(d.Caption, "Open");
  EXPECT_STREQ(d.ClassName, "bordlg");
  // The ids are the standard ones of the Windows common file dialogs, by which such a dialog's
  // code finds its controls, so they must not be renumbered to suit the layout.
  ExpectControls(d, {{1090, "static", "File &Name:"},
                     {1152, "edit", nullptr},
                     {1120, "listbox", nullptr},
                     {1088, "static", nullptr},
                     {1121, "listbox", nullptr},
                     {1089, "static", "List Files of &Type:"},
                     {1136, "combobox", nullptr},
                     {1091, "static", "Dri&ves:"},
                     {1137, "combobox", nullptr},
                     {1, "BorBtn", "OK"},
                     {2, "BorBtn", "Cancel"},
                     {1038, "BorBtn", nullptr},
                     {1040, "BorCheck", "&Read Only"}});
  EXPECT_NE(FindByText(d, "static", "&Directories:"), nullptr);
  EXPECT_TRUE(d.FindControl(1088)->Style & SS_NOPREFIX) << "folder names are shown as they are";
  EXPECT_TRUE(d.FindControl(1152)->Style & ES_AUTOHSCROLL) << "long file names can be typed";
  // The drop-down kinds share two bits, with CBS_DROPDOWNLIST setting both, so masking with 0x3
  // rejects CBS_SIMPLE (1) and CBS_DROPDOWN (2).
  for (int id : {1136, 1137}) EXPECT_EQ(d.FindControl(id)->Style & 0x3, CBS_DROPDOWNLIST) << id;
  int frames = 0;
  for (const ControlTemplate& c : d.Controls) frames += IsFrame(c);
  EXPECT_GE(frames, 1);
  ExpectHidden(d, {1038, 1040});
}

}  // namespace
