// The data files that ship beside the programs: palette files, the about picture and the
// help text, in the source tree and as the build places them in build/bin.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/res/Resources.h"

namespace {

namespace fs = std::filesystem;

// Both roots come in as string literals from the build, and the tests read below them at run time,
// so the two trees must still be in place when the tests run.
const fs::path Source = QUORBS_SOURCE_DIR;
const fs::path Bin = fs::path(QUORBS_BINARY_DIR) / "bin";

// Reads in binary mode so that CR LF reaches the parser unchanged. A file that cannot be opened
// yields an empty string, so callers check the length, the text or the file's existence before
// they rely on the content.
std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A palette file as we write them: lines ended by CR LF, the count on the first line, then
// exactly that many lines of three numbers 0..255 separated by single spaces. Returns the
// colours, or a message saying what is wrong.
struct Parsed {
  std::vector<std::array<int, 3>> Colours;
  // Empty means the file was accepted; the tests use this as the success flag.
  std::string Error;
};

// The length check comes before std::stoi, which therefore sees one to three digits and cannot
// throw or overflow. Values up to 999 pass, so the caller has to check the range.
std::optional<int> Number(const std::string& s) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (s.empty() || s.size() > 3 || !std::all_of(s.begin(), s.end(), digit)) return std::nullopt;
  return std::stoi(s);
}

Parsed ParsePalette(const std::string& text) {
  Parsed out;
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) return {{}, "last line has no CR LF"};
    std::string line = text.substr(at, end - at);
    // Splitting looks for CR LF pairs only, so a lone CR or LF is left inside a line and is caught
    // here.
    if (line.find_first_of("\r\n") != std::string::npos)
      return {{}, "stray CR or LF in line " + std::to_string(lines.size() + 1)};
    lines.push_back(line);
    at = end + 2;
  }
  if (lines.empty()) return {{}, "empty file"};
  std::optional<int> count = Number(lines[0]);
  if (!count || *count < 1 || *count > 236) return {{}, "bad count line \"" + lines[0] + "\""};
  // The count line is itself in the list, so a count of 2 needs three lines.
  if (static_cast<int>(lines.size()) != *count + 1)
    return {{}, "count " + std::to_string(*count) + " but " + std::to_string(lines.size() - 1) + " colour lines"};
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::istringstream parts(lines[i]);
    std::string r, g, b, extra;
    std::getline(parts, r, ' ');
    std::getline(parts, g, ' ');
    std::getline(parts, b, ' ');
    // Takes whatever follows the third space. With "0 0" the third read finds nothing, b stays
    // empty and Number rejects it; two spaces in a row between numbers give an empty number and
    // fail the same way.
    std::getline(parts, extra);
    auto nr = Number(r), ng = Number(g), nb = Number(b);
    if (!nr || !ng || !nb || !extra.empty() || *nr > 255 || *ng > 255 || *nb > 255)
      return {{}, "bad colour line " + std::to_string(i + 1) + ": \"" + lines[i] + "\""};
    out.Colours.push_back({*nr, *ng, *nb});
  }
  return out;
}

