// What `quorbs44 --record FILE` is asked to write: the file, the screen size the figure
// is laid out for, how long, at how many frames a second, and whether it loops. One frame
// of the file is one idle step of the program.
//
//   TRecordRequest r;  r.File = "rings.gif";  r.Seconds = 5;
//   int frames = RecordFrames(r);          // 250 at 50 frames a second
#pragma once

#include <string>

struct TRecordRequest {
  std::string File;  // empty: no recording, the program runs as usual
  int Width = 640, Height = 480;
  int Seconds = 10;
  int Rate = 50;  // frames a second, one of RecordRates
  bool Loop = true;
};

constexpr int MinRecordSide = 64, MaxRecordWidth = 3840, MaxRecordHeight = 2160;
constexpr int MaxRecordSeconds = 600;
// The rates a GIF holds exactly: its delays are whole hundredths of a second.
constexpr int RecordRates[] = {50, 33, 25, 20, 10};

// A frame's delay in hundredths of a second (33 frames a second: 3, so 33.3 exactly).
constexpr int FrameDelayCs(int rate) { return 100 / rate; }
// The frames of the whole recording.
constexpr int RecordFrames(const TRecordRequest& r) { return r.Seconds * 100 / FrameDelayCs(r.Rate); }
