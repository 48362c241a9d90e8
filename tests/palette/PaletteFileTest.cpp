/*
 * Checks how palette text becomes colours, how those colours are laid out in a 256-entry logical
 * palette, and how palette files are read from disk. The text tests pass a string, often one from
 * Ramp, through Parse and compare the colours with Rgb values. The palette tests carry parsed
 * colours on into FillLogPalette, along with made-up system entries. The file tests write into a
 * TempFolder and also expect the faults that only files can have.
 */
#include "palette/PaletteFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TPaletteRead Parse(const std::string& text) { return ParsePaletteText(Bytes(text)); }

// A palette text of n colours (i, 2i, 3i), lines ended by CR LF.
std::string Ramp(int announced, int lines) {
  // The count line may disagree with the lines that follow: Ramp(5, 2) announces 5 but holds only
  // 0 0 0 and 1 2 3.
  std::string s = std::to_string(announced) + "\r\n";
  for (int i = 0; i < lines; ++i)
    s += std::to_string(i) + " " + std::to_string(2 * i) + " " + std::to_string(3 * i) + "\r\n";
  return s;
}

// The casts keep the low 8 bits, as the reader is expected to, so Ramp's colour 100, written as
// 100 200 300, is expected as (100, 200, 44).
PALETTEENTRY Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 0};
}

// A number is an optional sign, an optional $ for hexadecimal, then digits up to the end of the
// text. Anything else counts as 0, and so does a value outside the signed 32-bit range: $80000000
// gives 0 and does not wrap round to a negative number.
TEST(PaletteNumber, FollowsTheNumberRule) {
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"0", 0},
      {"255", 255},
      {"+5", 5},
      {"-1", -1},
      {"$FF", 255},
      {"$ff", 255},
      {"-$10", -16},
      {"+$7fffffff", 2147483647},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 0},
      {"$80000000", 0},
      {"-2147483649", 0},
      {"99999999999999999999", 0},
      {"", 0},
      {"+", 0},
      {"-", 0},
      {"$", 0},
      {"-$", 0},
      {"12a", 0},
      {"0x10", 0},
      {"$G", 0},
      {"1.5", 0},
      {"10\t200", 0},
      {"--1", 0},
      {"$-1", 0},
      {"007", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePaletteNumber(c.text), c.value) << '"' << c.text << '"';
}

// Each part keeps the low 8 bits of its number, so 300 gives 300 - 256 = 44 and -1 gives 255. In
// the line feed case the words are "1", "2\n3" and "4"; the middle one is no number, hence (1, 0,
// 4). The first Ctrl-Z literal is split because \x1a would otherwise take the digits after it into
// the escape.
TEST(PaletteText, ColourLinesByTheRules) {
  struct Case {
    const char* name;
    std::string text;
    PALETTEENTRY first;
  } cases[] = {
      {"plain", "1\r10 20 30\r", Rgb(10, 20, 30)},
      {"runs of spaces", "1\r  10   200    300  \r", Rgb(10, 200, 44)},
      {"tabs are not separators", "1\r10\t200\t30\r", Rgb(0, 0, 0)},
      {"hex and signs", "1\r$FF -1 +5\r", Rgb(255, 255, 5)},
      {"low 8 bits", "1\r256 300 -256\r", Rgb(0, 44, 0)},
      {"overflow counts as 0", "1\r2147483648 7 7\r", Rgb(0, 7, 7)},
      {"missing numbers", "1\r9\r", Rgb(9, 0, 0)},
      {"extra words ignored", "1\r1 2 3 4 5\r", Rgb(1, 2, 3)},
      {"CR LF", "1\r\n4 5 6\r\n", Rgb(4, 5, 6)},
      {"last line without end", "1\r7 8 9", Rgb(7, 8, 9)},
      // A line feed alone is part of the line: "1\n4 5 6" is one count word "1\n4".
      {"LF alone does not end a line", "2\r1 2\n3 4\r5 6 7\r", Rgb(1, 0, 4)},
      {"count line rest ignored", "1 colour, hand made\r1 1 1\r", Rgb(1, 1, 1)},
      {"Ctrl-Z ends the file",
       "1\r\x1a"
       "10 20 30\r",
       Rgb(0, 0, 0)},
      {"Ctrl-Z ends a line", "1\r10 20 30\x1a 40\r", Rgb(10, 20, 30)},
  };
  for (const Case& c : cases) {
    TPaletteRead r = Parse(c.text);
    ASSERT_TRUE(r.Ok) << c.name << ": " << r.Message;
    EXPECT_EQ(r.Colours.Colours[0], c.first) << c.name;
  }
}

