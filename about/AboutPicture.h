// The about box's picture: 4096 bytes read from the picture file at start-up, read by
// the sphere renderer as 512 rows of 8 cells. A cell other than 0 is lit. Program-wide;
// filled by the shell before the about box can open.
//
//   TPictureRead read = ReadAboutPicture("Quorbs44.bit", AboutPicture);
//   if (read.Fault != TPictureFault::None) show AboutPictureMessage("Quorbs44.bit", read)
//
// Only a plain file of at least 4096 bytes is a picture (its first 4096 bytes). Anything
// else, missing, short, a pipe or a folder of that name, unreadable, gives the random
// picture (about one cell in 64 lit) and a message that says which it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr std::size_t AboutPictureSize = 4096;
constexpr int AboutPictureRows = 512;
constexpr int AboutPictureCellsPerRow = 8;

using TAboutPicture = std::array<std::uint8_t, AboutPictureSize>;
extern TAboutPicture AboutPicture;

enum class TPictureFault { None, Missing, Short, Folder, NotAFile, Unreadable };

struct TPictureRead {
  TPictureFault Fault = TPictureFault::None;
  std::size_t Size = 0;  // bytes read (for Short)
  std::string Reason;    // the system's reason (for Unreadable)
};

// Fills picture from the file at path, or with random cells when it is no picture.
TPictureRead ReadAboutPicture(const std::string& path, TAboutPicture& picture);

// Random cells: each lit with chance 1/64 (six coin tosses that must all come up 1).
void FillRandomPicture(TAboutPicture& picture);

// The text of the message box (caption "File Error") for a fault; fileName names the
// file. Empty for None.
std::string AboutPictureMessage(const std::string& fileName, const TPictureRead& read);
