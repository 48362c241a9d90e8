// The GIF writer's file as giflib reads it back: the global table is the first palette, a
// local table only where a drawn colour differs from it, the delays and the loop; and a
// write that fails is reported with the system's reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <gif_lib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "gif/GifWriter.h"
#include "tests/support/TempFolder.h"

namespace {

// Red is the index plus shift, wrapping at 256, while green and blue do not depend on shift. Two
// ramps whose shifts differ by less than 256 therefore differ in every entry: entry 3 is {3, 7, 3}
// in Ramp(0) and {4, 7, 3} in Ramp(1).
TGifPalette Ramp(int shift) {
  TGifPalette p;
  for (int k = 0; k < 256; ++k)
    p[k] = TGifColour{static_cast<std::uint8_t>(k + shift), 7, static_cast<std::uint8_t>(k)};
  return p;
}

TEST(GifWriterTest, LocalTablesOnlyWhereADrawnColourDiffersFromTheGlobalOne) {
  TempFolder folder;
  const std::string path = folder.Path().string() + "/a.gif";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  std::vector<std::uint8_t> screen(32 * 16, 3);
  {
    // The inner scope ends the writer's life before the descriptor it writes to is closed.
    TGifWriter gif(fd, 32, 16, true);
    ASSERT_TRUE(gif.AddFrame(screen.data(), Ramp(0), 2));
    TGifPalette moved = Ramp(0);
    moved[200] = TGifColour{1, 1, 1};  // a colour nobody draws
    // The second frame draws indices 3 and 4 only, so the changed entry 200 must not cost it a
    // local table.
    screen[5] = 4;
    ASSERT_TRUE(gif.AddFrame(screen.data(), moved, 2));
    ASSERT_TRUE(gif.AddFrame(screen.data(), Ramp(1), 5));  // every colour moved
    ASSERT_TRUE(gif.Finish());
    // A seek by 0 from the current position just returns that position. The file was truncated on
    // opening, so this is the number of bytes written to it.
    EXPECT_EQ(gif.Bytes(), static_cast<std::uint64_t>(lseek(fd, 0, SEEK_CUR)));
  }
  close(fd);

  int error = 0;
  GifFileType* read = DGifOpenFileName(path.c_str(), &error);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(DGifSlurp(read), GIF_OK);
  ASSERT_EQ(read->ImageCount, 3);
  EXPECT_EQ(read->SWidth, 32);
  ASSERT_NE(read->SColorMap, nullptr);
  EXPECT_EQ(read->SColorMap->Colors[9].Blue, 9);
  EXPECT_EQ(read->SavedImages[0].ImageDesc.ColorMap, nullptr);
  EXPECT_EQ(read->SavedImages[1].ImageDesc.ColorMap, nullptr);
  ASSERT_NE(read->SavedImages[2].ImageDesc.ColorMap, nullptr);
  // Index 3 is drawn, and its red is 3 + 1 = 4 in Ramp(1); the global table has 3 there.
  EXPECT_EQ(read->SavedImages[2].ImageDesc.ColorMap->Colors[3].Red, 4);
  GraphicsControlBlock control;
  ASSERT_EQ(DGifSavedExtensionToGCB(read, 2, &control), GIF_OK);
  EXPECT_EQ(control.DelayTime, 5);
  EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
  DGifCloseFile(read, &error);
}

// The loop count of the NETSCAPE2.0 block before the first image (0: forever), or -1
// without one.
int LoopCount(const GifFileType& gif) {
  const SavedImage& first = gif.SavedImages[0];
  // The count sits in the block after the name, so the last block cannot start a match and i + 1
  // stays in range.
  for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
    const ExtensionBlock& e = first.ExtensionBlocks[i];
    // The length is tested before the bytes, which carry no terminating zero and are compared as
    // exactly 11 characters.
    if (e.Function != APPLICATION_EXT_FUNC_CODE || e.ByteCount != 11 ||
        std::string(reinterpret_cast<const char*>(e.Bytes), 11) != "NETSCAPE2.0")
      continue;
    const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
    // A name block with malformed data gives -2, which neither expectation of the looping test
    // accepts, so it is not mistaken for a missing block.
    if (data.Function != CONTINUE_EXT_FUNC_CODE || data.ByteCount != 3 || data.Bytes[0] != 1) return -2;
    // The count is 16 bits, low byte first: bytes 0 and 1 would give 256.
    return data.Bytes[1] | (data.Bytes[2] << 8);
  }
  return -1;
}

TEST(GifWriterTest, ALoopingFilePlaysForeverAndTheOtherOnce) {
  for (const bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "loop" : "no loop");
    TempFolder folder;
    const std::string path = folder.Path().string() + "/a.gif";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    std::vector<std::uint8_t> screen(8 * 8, 1);
    {
      TGifWriter gif(fd, 8, 8, loop);
      ASSERT_TRUE(gif.AddFrame(screen.data(), Ramp(0), 2));
      ASSERT_TRUE(gif.AddFrame(screen.data(), Ramp(1), 2));
      ASSERT_TRUE(gif.Finish());
    }
    close(fd);
    int error = 0;
    GifFileType* read = DGifOpenFileName(path.c_str(), &error);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(DGifSlurp(read), GIF_OK);
    EXPECT_EQ(LoopCount(*read), loop ? 0 : -1);
    DGifCloseFile(read, &error);
  }
}

TEST(GifWriterTest, AFullDiskIsReportedWithItsReasonAndEndsTheFile) {
  // Only the kernel's full device (character device 1:7) fails every write: a /dev/full
  // that something replaced with a plain file would take the bytes.
  struct stat device {};
  if (stat("/dev/full", &device) != 0 || !S_ISCHR(device.st_mode) || major(device.st_rdev) != 1 ||
      minor(device.st_rdev) != 7)
    GTEST_SKIP() << "/dev/full is not the full device (character device 1:7) here";
  const int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0) << "/dev/full: " << std::strerror(errno);
  std::vector<std::uint8_t> screen(256 * 256);
  // Neighbouring pixels differ by 138 modulo 251, so the picture has no runs of one colour that
  // would shrink to almost nothing.
  for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<std::uint8_t>(i * 7919 % 251);
  TGifWriter gif(fd, 256, 256, false);
  bool ok = true;
  // The failure may surface in any frame or only in Finish, and the loop stops at the first false
  // so that Error() still tells of that failure.
  for (int frame = 0; frame < 8 && ok; ++frame) ok = gif.AddFrame(screen.data(), Ramp(frame), 2);
  ok = ok && gif.Finish();
  EXPECT_FALSE(ok);
  EXPECT_NE(gif.Error().find("No space left on device"), std::string::npos) << gif.Error();
  // Once a write has failed, later frames must be refused as well.
  EXPECT_FALSE(gif.AddFrame(screen.data(), Ramp(0), 2));
  close(fd);
}

TEST(GifWriterTest, AFileWithoutFramesIsAnError) {
  // No descriptor is needed: without a frame, Finish must fail and leave a text in Error().
  TGifWriter gif(-1, 8, 8, true);
  EXPECT_FALSE(gif.Finish());
  EXPECT_FALSE(gif.Error().empty());
}

}  // namespace