TEST(PaletteText, LineFeedsOnlyMakeOneLongLine) {
  // Nothing but line feeds: the whole file is the count line, "3\n1" is not a number.
  TPaletteRead r = Parse("3\n1 2 3\n4 5 6\n7 8 9\n");
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Error, TPaletteError::BadCount);
}

TEST(PaletteText, CarriageReturnsOnlyEndLines) {
  TPaletteRead r = Parse("3\r1 2 3\r4 5 6\r7 8 9\r");
  ASSERT_TRUE(r.Ok);
  EXPECT_EQ(r.Colours.NumColours, 3);
  EXPECT_EQ(r.Colours.Colours[2], Rgb(7, 8, 9));
}

TEST(PaletteText, LongLinesAreCutAt255Characters) {
  // The first 255 characters hold "1 2", padding, then a third number that lies past
  // the cut: it is never seen, and the rest of the line does not spill into the next.
  std::string longLine = "1 2" + std::string(251, ' ') + "3" + "99 99 99";  // char 255 is '3'
  ASSERT_EQ(longLine.find('3'), 254u);
  TPaletteRead r = Parse("2\r" + longLine + "\r4 5 6\r");
  ASSERT_TRUE(r.Ok);
  EXPECT_EQ(r.Colours.Colours[0], Rgb(1, 2, 3));  // "399 99 99" is cut to "3"
  EXPECT_EQ(r.Colours.Colours[1], Rgb(4, 5, 6));

  // One more space moves the '3' to index 255, just past the cut, so the line has two numbers and
  // blue becomes 0.
  std::string beyond = "1 2" + std::string(252, ' ') + "3";  // '3' is character 256
  r = Parse("1\r" + beyond + "\r");
  EXPECT_EQ(r.Colours.Colours[0], Rgb(1, 2, 0));
}

TEST(PaletteText, CountsAndMissingLines) {
  struct Case {
    int announced, lines, numColours;
  } cases[] = {
      {236, 236, 236}, {300, 300, 236},             // only the first 236 colour lines are read
      {100, 100, 100}, {1, 1, 1},       {5, 2, 5},  // lines the file lacks are black
  };
  for (const Case& c : cases) {
    TPaletteRead r = Parse(Ramp(c.announced, c.lines));
    ASSERT_TRUE(r.Ok) << c.announced;
    EXPECT_EQ(r.Colours.NumColours, c.numColours);
    for (int i = 0; i < c.numColours; ++i) {
      // With 5 announced and 2 present, colours 0 and 1 come from the text and colours 2 to 4 must
      // be black, yet the count stays 5.
      PALETTEENTRY want = i < c.lines ? Rgb(i, 2 * i, 3 * i) : Rgb(0, 0, 0);
      ASSERT_EQ(r.Colours.Colours[static_cast<std::size_t>(i)], want) << c.announced << " line " << i;
    }
  }
}

// Each text ends up without a count of at least 1: nothing at all, 0, a negative number, a word,
// an empty first line, a tab that joins the 5 because tabs do not separate words, and a Ctrl-Z
// that ends the file before any count.
TEST(PaletteText, BadCountLinesAreErrors) {
  for (const char* text : {"", "0\r1 2 3\r", "-4\r1 2 3\r", "many\r1 2 3\r", "\r5\r", "\t5\r", "\x1a"}) {
    TPaletteRead r = Parse(text);
    EXPECT_FALSE(r.Ok) << '"' << text << '"';
    EXPECT_EQ(r.Error, TPaletteError::BadCount);
    EXPECT_FALSE(r.Message.empty());
  }
}

