// The controls of the settings dialog that take part in its transfer, in the order of the
// fields of TSettings: the dialog makes one control object per row, so the row order is
// the transfer order and must match the record byte for byte.
#pragma once

#include <cstddef>

#include "settings/record/Settings.h"

enum class TSettingKind { Scroll, Check, Radio, UpperSpeed, LowerSpeed, PaletteListBox };

struct TSettingControl {
  int Id;
  TSettingKind Kind;
};

inline constexpr int IdMaxSpeed = 1106;
inline constexpr int IdMinSpeed = 1107;
inline constexpr int IdPaletteList = 1402;

inline constexpr TSettingControl SettingControls[] = {
    {1000, TSettingKind::Scroll}, {1001, TSettingKind::Scroll},  // Max Quorbits, Vanishing point
    {1002, TSettingKind::Scroll}, {1003, TSettingKind::Scroll},  // Perspective, Magnification
    {1010, TSettingKind::Check}, {1011, TSettingKind::Check},    // Rub out, In/Out
    {1012, TSettingKind::Check}, {1013, TSettingKind::Check},    // Hide cursor, unused
    {1008, TSettingKind::Check},                                 // Sync all
    {1004, TSettingKind::Scroll}, {1005, TSettingKind::Scroll},  // aspect amplitudes
    {1006, TSettingKind::Scroll}, {1007, TSettingKind::Scroll},  // aspect frequencies
    {1100, TSettingKind::Radio}, {1101, TSettingKind::Radio}, {1105, TSettingKind::Radio},  // rotation pattern
    {1102, TSettingKind::Scroll}, {1104, TSettingKind::Scroll}, {1103, TSettingKind::Scroll},
    {IdMaxSpeed, TSettingKind::UpperSpeed}, {IdMinSpeed, TSettingKind::LowerSpeed},
    {1108, TSettingKind::Radio}, {1109, TSettingKind::Radio},  // re-pick timing
    {1110, TSettingKind::Scroll},
    {1200, TSettingKind::Radio}, {1201, TSettingKind::Radio},  // shape timing
    {1202, TSettingKind::Scroll},
    {1300, TSettingKind::Radio}, {1301, TSettingKind::Radio}, {1302, TSettingKind::Radio},  // motion
    {1303, TSettingKind::Radio}, {1304, TSettingKind::Radio},
    {1305, TSettingKind::Scroll}, {1306, TSettingKind::Scroll},  // damping, jump frequency
    {1313, TSettingKind::Radio}, {1314, TSettingKind::Radio},    // Gaussian, Uniform
    {1307, TSettingKind::Scroll}, {1308, TSettingKind::Scroll}, {1309, TSettingKind::Scroll},
    {1310, TSettingKind::Scroll}, {1311, TSettingKind::Scroll}, {1312, TSettingKind::Scroll},
    {5000, TSettingKind::Scroll}, {5001, TSettingKind::Scroll}, {5002, TSettingKind::Scroll},  // side weights
    {5003, TSettingKind::Scroll}, {5004, TSettingKind::Scroll}, {5005, TSettingKind::Scroll},
    {5006, TSettingKind::Scroll}, {5007, TSettingKind::Scroll}, {5008, TSettingKind::Scroll},
    {5009, TSettingKind::Scroll},
    {1500, TSettingKind::Radio}, {1501, TSettingKind::Radio}, {1502, TSettingKind::Radio},  // pause mode
    {1510, TSettingKind::Radio}, {1511, TSettingKind::Radio}, {1512, TSettingKind::Radio},  // draw style
    {1400, TSettingKind::Scroll}, {1401, TSettingKind::Scroll},  // palette cycling, colour step
    {IdPaletteList, TSettingKind::PaletteListBox},
};

// Bytes a control of this kind moves.
constexpr std::size_t SettingElementSize(TSettingKind kind) {
  switch (kind) {
    case TSettingKind::Check:
    case TSettingKind::Radio: return 2;
    default: return 6;
  }
}

constexpr std::size_t SettingControlsSize() {
  std::size_t total = 0;
  for (const TSettingControl& c : SettingControls) total += SettingElementSize(c.Kind);
  return total;
}
static_assert(SettingControlsSize() == SettingsTransferSize, "the controls must cover the transfer part exactly");
