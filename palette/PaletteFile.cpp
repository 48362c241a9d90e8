/*
 * Turns palette text into colours, and colours into a 256-entry logical palette. ReadPaletteFile
 * feeds chunks from disk to a TPaletteTextReader, which cuts them into lines, takes the count from
 * the first and a colour from each later one, and raises done_ once it needs no more. Finish must
 * come last, as it closes an open line and turns the reader's state into a result or an error.
 * FillLogPalette then places the colours between the system entries.
 */
#include "palette/PaletteFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PlainFile.h"

namespace {

constexpr std::uint8_t Cr = 13, Lf = 10, CtrlZ = 26, Space = 32;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The space-separated words of a line, from the start: the next one, or empty.
std::string_view NextWord(std::string_view& rest) {
  std::size_t start = rest.find_first_not_of(static_cast<char>(Space));
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  std::size_t end = std::min(rest.find(static_cast<char>(Space)), rest.size());
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

// Keeps the value modulo 256, so 256 becomes 0 and -1 becomes 255.
std::uint8_t Low8(std::int32_t n) { return static_cast<std::uint8_t>(static_cast<std::uint32_t>(n) & 0xFF); }

TPaletteRead Failure(TPaletteError error, std::string message) {
  TPaletteRead r;
  r.Error = error;
  r.Message = std::move(message);
  return r;
}

}  // namespace

std::int32_t ParsePaletteNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  // The negative side reaches one further, so -2147483648 is accepted while 2147483648 counts as
  // 0.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  for (char c : text) {
    int digit = base == 16 ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (digit < 0) return 0;
    magnitude = magnitude * base + digit;
    // Checking after each digit keeps magnitude small enough that the next multiplication cannot
    // overflow 64 bits.
    if (magnitude > limit) return 0;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

void TPaletteTextReader::Feed(std::span<const std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) {
    if (done_) return;
    // afterCr_ is a member so that a carriage return ending one chunk still swallows a line feed
    // that opens the next.
    if (afterCr_) {
      afterCr_ = false;
      if (b == Lf) continue;
    }
    if (b == CtrlZ) {
      // EndLine has to run before done_ is set, because it returns at once when done_ is true;
      // text right before the Ctrl-Z thus still counts as a line.
      EndLine();
      done_ = true;
    } else if (b == Cr) {
      EndLine();
      afterCr_ = true;
    } else if (++lineBytes_ > MaxPaletteLineBytes) {
      lineTooLong_ = true;  // no palette's line: the rest of the file is not looked for
      done_ = true;
    } else if (line_.size() < MaxPaletteLine) {
      line_.push_back(static_cast<char>(b));  // beyond that the line is skipped
    }
  }
}

void TPaletteTextReader::TakeCount(std::int32_t count) {
  haveCount_ = true;
  count_ = count;
  if (count < 1) {
    done_ = true;
    return;
  }
  colours_.NumColours = static_cast<std::uint16_t>(std::min(count, MaxPaletteColours));
}

void TPaletteTextReader::EndLine() {
  if (done_) return;
  std::string_view rest = line_;
  if (!haveCount_) {
    TakeCount(ParsePaletteNumber(NextWord(rest)));
  } else if (linesRead_ < colours_.NumColours) {
    PALETTEENTRY& e = colours_.Colours[static_cast<std::size_t>(linesRead_++)];
    // Each NextWord call moves rest forward, so the three statements must stay in this order; a
    // missing word reads as 0 and a fourth is ignored.
    e.peRed = Low8(ParsePaletteNumber(NextWord(rest)));
    e.peGreen = Low8(ParsePaletteNumber(NextWord(rest)));
    e.peBlue = Low8(ParsePaletteNumber(NextWord(rest)));
    e.peFlags = 0;
  }
  if (haveCount_ && linesRead_ >= colours_.NumColours) done_ = true;
  line_.clear();
  lineBytes_ = 0;
}

TPaletteRead TPaletteTextReader::Finish(std::string_view fileName) {
  const std::string name = fileName.empty() ? std::string("The palette file") : "Palette file " + std::string(fileName);
  if (lineTooLong_) {
    const int line = haveCount_ ? linesRead_ + 2 : 1;
    return Failure(TPaletteError::TooLarge, name + ": line " + std::to_string(line) +
                                                " is longer than any palette line (over " +
                                                std::to_string(MaxPaletteLineBytes) + " characters)");
  }
  if (!done_) EndLine();  // a last line without a line end
  done_ = true;
  if (!haveCount_ || count_ < 1) {
    return Failure(TPaletteError::BadCount, name + " does not begin with a colour count of 1 or more");
  }
  // Colour lines the file lacks stay black.
  TPaletteRead r;
  r.Ok = true;
  r.Colours = colours_;
  return r;
}