// One byte per call splits the text everywhere, even between the CR and LF of one line end, so the
// reader has to carry an unfinished line from one Feed to the next. Finish comes after the last
// byte.
TEST(PaletteText, FeedingInPiecesGivesTheSameColours) {
  std::string text = Ramp(50, 50);
  TPaletteRead whole = Parse(text);
  TPaletteTextReader reader;
  for (char c : text) {
    auto b = static_cast<std::uint8_t>(c);
    reader.Feed(std::span<const std::uint8_t>(&b, 1));
  }
  TPaletteRead pieces = reader.Finish();
  ASSERT_TRUE(pieces.Ok);
  EXPECT_EQ(pieces.Colours.NumColours, whole.Colours.NumColours);
  EXPECT_EQ(pieces.Colours.Colours, whole.Colours.Colours);
}

TEST(PaletteText, StopsOnceItHasEveryLine) {
  TPaletteTextReader reader;
  reader.Feed(Bytes("1\r1 2 3\r"));
  // Done turns true once the announced number of colour lines is in. Feeding more after that is
  // allowed and must leave the colours as they are.
  EXPECT_TRUE(reader.Done());
  reader.Feed(Bytes("\x01\x02 whatever follows"));
  EXPECT_EQ(reader.Finish().Colours.Colours[0], Rgb(1, 2, 3));
}

// The logical palette built from the colours.

TSystemEntries TestSystem() {
  TSystemEntries s{};
  for (int i = 0; i < 20; ++i) s[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(200 + i), 1, 2, 0};
  return s;
}

// The 256 entries are 10 system entries, 236 for the file's colours and 10 more system entries.
// The middle part repeats the n colours, and the last round may stop short: with n = 7, entry 245
// has k = 235 % 7 = 4.
TEST(LogPalette, LayoutForSeveralCounts) {
  for (int n : {236, 100, 1, 7}) {
    TPaletteRead r = Parse(Ramp(n, n));
    ASSERT_TRUE(r.Ok);
    LOGPALETTE pal;
    FillLogPalette(pal, r.Colours, TestSystem());
    EXPECT_EQ(pal.palVersion, 0x300);
    EXPECT_EQ(pal.palNumEntries, 256);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(pal.palPalEntry[i], TestSystem()[static_cast<std::size_t>(i)]);
      EXPECT_EQ(pal.palPalEntry[246 + i], TestSystem()[static_cast<std::size_t>(10 + i)]);
    }
    for (int i = 10; i < 246; ++i) {
      int k = (i - 10) % n;  // the file's colours, again as often as they fit
      PALETTEENTRY want = Rgb(k, 2 * k, 3 * k);
      // Windows lets AnimatePalette change only entries marked PC_RESERVED, so without the flag
      // these colours could not be rotated.
      want.peFlags = PC_RESERVED;
      ASSERT_EQ(pal.palPalEntry[i], want) << "n " << n << " entry " << i;
    }
  }
}

TEST(LogPalette, HundredColoursRepeatAsDescribed) {
  LOGPALETTE pal;
  FillLogPalette(pal, Parse(Ramp(100, 100)).Colours, TestSystem());
  // Entries 110 to 209 are the second full copy of the 100 colours. The third has room for only
  // 36, so 210 to 245 repeat entries 10 to 45.
  for (int i = 110; i <= 209; ++i) EXPECT_EQ(pal.palPalEntry[i], pal.palPalEntry[i - 100]);
  for (int i = 210; i <= 245; ++i) EXPECT_EQ(pal.palPalEntry[i], pal.palPalEntry[i - 200]);
}

