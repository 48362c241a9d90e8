// Fuzz driver for the settings file as the main program meets it: the bytes become
// "Quorbs44.sav", which is opened as at start-up, every setting read, and then, in a
// copy, one setting saved in place and one appended as the Save button does. Opening
// must never change the file, every count must agree with the file's real size, and the
// writes must land exactly where they say, leaving every other byte alone. See
// FuzzSupport.h for how the drivers are used.
#pragma once

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "objects/TNameList.h"
#include "record/Settings.h"
#include "settings/MainSettingsFile.h"
#include "settings/SettingsFileFormat.h"

namespace fuzz_drivers {

// What a file's bytes say, worked out here from the format alone.
struct TExpectedHeader {
  bool Present = false;
  std::uint16_t Stored = 0, Version = 0;
  std::uint32_t Whole = 0;
  std::uint16_t Usable = 0;
};

inline TExpectedHeader ExpectHeader(const fuzz_support::Bytes& b) {
  TExpectedHeader h;
  if (b.size() < SettingsHeaderSize) return h;
  h.Present = true;
  h.Stored = fuzz_support::WordAt(b, 0);
  h.Version = fuzz_support::WordAt(b, 2);
  h.Whole = static_cast<std::uint32_t>(
      std::min<std::size_t>((b.size() - SettingsHeaderSize) / SettingsEntrySize, 65535));
  h.Usable = static_cast<std::uint16_t>(std::min<std::uint32_t>(h.Stored, h.Whole));
  return h;
}

// True when a writer must keep a copy first: the header disagrees with the length by
// more than one uncounted entry, or the version is another.
inline bool ExpectDamaged(const fuzz_support::Bytes& b, const TExpectedHeader& h) {
  if (b.empty()) return false;
  if (!h.Present || h.Version != SettingsVersion) return true;
  const std::uint64_t counted = SettingsEntryOffset(h.Stored);
  return b.size() < counted || b.size() > counted + SettingsEntrySize;
}

// A damaged input has its copy beside it, byte for byte; a sound one none. The copy is
// removed, so the next check starts clean.
inline std::string CheckKeptCopy(const std::string& path, const fuzz_support::Bytes& input, bool damaged) {
  const std::string kept = path + ".bak";
  const bool there = std::filesystem::exists(kept);
  if (there != damaged) return damaged ? "no copy of a damaged file was kept" : "a sound file was copied";
  if (there && fuzz_support::ReadFile(kept) != input) return "the kept copy differs from the file as it was";
  std::filesystem::remove(kept);
  return {};
}

inline std::span<const std::uint8_t, SettingsNameSize> NameFieldAt(const fuzz_support::Bytes& b, std::uint32_t i) {
  return std::span<const std::uint8_t, SettingsNameSize>(b.data() + SettingsEntryOffset(i), SettingsNameSize);
}

inline fuzz_support::Bytes RecordBytesOf(const TSettings& s) {
  fuzz_support::Bytes b(sizeof s);
  std::memcpy(b.data(), &s, sizeof s);
  return b;
}

// True when b holds want at offset at.
inline bool HoldsAt(const fuzz_support::Bytes& b, std::uint64_t at, std::span<const std::uint8_t> want) {
  return at + want.size() <= b.size() &&
         std::equal(want.begin(), want.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

// The store against the names in the file's bytes.
inline std::string CheckStoreMatches(const TNameList& store, const fuzz_support::Bytes& b, std::uint16_t count) {
  if (store.Count() != count)
    return fuzz_support::Fault() << "store holds " << store.Count() << " names, file " << count;
  for (std::uint16_t i = 0; i < count; ++i) {
    if (store.Text(i) != NameOfField(NameFieldAt(b, i)))
      return fuzz_support::Fault() << "store name " << i << " differs";
    if (store.Text(i).size() > 31) return "a name longer than 31 characters";
  }
  return {};
}

inline std::string CheckSettingsInput(const std::uint8_t* data, std::size_t size, const std::string& scratch) {
  using fuzz_support::Bytes;
  using fuzz_support::Fault;
  const Bytes input(data, data + size);
  const TExpectedHeader h = ExpectHeader(input);
  TNameList palettes;
  palettes.Add("greys.pal");
  palettes.Add("fire.pal");

  // Opened as at start-up.
  const std::string path = scratch + "/" + SettingsFileName;
  if (!fuzz_support::WriteFile(path, input)) return "could not write the scratch file";
  {
    TSettingsOpen opened = TSettingsFile::Open(path);
    if (!opened.File) return "Open gave no file";
    TSettingsFile& file = *opened.File;
    if (file.MemoryOnly() != (h.Usable == 0))
      return Fault() << "memory-only " << file.MemoryOnly() << " for " << h.Usable << " usable entries";
    if (file.Count() != std::max<std::uint16_t>(h.Usable, 1))
      return Fault() << "count " << file.Count() << ", usable entries " << h.Usable;
    if (file.Count() != file.Store().Count()) return "count and store disagree";
    if (h.Usable > 0) {
      if (std::string f = CheckStoreMatches(file.Store(), input, h.Usable); !f.empty()) return f;
    }
    const bool versionWarned = std::any_of(opened.Messages.begin(), opened.Messages.end(), [](const TFileMessage& m) {
      return m.Caption == "Settings are not from this version of Quorbits";
    });
    if (versionWarned != (h.Present && h.Version != SettingsVersion)) return "version warning wrong";
    if (h.Usable == 0 && opened.Messages.empty()) return "a file without settings gave no message";
    // A file sound but for its version gets the warning and word of the copy kept.
    if (h.Usable > 0 && h.Stored == h.Whole && opened.Messages.size() != (versionWarned ? 2u : 0u))
      return "a sound file gave messages";

    for (std::uint16_t i = 0; i < file.Count(); ++i) {
      TSettings s = BuiltInSettings();
      TSettingsResult r = file.ReadSetting(i, s, palettes);
      if (!r.Ok) return Fault() << "setting " << i << " did not read: " << r.Message;
      if (s.PaletteChoice.Strings != palettes.Handle()) return "palette list not bound";
      if (s.PaletteChoice.Selection < 0 || s.PaletteChoice.Selection >= palettes.Count())
        return "palette selection outside the list";
      if (palettes.Text(s.PaletteChoice.Selection) != s.PaletteName) return "palette name and selection disagree";
      if (!file.MemoryOnly()) {
        // Apart from the palette binding the record is the stored bytes.
        Bytes got = RecordBytesOf(s);
        Bytes want(input.begin() + static_cast<std::ptrdiff_t>(SettingsEntryOffset(i) + SettingsNameSize),
                   input.begin() + static_cast<std::ptrdiff_t>(SettingsEntryOffset(i) + SettingsEntrySize));
        constexpr std::size_t bound = offsetof(TSettings, PaletteChoice);
        if (!std::equal(got.begin(), got.begin() + bound, want.begin()))
          return Fault() << "setting " << i << " read wrong";
      }
    }
    TSettings untouched = BuiltInSettings();
    if (file.ReadSetting(file.Count(), untouched, palettes).Ok) return "a setting past the end read";
    if (std::memcmp(&untouched, &BuiltInSettings(), sizeof untouched) != 0) return "a failed read changed the record";
  }
  if (fuzz_support::ReadFile(path) != input) return "opening and reading changed the file";
  if (std::string f = CheckKeptCopy(path, input, ExpectDamaged(input, h)); !f.empty()) return "on opening: " + f;
  std::filesystem::remove(path);

  // Saved into, in a copy: a save past the end is refused, then one setting is saved in
  // place and one appended, at a place and under a name the input chooses.
  const std::string copy = scratch + "/copy.sav";
  if (!fuzz_support::WriteFile(copy, input)) return "could not write the scratch copy";
  TSettings inPlace = BuiltInSettings();
  inPlace.MaxRings.Position = 77;
  TSettings appended = BuiltInSettings();
  appended.MaxRings.Position = 33;
  const std::uint16_t countBefore = std::max<std::uint16_t>(h.Usable, 1);
  const std::uint16_t slot = size > 0 ? data[size - 1] % countBefore : 0;
  const std::string appendName(input.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(size, 40)), input.end());
  std::string slotName;
  std::uint16_t appendedAt = 0;
  {
    TSettingsOpen opened = TSettingsFile::Open(copy);
    TSettingsFile& file = *opened.File;
    if (file.WriteSetting(countBefore, inPlace).Ok) return "a save past the last setting was taken";
    if (fuzz_support::ReadFile(copy) != input) return "a refused save changed the file";
    slotName = std::string(file.Store().Text(slot));
    TSettingsResult w = file.WriteSetting(slot, inPlace);
    if (!w.Ok || w.Index != slot) return Fault() << "save in place failed: " << w.Message;
    if (file.Count() != countBefore) return Fault() << "count " << file.Count() << " after a save in place";
    TSettingsResult a = file.AppendSetting(appendName, appended);
    if (!a.Ok) return Fault() << "append failed: " << a.Message;
    appendedAt = a.Index;
    if (appendedAt != countBefore) return Fault() << "appended at " << appendedAt << ", count was " << countBefore;
    if (file.Count() != appendedAt + 1) return "count after append wrong";
    if (file.Store().Text(appendedAt) != NameOfField(FreshNameField(appendName)))
      return "appended name not in the store";
    Bytes after = fuzz_support::ReadFile(copy);
    if (std::string f = CheckStoreMatches(file.Store(), after, file.Count()); !f.empty()) return "after append: " + f;
  }
  const Bytes after = fuzz_support::ReadFile(copy);
  const std::uint16_t countAfter = static_cast<std::uint16_t>(appendedAt + 1);
  if (after.size() < SettingsEntryOffset(countAfter)) return "file shorter than its entries";
  if (fuzz_support::WordAt(after, 0) != countAfter) return "stored count wrong after append";
  // The entries were read as this version's, and two were written as such.
  if (fuzz_support::WordAt(after, 2) != SettingsVersion) return "the version word is not this program's after a save";
  if (!HoldsAt(after, SettingsEntryOffset(slot), FreshNameField(slotName)) ||
      !HoldsAt(after, SettingsEntryOffset(slot) + SettingsNameSize, RecordBytesOf(inPlace)))
    return "setting saved in place not found";
  if (!HoldsAt(after, SettingsEntryOffset(appendedAt), FreshNameField(appendName)) ||
      !HoldsAt(after, SettingsEntryOffset(appendedAt) + SettingsNameSize, RecordBytesOf(appended)))
    return "appended setting not found";
  // A damaged file is left consistent by its first save: its length is its count's, the
  // bytes past that are cut off (they are in the kept copy, checked below).
  const bool damaged = ExpectDamaged(input, h);
  if (damaged && after.size() != SettingsEntryOffset(countAfter)) return "a damaged file's length is not its count's";
  // Every other byte is as it was.
  const std::size_t end = damaged ? after.size() : std::max(after.size(), input.size());
  for (std::size_t at = SettingsHeaderSize; at < end; ++at) {
    const bool written = (at >= SettingsEntryOffset(slot) && at < SettingsEntryOffset(slot + 1u)) ||
                         (at >= SettingsEntryOffset(appendedAt) && at < SettingsEntryOffset(countAfter));
    if (written) continue;
    if (at >= after.size() || at >= input.size() || after[at] != input[at])
      return Fault() << "byte " << at << " changed";
  }
  if (std::string f = CheckKeptCopy(copy, input, damaged); !f.empty()) return "on saving: " + f;
  TSettingsOpen reopened = TSettingsFile::Open(copy);
  if (reopened.File->Count() != countAfter || reopened.File->MemoryOnly()) return "reopened copy holds the wrong count";
  if (!reopened.Messages.empty()) return "the saved copy is not sound: " + reopened.Messages.front().Text;
  std::filesystem::remove(copy);
  std::filesystem::remove(copy + ".bak");
  return {};
}

}  // namespace fuzz_drivers
