#include "about/AboutDialog.h"

#include "platform/controls/ControlMessages.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/UiScale.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

const ResponseTable<TAboutDialog, TCentredDialog> TAboutDialog::Responses{
    {OnMessage(WM_TIMER), &TAboutDialog::WMTimer},         {OnNotify(IdSpinBar), &TAboutDialog::SpeedBarMoved},
    {OnNotify(IdBreathBar), &TAboutDialog::SpeedBarMoved}, {OnNotify(IdScrollBar), &TAboutDialog::SpeedBarMoved},
    {OnNotify(IdWobbleBar), &TAboutDialog::SpeedBarMoved},
};

TAboutDialog::TAboutDialog(TWindowsObject* parent, const char* resourceName, std::uint16_t lastColour)
    : TCentredDialog(parent, resourceName), LastColour(lastColour) {
  for (int i = 0; i < 4; ++i) ScrollBars[i] = NewChild<TScrollBar>(this, static_cast<int>(SpeedBars[i].Id));
}

TAboutDialog::~TAboutDialog() { ReleaseSurfaces(); }

void TAboutDialog::SetupWindow() {
  TCentredDialog::SetupWindow();
  SendDlgItemMessage(HWindow, IdAboutTitle, WM_SETTEXT, 0, PtrParam(AboutTitleText));

  for (int i = 0; i < 4; ++i) {
    ScrollBars[i]->SetRange(SpeedBars[i].Low, SpeedBars[i].High);
    ScrollBars[i]->SetPosition(SpeedBars[i].Start);
    ScrollBars[i]->PageMagnitude = SpeedBarPage;
  }
  PictureWindow = GetDlgItem(HWindow, IdAboutPicture);
  RateLabel = GetDlgItem(HWindow, IdAboutRate);

  HDC setupDC = GetDC(HWindow);
  MemoryDC = CreateCompatibleDC(setupDC);
  ReleaseDC(HWindow, setupDC);

  // Start rates, phases, frame count, ShownRate; the frame is cleared.
  Animation.Setup(LastColour);
  Bitmap = CreateBitmap(FrameWidth, FrameHeight, 1, 8, Animation.Frame());
  OldBitmap = SelectObject(MemoryDC, Bitmap);
  Started = false;
}

void TAboutDialog::WMTimer(TMessage&) {
  if (!Started) {
    // Nothing is drawn until the picture control shows, not even on the tick that finds
    // it shown.
    Started = IsWindowVisible(PictureWindow);
    PostMessage(HWindow, WM_NULL, 0, 0);
    if (Started) {
      PictureDC = GetDC(PictureWindow);
      // The frame grows with the dialog, by the UI scale's whole factor, so it fills the
      // picture area alike at every scale. The sphere lies in the middle of the frame; a
      // picture area narrower or lower than the frame shows the middle part, so no side
      // of the sphere is cut.
      FrameScale = UiScale();
      RECT area;
      GetClientRect(PictureWindow, &area);
      FrameX = (area.Width() - FrameWidth * FrameScale) / 2;
      FrameY = (area.Height() - FrameHeight * FrameScale) / 2;
      if (FrameX > 0) FrameX = 0;
      if (FrameY > 0) FrameY = 0;
    }
    return;
  }
  if (Animation.Tick()) SetWindowText(RateLabel, RateText.c_str());
  SetBitmapBits(Bitmap, FrameBytes, Animation.Frame());
  StretchBlt(PictureDC, FrameX, FrameY, FrameWidth * FrameScale, FrameHeight * FrameScale, MemoryDC, 0, 0, FrameWidth,
             FrameHeight, SRCCOPY);
  PostMessage(HWindow, WM_NULL, 0, 0);
}

void TAboutDialog::SpeedBarMoved(TMessage& msg) {
  // The bar has moved its thumb already; lParam's high word is its control.
  const HWND control(msg.LParamHi());
  for (TScrollBar* bar : ScrollBars)
    if (bar->HWindow == control) Animation.ScrollBarMoved(static_cast<UINT>(bar->ResourceId), bar->GetPosition());
}

void TAboutDialog::ReleaseSurfaces() {
  if (PictureDC) ReleaseDC(PictureWindow, PictureDC);
  PictureDC = HDC();
  if (MemoryDC) {
    SelectObject(MemoryDC, OldBitmap);
    DeleteDC(MemoryDC);
  }
  if (Bitmap) DeleteObject(Bitmap);
  MemoryDC = HDC();
  Bitmap = OldBitmap = HBITMAP();
}