TEST(LogPalette, OneColourFillsEveryReservedEntry) {
  LOGPALETTE pal;
  FillLogPalette(pal, Parse("1\r9 8 7\r").Colours, TestSystem());
  for (int i = 10; i < 246; ++i) EXPECT_EQ(pal.palPalEntry[i], (PALETTEENTRY{9, 8, 7, PC_RESERVED}));
}

TEST(LogPalette, NoColoursLeaveBlackNotGarbage) {
  LOGPALETTE pal;
  // Fills the palette with a visible value first, so that a middle entry left unwritten for want
  // of colours would show as 55.
  for (auto& e : pal.palPalEntry) e = {55, 55, 55, 0};
  FillLogPalette(pal, TPaletteColours{}, TestSystem());
  for (int i = 10; i < 246; ++i) EXPECT_EQ(pal.palPalEntry[i], (PALETTEENTRY{0, 0, 0, PC_RESERVED}));
}

// The ramp climbs from black at 0 to white at 117 and falls back to black at 235, so the ends
// match when the palette rotates. A climb of 255 over 117 steps averages about 2.2, which is why a
// step of up to 3 is accepted.
TEST(LogPalette, GreyRampIsASoundSeamlessPalette) {
  TPaletteColours grey = GreyRampColours();
  ASSERT_EQ(grey.NumColours, 236);
  EXPECT_EQ(grey.Colours[0], Rgb(0, 0, 0));
  EXPECT_EQ(grey.Colours[117], Rgb(255, 255, 255));
  EXPECT_EQ(grey.Colours[118], Rgb(255, 255, 255));
  EXPECT_EQ(grey.Colours[235], Rgb(0, 0, 0));
  for (int i = 1; i < 236; ++i) {
    int step = grey.Colours[static_cast<std::size_t>(i)].peRed - grey.Colours[static_cast<std::size_t>(i - 1)].peRed;
    EXPECT_LE(std::abs(step), 3) << i;
  }
}

TEST(LogPalette, SystemEntriesComeFromBothEnds) {
  std::array<PALETTEENTRY, 256> system{};
  for (int i = 0; i < 256; ++i) system[static_cast<std::size_t>(i)] = Rgb(i, 0, 0);
  TSystemEntries s = SystemEntriesOf(system);
  EXPECT_EQ(s[0], Rgb(0, 0, 0));
  EXPECT_EQ(s[9], Rgb(9, 0, 0));
  EXPECT_EQ(s[10], Rgb(246, 0, 0));
  EXPECT_EQ(s[19], Rgb(255, 0, 0));
}

// Reading real files.

TEST(PaletteFileRead, ReadsAFile) {
  TempFolder dir;
  dir.Write("warm.pal", Ramp(3, 3));
  TPaletteRead r = ReadPaletteFile(dir / "warm.pal");
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_EQ(r.Colours.NumColours, 3);
  EXPECT_EQ(r.Colours.Colours[2], Rgb(2, 4, 6));
}

TEST(PaletteFileRead, BigFileIsReadOnlyAsFarAsNeeded) {
  TempFolder dir;
  dir.Write("big.pal", Ramp(2, 2) + std::string(1 << 20, 'x'));
  TPaletteRead r = ReadPaletteFile(dir / "big.pal");
  ASSERT_TRUE(r.Ok);
  EXPECT_EQ(r.Colours.Colours[1], Rgb(1, 2, 3));
}