TEST(PaletteFileCheck, CatchesFilesTheProgramWouldMisread) {
  struct Case {
    const char* Text;
    bool Good;
  };
  const Case cases[] = {
      {"2\r\n0 0 0\r\n255 255 255\r\n", true},
      {"2\n0 0 0\n255 255 255\n", false},        // a line feed alone ends no line
      {"2\r\n0 0 0\r\n255 255 255", false},      // last line unterminated
      {"3\r\n0 0 0\r\n255 255 255\r\n", false},  // fewer lines than announced
      {"1\r\n0 0 0\r\n1 1 1\r\n", false},        // more
      {"1\r\n0\t0\t0\r\n", false},               // tabs do not separate
      {"1\r\n256 0 0\r\n", false},               // out of range
      {"1\r\n0 0\r\n", false},                   // a number missing
      {"0\r\n", false},
      {"237\r\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePalette(c.Text).Error.empty(), c.Good) << c.Text;
}

std::map<std::string, Parsed> SourcePalettes() {
  // Keyed by file name, so tests visit the files in sorted order whatever order the directory
  // gives. The extension match is case-sensitive.
  std::map<std::string, Parsed> all;
  for (const auto& entry : fs::directory_iterator(Source / "resources" / "PALETTE"))
    if (entry.path().extension() == ".pal") all[entry.path().filename().string()] = ParsePalette(ReadAll(entry.path()));
  return all;
}

TEST(DataFiles, PaletteFilesParseAndCoverShortAndFullPalettes) {
  auto all = SourcePalettes();
  bool full = false, shortOne = false;
  for (const auto& [name, parsed] : all) {
    EXPECT_TRUE(parsed.Error.empty()) << name << ": " << parsed.Error;
    full |= parsed.Colours.size() == 236;
    shortOne |= parsed.Colours.size() < 10;
  }
  EXPECT_GE(all.size(), 8u);
  EXPECT_TRUE(full) << "one palette fills all 236 animated entries";
  EXPECT_TRUE(shortOne) << "one palette has fewer than 10 colours";
}

TEST(DataFiles, AboutPictureIs512ColumnsOfLettering) {
  std::string bits = ReadAll(Source / "resources" / "Quorbs44.bit");
  // Must hold before the loop, whose last index is 8 * 511 + 7 = 4095.
  ASSERT_EQ(bits.size(), 4096u);
  int lit = 0, blankColumns = 0;
  for (int col = 0; col < 512; ++col) {
    int litHere = 0;
    // A column is eight bytes in a row, and a byte counts as lit when it is not zero; these are
    // bytes, not bits, so the total is 4096.
    for (int i = 0; i < 8; ++i) litHere += bits[static_cast<std::size_t>(8 * col + i)] != 0;
    lit += litHere;
    blankColumns += litHere == 0;
  }
  EXPECT_GT(lit, 0);
  EXPECT_LT(lit, 4096 / 2) << "lettering, not a solid band";
  EXPECT_GT(blankColumns, 512 / 8) << "letters are spaced apart";
}

TEST(DataFiles, HelpTextExplainsEveryChoiceOfTheSettingsDialog) {
  std::string help = ReadAll(Source / "resources" / "Quorbs44.hlp");
  ASSERT_FALSE(help.empty());
  const DialogTemplate* d = FindDialogTemplate("dlg_settings");
  ASSERT_NE(d, nullptr);
  for (const ControlTemplate& c : d->Controls) {
    std::string cls = c.ClassName;
    bool choice = cls == "BorCheck" || cls == "BorRadio" || cls == "BorBtn";
    // Hidden choices and those without text are passed over, since the user has no wording to look
    // up for them.
    if (!choice || !(c.Style & WS_VISIBLE) || !*c.Text) continue;
    EXPECT_NE(help.find(c.Text), std::string::npos) << "help does not mention \"" << c.Text << "\"";
  }
  for (const char* topic :
       {"Left click", "Right click", "Escape", "Enter or F2", "F11", "o_merge", "Probability Density of Quorbits",
        "Max Quorbits", "Palette cycling", "Colour step size", "Damping"})
    EXPECT_NE(help.find(topic), std::string::npos) << topic;
}

TEST(DataFiles, BuildPlacesTheDataBesideThePrograms) {
  // Walks the source folder, so a file missing from the build output fails while an extra one
  // there does not. Existence is asserted first because ReadAll gives an empty string for a
  // missing file.
  for (const auto& entry : fs::directory_iterator(Source / "resources" / "PALETTE")) {
    fs::path placed = Bin / "PALETTE" / entry.path().filename();
    ASSERT_TRUE(fs::exists(placed)) << placed;
    EXPECT_EQ(ReadAll(placed), ReadAll(entry.path())) << placed;
  }
  for (const char* name : {"Quorbs44.hlp", "Quorbs44.bit"}) {
    ASSERT_TRUE(fs::exists(Bin / name)) << name;
    EXPECT_EQ(ReadAll(Bin / name), ReadAll(Source / "resources" / name)) << name;
  }
}

}  // namespace
