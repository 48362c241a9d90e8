// The control ids of the settings dialog ("dlg_settings"), named once for its template
// (resources/SettingsDialogTemplate.cpp) and its code (settings/). Ids follow the panels:
// 10xx rings and aspect, 11xx rotation, 12xx shape, 13xx motion, 14xx palette, 15xx
// pause and draw style, 16xx buttons, 17xx the icon, 5000 + k the side weights.
#pragma once

// Ring count, depth and size; the check boxes under them.
inline constexpr int IdMaxRings = 1000;
inline constexpr int IdVanishingPoint = 1001;
inline constexpr int IdPerspective = 1002;
inline constexpr int IdMagnification = 1003;
inline constexpr int IdRubOut = 1010;
inline constexpr int IdInOut = 1011;
inline constexpr int IdHideCursor = 1012;
inline constexpr int IdSpareCheck = 1013;  // hidden: carried in the record, never shown

// Aspect distortion.
inline constexpr int IdAspectAmplitudeX = 1004;
inline constexpr int IdAspectAmplitudeY = 1005;
inline constexpr int IdAspectFrequencyX = 1006;
inline constexpr int IdAspectFrequencyY = 1007;
inline constexpr int IdSyncAll = 1008;

// Rotation.
inline constexpr int IdNoRotation = 1100;
inline constexpr int IdSinusoidalRotation = 1101;
inline constexpr int IdRotationAmplitude = 1102;
inline constexpr int IdRotationFrequency = 1103;
inline constexpr int IdRotationPrecession = 1104;
inline constexpr int IdRandomRotation = 1105;
inline constexpr int IdMaxSpeed = 1106;
inline constexpr int IdMinSpeed = 1107;
inline constexpr int IdRotationPeriodic = 1108;
inline constexpr int IdRotationRandom = 1109;
inline constexpr int IdRotationChangeFrequency = 1110;

// Shape changes.
inline constexpr int IdShapePeriodic = 1200;
inline constexpr int IdShapeRandom = 1201;
inline constexpr int IdShapeFrequency = 1202;

// Motion.
inline constexpr int IdNoMotion = 1300;
inline constexpr int IdFollowMouse = 1301;
inline constexpr int IdRandomFluidMotion = 1302;
inline constexpr int IdRandomJumps = 1303;
inline constexpr int IdParametricMotion = 1304;
inline constexpr int IdMotionDamping = 1305;
inline constexpr int IdJumpFrequency = 1306;
inline constexpr int IdParametricFX = 1307;
inline constexpr int IdParametricRX = 1308;
inline constexpr int IdParametricSX = 1309;
inline constexpr int IdParametricFY = 1310;
inline constexpr int IdParametricRY = 1311;
inline constexpr int IdParametricSY = 1312;
inline constexpr int IdGaussianTargets = 1313;
inline constexpr int IdUniformTargets = 1314;

// Palette choice and cycling.
inline constexpr int IdPaletteCycling = 1400;
inline constexpr int IdColourStepSize = 1401;
inline constexpr int IdPaletteList = 1402;

// Pause mode and draw style.
inline constexpr int IdPauseFreeze = 1500;
inline constexpr int IdPauseCycleColours = 1501;
inline constexpr int IdPauseMouseCycling = 1502;
inline constexpr int IdSolidLines = 1510;
inline constexpr int IdDottedLines = 1511;
inline constexpr int IdJustVertices = 1512;

// Buttons (OK and Cancel are IDOK and IDCANCEL); the help command F1 sends.
inline constexpr int IdLoadSettings = 1600;
inline constexpr int IdSaveSettings = 1601;
inline constexpr int IdShowAbout = 1602;
inline constexpr int IdKillProgram = 1603;
inline constexpr int IdZeroSides = 1604;
inline constexpr int IdZeroRotation = 1605;
inline constexpr int IdShowHelp = 998;
inline constexpr int IdLogo = 800;  // the button that shows bitmap 1800

// The palette icon and the frame it is centred on.
inline constexpr int IdProgramIcon = 1700;
inline constexpr int IdIconFrame = 1701;

// The side-count weight bars: polygons of k + 1 sides, k = 0 .. 9.
inline constexpr int IdSideWeight0 = 5000;
constexpr int IdSideWeight(int k) { return IdSideWeight0 + k; }