TEST(PaletteFileRead, FaultsAreClearErrors) {
  TempFolder dir;
  std::filesystem::create_directory(dir.Path() / "folder.pal");
  dir.Write("empty.pal", "");
  dir.Write("locked.pal", Ramp(1, 1));
  chmod((dir / "locked.pal").c_str(), 0);
  // Mode 0 does not stop every user. Where access says reading still works, the file is a valid
  // one-colour palette and the case expects no error.
  bool canStillRead = access((dir / "locked.pal").c_str(), R_OK) == 0;  // e.g. running as root
  mkfifo((dir / "pipe.pal").c_str(), 0600);

  struct Case {
    const char* name;
    TPaletteError error;
  } cases[] = {
      {"missing.pal", TPaletteError::NotFound},
      {"folder.pal", TPaletteError::NotAFile},
      {"pipe.pal", TPaletteError::NotAFile},  // and does not hang waiting for a writer
      {"empty.pal", TPaletteError::BadCount},
      {"locked.pal", canStillRead ? TPaletteError::None : TPaletteError::Unreadable},
  };
  for (const Case& c : cases) {
    TPaletteRead r = ReadPaletteFile(dir / c.name);
    EXPECT_EQ(r.Error, c.error) << c.name << ": " << r.Message;
    EXPECT_EQ(r.Ok, c.error == TPaletteError::None) << c.name;
    if (!r.Ok) {
      EXPECT_FALSE(r.Message.empty());
    }
  }
  EXPECT_EQ(ReadPaletteFile(dir / "missing.pal").Message, "Palette file not found");
  EXPECT_NE(ReadPaletteFile(dir / "folder.pal").Message.find("folder"), std::string::npos);
}

}  // namespace

namespace {

// Arbitrary bytes, mostly of the kinds the reader looks at, never upset it: the result is
// either a bad count or 1..236 colours.
TEST(PaletteText, ArbitraryBytesGiveAResultOrAnError) {
  // The literal is split after \x1a because a hexadecimal escape takes in all the hexadecimal
  // digits that follow, and "abcdef" would become part of it.
  const char alphabet[] =
      "0123456789$+- \t\r\n\x1a"
      "abcdefXYZ";
  std::uint32_t seed = 2024;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> bytes(next() % 600);
    for (auto& b : bytes)
      b = (next() & 7) == 0 ? static_cast<std::uint8_t>(next() >> 24)
                            : static_cast<std::uint8_t>(alphabet[next() % (sizeof alphabet - 1)]);
    TPaletteRead r = ParsePaletteText(bytes);
    if (r.Ok) {
      ASSERT_GE(r.Colours.NumColours, 1);
      ASSERT_LE(r.Colours.NumColours, 236);
    } else {
      ASSERT_EQ(r.Error, TPaletteError::BadCount);
    }
  }
}

}  // namespace

namespace {

// A file far larger than any palette, or a line far longer than any palette line, gets
// its message at once: nothing looks for a line end through gigabytes.
TEST(PaletteFileRead, AHugeFileOrAnOverlongLineIsRefusedAtOnce) {
  TempFolder dir;
  {
    std::ofstream huge(dir / "huge.pal");
    huge << "2";
  }
  std::filesystem::resize_file(dir / "huge.pal", 4ull << 30);  // sparse: 4 GiB of zeros, no line end
  std::string longLine = "2\r" + std::string(MaxPaletteLineBytes + 1, '7') + "\r1 2 3\r";
  dir.Write("long.pal", longLine);
  dir.Write("longfirst.pal", std::string(MaxPaletteLineBytes + 1, ' ') + "2\r1 2 3\r");
  struct Case {
    const char* name;
    const char* says;
  } cases[] = {
      {"huge.pal", "is larger than any palette file"},
      {"long.pal", "line 2 is longer than any palette line"},
      {"longfirst.pal", "line 1 is longer than any palette line"},
  };
  for (const Case& c : cases) {
    TPaletteRead r = ReadPaletteFile(dir / c.name);
    EXPECT_FALSE(r.Ok) << c.name;
    EXPECT_EQ(r.Error, TPaletteError::TooLarge) << c.name;
    EXPECT_NE(r.Message.find(c.says), std::string::npos) << r.Message;
  }
  // A long line within the limit is still read, its rest skipped as before.
  dir.Write("wide.pal", "1" + std::string(MaxPaletteLineBytes - 1, ' ') + "\r1 2 3\r");
  // The line is the "1" and MaxPaletteLineBytes - 1 spaces, exactly the limit, so the limit itself
  // is still allowed.
  EXPECT_TRUE(ReadPaletteFile(dir / "wide.pal").Ok);
}

}  // namespace
