// "DLG_ABOUT": the about box, opened as "dlg_about". The black rectangle 1000 is where
// the spinning sphere is drawn; the four bars beside it set its speeds. Frames come
// before what they hold, so they are painted first.
#include "platform/controls/Dialog.h"
#include "resources/AboutDialogIds.h"
#include "resources/Catalog.h"
#include "resources/TemplateParts.h"

using namespace parts;

const DialogTemplate& AboutDialogTemplate() {
  static const DialogTemplate t{
      .Name = "DLG_ABOUT",
      .X = 64,
      .Y = 19,
      .Cx = 197,
      .Cy = 228,
      .Style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SYSMODAL | DS_ABSALIGN,
      .ClassName = "bordlg",
      .Caption = "Message from Planet Zerideda !",
      .Controls =
          {
              Shade(20, 4, 157, 24, SHADE_FRAME | SHADE_GROUP, 103),
              Static("Quorbits from Far-Away - Version 4.4", IdAboutTitle, 22, 12, 152, 8, SS_CENTER),
              Static("", IdAboutPicture, 25, 31, 147, 119, SS_BLACKRECT),
              VBar(IdSpinBar, 8, 40, 9, 50),      // spin
              VBar(IdBreathBar, 180, 40, 9, 50),  // breathing
              VBar(IdScrollBar, 8, 93, 9, 50),    // scroll
              VBar(IdWobbleBar, 180, 93, 9, 50),  // wobble
              Shade(3, 153, 190, 71, SHADE_RAISED, 101),
              Shade(8, 158, 140, 61, SHADE_FRAME | SHADE_GROUP, 103),
              Static("Quorbits for Linux", -1, 17, 162, 121, 8, SS_CENTER),
              Static("by the Quorbits developers", -1, 17, 173, 121, 8, SS_CENTER),
              Static("Polygon rings in flowing", -1, 17, 184, 121, 8, SS_CENTER),
              Static("colours, for any screen", -1, 17, 195, 121, 8, SS_CENTER),
              Static("Thanks for flying with us!", -1, 17, 206, 121, 8, SS_CENTER),
              Button(IDOK, "OK", 152, 162, 36, 24, BS_DEFPUSHBUTTON),
              Shade(153, 193, 35, 22, SHADE_FRAME | SHADE_GROUP, 102),
              Label("Frames/s", 155, 195, 32, SS_CENTER, 104),
              Label("00.00", 156, 205, 28, SS_CENTER, IdAboutRate),
          },
  };
  return t;
}