TPaletteRead ParsePaletteText(std::span<const std::uint8_t> bytes, std::string_view fileName) {
  TPaletteTextReader reader;
  reader.Feed(bytes);
  return reader.Finish(fileName);
}

TPaletteRead ReadPaletteFile(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a link whose target is gone is not reported as NotFound here.
  if (lstat(path.c_str(), &st) != 0 && errno == ENOENT)
    return Failure(TPaletteError::NotFound, "Palette file not found");
  const TPlainFile file = OpenPlainFile(path, O_RDONLY);
  if (file.Error == TPlainFileError::Unopened)
    return Failure(TPaletteError::Unreadable, "Could not open palette file " + path + ": " + std::strerror(errno));
  if (file.Fd < 0)
    return Failure(TPaletteError::NotAFile,
                   "Palette file " + path +
                       (file.Error == TPlainFileError::Folder ? " is a folder, not a file" : " is not a regular file"));
  const int fd = file.Fd;
  struct stat opened {};
  // A failed fstat only skips this early refusal; the reader's own line limits still bound what is
  // read.
  if (fstat(fd, &opened) == 0 && static_cast<std::uint64_t>(opened.st_size) > MaxPaletteFileBytes) {
    close(fd);
    return Failure(TPaletteError::TooLarge, "Palette file " + path + " is larger than any palette file (over " +
                                                std::to_string(MaxPaletteFileBytes >> 20) + " MiB)");
  }
  TPaletteTextReader reader;
  std::vector<std::uint8_t> chunk(16384);
  while (!reader.Done()) {
    ssize_t got = read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // close may change errno, so it is saved first.
      int err = errno;
      close(fd);
      return Failure(TPaletteError::Unreadable, "Could not read palette file " + path + ": " + std::strerror(err));
    }
    if (got == 0) break;
    reader.Feed(std::span<const std::uint8_t>(chunk.data(), static_cast<std::size_t>(got)));
  }
  close(fd);
  return reader.Finish(path);
}

TPaletteColours GreyRampColours() {
  TPaletteColours c;
  c.NumColours = MaxPaletteColours;
  constexpr int half = MaxPaletteColours / 2;  // 118 up, 118 down
  for (int i = 0; i < MaxPaletteColours; ++i) {
    // Steps run 0..117 and back 117..0: i = 117 and i = 118 both give 255, and i = 235 gives 0
    // like i = 0, so the ends match on wrap-around.
    int step = i < half ? i : MaxPaletteColours - 1 - i;
    auto v = static_cast<std::uint8_t>(step * 255 / (half - 1));
    c.Colours[static_cast<std::size_t>(i)] = {v, v, v, 0};
  }
  return c;
}

TSystemEntries SystemEntriesOf(std::span<const PALETTEENTRY, 256> systemPalette) {
  TSystemEntries s{};
  for (int i = 0; i < 10; ++i) {
    s[static_cast<std::size_t>(i)] = systemPalette[static_cast<std::size_t>(i)];
    s[static_cast<std::size_t>(10 + i)] = systemPalette[static_cast<std::size_t>(246 + i)];
  }
  return s;
}

// The caller must provide room for 256 entries, since indices up to 255 are written.
void FillLogPalette(LOGPALETTE& palette, const TPaletteColours& colours, const TSystemEntries& system) {
  palette.palVersion = 0x300;
  palette.palNumEntries = 256;
  for (int i = 0; i < 10; ++i) {
    palette.palPalEntry[i] = system[static_cast<std::size_t>(i)];
    palette.palPalEntry[246 + i] = system[static_cast<std::size_t>(10 + i)];
  }
  const int n = std::min<int>(colours.NumColours, MaxPaletteColours);
  // Repeats read entries this loop has already written, so i must ascend: with n = 3, i = 3 copies
  // entry 10 and i = 6 copies entry 13, itself a copy of entry 10.
  for (int i = 0; i < MaxPaletteColours; ++i) {
    PALETTEENTRY e{};
    if (i < n)
      e = colours.Colours[static_cast<std::size_t>(i)];
    else if (n > 0)
      e = palette.palPalEntry[10 + i - n];  // the file's colours again
    // AnimatePalette changes only entries flagged PC_RESERVED, so without this RotatePalette would
    // have no effect on them.
    e.peFlags = PC_RESERVED;
    palette.palPalEntry[10 + i] = e;
  }
}
