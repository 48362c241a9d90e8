// quorbs44 --record FILE: the program runs as it always does, on the display-less host at
// the asked screen size, and after every idle step the frame that host shows goes into an
// animated GIF, with the colours of the palette of that moment. One idle step is one frame
// of the file, so the frame step, the pens and the palette rotation are the program's own.
//
//   TRecordRequest r;  r.File = "rings.gif";
//   return RecordGif(r);   // 0; 1 after a failed write; 2 for an unknown --preset
//
// A file is written beside FILE and put in place when it is complete: a failed write, a
// failed start or an interruption leaves nothing at FILE, and a FILE already there is
// replaced only by a whole new one; "-", a FIFO or a device gets the bytes as they are
// made (shell/RecordTarget.h). On a terminal, standard error shows a
// progress bar and then what was written; elsewhere only problems are reported there.
// The caller sets the program's other options (ShellOptions, line width, message sink).
#pragma once

#include "shell/RecordRequest.h"

int RecordGif(const TRecordRequest& request);
