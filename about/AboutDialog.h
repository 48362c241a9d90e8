// TAboutDialog: the about box. Above the credits it shows the about picture spinning on
// its sphere (TAboutAnimation renders the frames) with four speed bars beside it and a
// frame-rate readout below. It starts no timer of its own: the settings dialog that owns
// it answers each WM_ENTERIDLE with a WM_TIMER, one frame is drawn per WM_TIMER, and the
// WM_NULL each tick posts to the box keeps the modal loop cycling.
//
//   Application->ExecDialog(std::make_unique<TAboutDialog>(this, "dlg_about", LastColour));
#pragma once

#include <cstdint>

#include "about/AboutAnimation.h"
#include "objects/TCentredDialog.h"
#include "objects/TScrollBar.h"
#include "platform/gdi/GdiTypes.h"
#include "resources/AboutDialogIds.h"

// The about box's title line and caption text.
constexpr const char* AboutTitleText = "Quorbits from Far-Away : Version 4.4";

class TAboutDialog : public TCentredDialog {
 public:
  // Init(parent, resource name): the four speed-bar objects 4500..4503. lastColour is the
  // palette's highest file colour (the palette's LastColour), which the sphere shades in.
  TAboutDialog(TWindowsObject* parent, const char* resourceName, std::uint16_t lastColour = 0);
  // Done: releases the picture DC, the memory DC and its bitmap, in that order, whether
  // or not a frame was ever shown.
  ~TAboutDialog() override;

  // Title, speed bars at their start positions, the memory DC with the frame bitmap,
  // random start phases.
  void SetupWindow() override;

  // One tick: waits until the picture control is visible, then draws one frame per tick.
  void WMTimer(TMessage& msg);
  // A speed bar moved: its rate follows its thumb.
  void SpeedBarMoved(TMessage& msg);

  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TAboutDialog, TCentredDialog> Responses;

  HBITMAP Bitmap;
  HBITMAP OldBitmap;
  HDC MemoryDC;
  HDC PictureDC;
  HWND PictureWindow;
  HWND RateLabel;
  bool Started = false;
  std::uint16_t LastColour = 0;
  int FrameX = 0, FrameY = 0;  // where the frame's top-left corner goes in the picture area
  int FrameScale = 1;          // each frame pixel is shown FrameScale x FrameScale
  TScrollBar* ScrollBars[4] = {};
  TAboutAnimation Animation;

 private:
  // Releases what SetupWindow made; safe to call twice.
  void ReleaseSurfaces();
};
