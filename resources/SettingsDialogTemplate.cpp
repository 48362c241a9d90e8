// "dlg_settings": the big settings dialog, 375 x 271 units in eleven grey panels. Template
// order is the tab order: the left column top to bottom, then the middle, then the right.
#include "platform/controls/Dialog.h"
#include "resources/Catalog.h"
#include "resources/SettingsDialogIds.h"
#include "resources/TemplateParts.h"

using namespace parts;

namespace {

std::vector<ControlTemplate> SettingsControls() {
  std::vector<ControlTemplate> c = {
      // Ring count, depth and size.
      Shade(2, 3, 124, 73),
      Label("Max Quorbits", 6, 8, 53),
      HBar(IdMaxRings, 59, 7),
      Label("Vanishing point", 6, 19, 53),
      HBar(IdVanishingPoint, 59, 18),
      Label("Perspective", 6, 30, 53),
      HBar(IdPerspective, 59, 29),
      Label("Magnification", 6, 41, 53),
      HBar(IdMagnification, 59, 40),
      Check(IdInOut, "In/Out", 6, 52, 50),
      Check(IdRubOut, "Rub out", 59, 52, 50),
      Check(IdHideCursor, "Hide cursor", 6, 63, 62),
      Check(IdSpareCheck, "unused", 59, 63, 50, Hidden),  // carried in the record, never shown

      // Aspect distortion.
      Shade(2, 78, 124, 61),
      Label("Aspect distortion", 6, 81, 67),
      Check(IdSyncAll, "Sync all", 73, 80, 50),
      Label("Amplitude x", 6, 92, 53),
      HBar(IdAspectAmplitudeX, 59, 91),
      Label("Amplitude y", 6, 104, 53),
      HBar(IdAspectAmplitudeY, 59, 103),
      Label("Frequency x", 6, 115, 53),
      HBar(IdAspectFrequencyX, 59, 114),
      Label("Frequency y", 6, 126, 53),
      HBar(IdAspectFrequencyY, 59, 125),

      // Rotation: the pattern group first, so that its three buttons form one run.
      Shade(2, 141, 124, 128),
      Label("Rotation control", 6, 143, 66),
      Radio(IdNoRotation, "No rotation", 6, 153, 60, Member::First),
      Radio(IdSinusoidalRotation, "Sinusoidal rotation pattern", 6, 164, 118, Member::Next),
      Radio(IdRandomRotation, "Random rotation pattern", 6, 208, 108, Member::Next),
      Button(IdZeroRotation, "Zero all", 81, 152, 40, 11),
      Label("Amplitude", 14, 176, 45),
      HBar(IdRotationAmplitude, 59, 175),
      Label("Frequency", 14, 187, 45),
      HBar(IdRotationFrequency, 59, 186),
      Label("Precession", 14, 198, 45),
      HBar(IdRotationPrecession, 59, 197),
      Label("Max speed", 14, 221, 45),
      HBar(IdMaxSpeed, 59, 220),
      Label("Min speed", 14, 233, 45),
      HBar(IdMinSpeed, 59, 232),
      Radio(IdRotationPeriodic, "Periodic", 16, 244, 43, Member::First),
      Radio(IdRotationRandom, "Random", 59, 244, 40, Member::Next),
      Label("Frequency", 14, 257, 45),
      HBar(IdRotationChangeFrequency, 59, 256),

      // Side-count weights: ten vertical bars, weight rises as the thumb goes up.
      Shade(128, 3, 126, 94),
      Label("Probability Density of Quorbits", 130, 6, 122, SS_CENTER),
  };
  static const char* const sideNames[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  for (int k = 0; k < 10; ++k) c.push_back(VBar(IdSideWeight(k), 133 + 12 * k, 16, 9, 58));
  for (int k = 0; k < 10; ++k) c.push_back(Label(sideNames[k], 132 + 12 * k, 75, 11, SS_CENTER));

  const std::vector<ControlTemplate> rest = {
      Label("Sides", 173, 85, 24),
      Button(IdZeroSides, "Zero all", 210, 84, 40, 11),

      // OK, the logo and Cancel.
      Shade(128, 99, 126, 40),
      // The logo (74 x 40 pixels) needs about 50 units at the usual font's 1.5 pixels a unit.
      Button(IDOK, "OK", 131, 103, 33, 26, BS_DEFPUSHBUTTON),
      {"BorBtn", "", IdLogo, 165, 104, 53, 24, Shown | WS_GROUP | BS_BITMAP},  // shows bitmap 1800
      Button(IDCANCEL, "Cancel", 219, 103, 33, 26),
      Label("Press F1 for help", 135, 129, 72),

      // Palette choice and cycling.
      Shade(128, 141, 126, 81),
      {"listbox", "", IdPaletteList, 133, 146, 66, 48,
       Shown | WS_GROUP | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
      Label("Choose a", 210, 145, 36),
      Label("palette", 210, 153, 36),
      Shade(212, 164, 29, 28, SHADE_GROUP, IdIconFrame),  // the icon is centred on it at set-up
      Static("Orvo_icon", IdProgramIcon, 216, 168, 21, 20, SS_ICON),
      Label("Palette cycling", 132, 198, 55),
      HBar(IdPaletteCycling, 187, 197),
      Label("Colour step size", 132, 209, 55),
      HBar(IdColourStepSize, 187, 208),

      // Settings file, about box, quit.
      Shade(128, 224, 126, 45),
      Button(IdLoadSettings, "Load settings", 132, 227, 57, 18),
      Button(IdShowAbout, "About", 193, 227, 57, 18),
      Button(IdSaveSettings, "Save settings", 132, 248, 57, 18),
      Button(IdKillProgram, "Kill Quorbits", 193, 248, 57, 18),

      // Shape changes.
      Shade(256, 3, 117, 37),
      Label("Shape changing", 260, 5, 60),
      Radio(IdShapePeriodic, "Periodic", 265, 15, 46, Member::First),
      Radio(IdShapeRandom, "Random", 313, 15, 40, Member::Next),
      Label("Frequency", 265, 28, 40),
      HBar(IdShapeFrequency, 306, 27),

      // Motion: the five modes form one run, the two target kinds another.
      Shade(256, 42, 117, 134),
      Label("Motion control", 260, 44, 58),
      Radio(IdNoMotion, "No motion", 259, 54, 52, Member::First),
      Radio(IdFollowMouse, "Follow mouse", 259, 65, 62, Member::Next),
      Radio(IdRandomFluidMotion, "Random fluid motion", 259, 86, 92, Member::Next),
      Radio(IdRandomJumps, "Random periodic jumps", 259, 107, 100, Member::Next),
      Radio(IdParametricMotion, "Parametric motion x,y", 259, 128, 100, Member::Next),
      Label("Damping", 266, 77, 38),
      HBar(IdMotionDamping, 306, 76),
      Radio(IdGaussianTargets, "Gaussian", 278, 96, 46, Member::First),
      Radio(IdUniformTargets, "Uniform", 324, 96, 44, Member::Next),
      Label("Frequency", 266, 119, 40),
      HBar(IdJumpFrequency, 306, 118),
      Label("f", 262, 140, 6),
      HBar(IdParametricFX, 270, 139, 45),
      HBar(IdParametricFY, 316, 139, 45),
      Label("f", 363, 140, 6),
      Label("r", 262, 152, 6),
      HBar(IdParametricRX, 270, 151, 45),
      HBar(IdParametricRY, 316, 151, 45),
      Label("r", 363, 152, 6),
      Label("s", 262, 164, 6),
      HBar(IdParametricSX, 270, 163, 45),
      HBar(IdParametricSY, 316, 163, 45),
      Label("s", 363, 164, 6),

      // Draw style, and the help command the F1 key sends.
      Shade(256, 177, 117, 45),
      Label("Draw style", 260, 179, 42),
      Radio(IdSolidLines, "Solid lines", 265, 189, 60, Member::First),
      Radio(IdDottedLines, "Dotted lines", 265, 200, 62, Member::Next),
      Radio(IdJustVertices, "Just vertices", 265, 210, 66, Member::Next),
      Button(IdShowHelp, "Help", 330, 187, 36, 24, BS_PUSHBUTTON, Hidden),

      // What a right click does.
      Shade(256, 224, 117, 45),
      Label("Pause mode (right button)", 260, 226, 104),
      Radio(IdPauseFreeze, "Total freeze", 265, 235, 62, Member::First),
      Radio(IdPauseCycleColours, "Continue colour cycling", 265, 246, 106, Member::Next),
      Radio(IdPauseMouseCycling, "Mouse move colour cycling", 265, 257, 106, Member::Next),
  };
  c.insert(c.end(), rest.begin(), rest.end());
  return c;
}

}  // namespace

const DialogTemplate& SettingsDialogTemplate() {
  static const DialogTemplate t{
      .Name = "dlg_settings",
      .X = 0,
      .Y = 0,
      .Cx = 375,
      .Cy = 271,
      .Style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME,  // no system menu
      .ClassName = "bordlg",
      .Caption = "Quorbits from Far-Away",  // completed with the version at set-up
      .Controls = SettingsControls(),
  };
  return t;
}
