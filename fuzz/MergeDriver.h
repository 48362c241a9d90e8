// Fuzz driver for the merge tool's file work: the bytes are a source file whose names are
// listed (LoadNames), each listed entry is read (ReadEntry) and must be the stored bytes,
// and is copied (WriteEntry append) into a copy of a good destination file, which must
// end up holding exactly those entries after its own. The bytes also serve once as a
// destination: one entry appended into a copy of them lands at their real count. See
// Then the same as the merge window does it (TMergeFiles: choose the files, press Copy),
// with the bytes first as the source and then as the destination. See FuzzSupport.h for
// how the drivers are used.
#pragma once

#include <span>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/SettingsDriver.h"
#include "merge/MergeFiles.h"
#include "objects/TNameList.h"
#include "settings/MergeEntries.h"
#include "settings/MainSettingsFile.h"

namespace fuzz_drivers {

// The merge window's steps on the input: as source copied entry by entry into a good
// destination, then as destination given one entry of a good source.
inline std::string CheckMergeWindowSteps(const fuzz_support::Bytes& input, const TExpectedHeader& h,
                                         const std::string& scratch) {
  using fuzz_support::Bytes;
  using fuzz_support::Fault;
  const Bytes good = DefaultSettingsFileBytes();
  const int goodCount = fuzz_support::WordAt(good, 0);
  const std::string fuzzed = scratch + "/window-fuzzed.sav", sound = scratch + "/window-good.sav";
  if (!fuzz_support::WriteFile(fuzzed, input) || !fuzz_support::WriteFile(sound, good))
    return "could not write scratch files";
  {
    TMergeFiles files;
    TMergeStep step = files.ChooseFile(MergeSource, FileChosenBase, fuzzed);
    if (!step.Reload || files.Names(MergeSource).Count() != h.Usable) return "window: source names wrong";
    files.ChooseFile(MergeDestination, FileChosenBase, sound);
    for (int i = 0; i < h.Usable; ++i) {
      step = files.CopySetting(i, files.Names(MergeDestination).Count());
      if (!step.Messages.empty()) return Fault() << "window: copy of " << i << " said " << step.Messages[0].Text;
      if (!step.Reload || step.SelectSource != i || step.SelectDestination != goodCount + i ||
          files.Names(MergeDestination).Count() != goodCount + i + 1)
        return Fault() << "window: copy of " << i << " shows the wrong lists";
    }
    const Bytes before = fuzz_support::ReadFile(sound);
    for (int bad : {-1, static_cast<int>(h.Usable)}) {
      step = files.CopySetting(bad, files.Names(MergeDestination).Count());
      if (step.Messages.empty() || step.Reload) return Fault() << "window: copy of " << bad << " not refused";
    }
    if (fuzz_support::ReadFile(sound) != before) return "window: a refused copy changed the destination";
  }
  if (std::string f = CheckKeptCopy(fuzzed, input, false); !f.empty()) return "window: a source only read: " + f;
  if (!fuzz_support::WriteFile(sound, good)) return "could not write scratch files";
  {
    TMergeFiles files;
    files.ChooseFile(MergeSource, FileChosenBase, sound);
    files.ChooseFile(MergeDestination, FileChosenBase, fuzzed);
    TMergeStep step = files.CopySetting(3, files.Names(MergeDestination).Count());
    const Bytes after = fuzz_support::ReadFile(fuzzed);
    if (h.Usable == 0) {
      if (step.Messages.empty() || step.Messages[0].Text != InvalidOutputText)
        return "window: empty destination not refused";
      if (after != input) return "window: a refused copy changed the destination";
    } else {
      // A damaged destination is copied first, and the copy says so.
      const bool damaged = ExpectDamaged(input, h);
      if (step.Messages.empty() != !damaged ||
          (damaged && step.Messages[0].Text.find("was damaged") == std::string::npos))
        return Fault() << "window: copy into the input said "
                       << (step.Messages.empty() ? "nothing" : step.Messages[0].Text);
      if (std::string f = CheckKeptCopy(fuzzed, input, damaged); !f.empty()) return "window: " + f;
      if (step.SelectDestination != h.Usable || files.Names(MergeDestination).Count() != h.Usable + 1)
        return "window: copy into the input shows the wrong lists";
      if (!HoldsAt(after, SettingsEntryOffset(h.Usable),
                   std::span<const std::uint8_t>(good.data() + SettingsEntryOffset(3), SettingsEntrySize)))
        return "window: copied entry not found in the input";
    }
  }
  std::filesystem::remove(fuzzed);
  std::filesystem::remove(sound);
  return {};
}

inline std::string CheckMergeInput(const std::uint8_t* data, std::size_t size, const std::string& scratch) {
  using fuzz_support::Bytes;
  using fuzz_support::Fault;
  const Bytes input(data, data + size);
  const TExpectedHeader h = ExpectHeader(input);

  const std::string source = scratch + "/source.sav";
  if (!fuzz_support::WriteFile(source, input)) return "could not write the scratch source";
  const Bytes good = DefaultSettingsFileBytes();
  const std::string dest = scratch + "/dest.sav";
  if (!fuzz_support::WriteFile(dest, good)) return "could not write the scratch destination";
  const std::uint16_t goodCount = fuzz_support::WordAt(good, 0);

  TSettingsEntries entries;
  TNameList names;
  TEntriesLoad load = entries.LoadNames(source, names);
  if (!load.Ok || !entries.IsOpen()) return "a readable source did not load";
  if (entries.Count() != h.Usable || names.Count() != h.Usable)
    return Fault() << "listed " << names.Count() << " names, usable entries " << h.Usable;
  if (std::string f = CheckStoreMatches(names, input, h.Usable); !f.empty()) return "source names: " + f;
  if (h.Usable == 0 && load.Messages.empty()) return "a source without entries gave no message";

  TRawEntry entry;
  for (int bad : {-1, static_cast<int>(h.Usable), 65535, 70000})
    if (entries.ReadEntry(bad, entry).Ok) return Fault() << "entry " << bad << " read although not listed";
  for (std::uint16_t i = 0; i < h.Usable; ++i) {
    TSettingsResult r = entries.ReadEntry(i, entry);
    if (!r.Ok) return Fault() << "entry " << i << " did not read: " << r.Message;
    if (!HoldsAt(input, SettingsEntryOffset(i), entry.Name) ||
        !HoldsAt(input, SettingsEntryOffset(i) + SettingsNameSize, entry.Record))
      return Fault() << "entry " << i << " read differs from the file";
    TSettingsResult w = WriteEntry(dest, -1, entry.Name, entry.Record);
    if (!w.Ok || w.Index != goodCount + i) return Fault() << "copy of entry " << i << " failed: " << w.Message;
  }
  entries.Close();

  // The destination: its own entries, then the copies, in order, byte for byte.
  const Bytes out = fuzz_support::ReadFile(dest);
  const std::uint32_t total = goodCount + h.Usable;
  if (out.size() != SettingsEntryOffset(total) || fuzz_support::WordAt(out, 0) != total)
    return "destination size or count wrong";
  if (!std::equal(good.begin() + 2, good.end(), out.begin() + 2)) return "destination's version or own entries changed";
  for (std::uint16_t i = 0; i < h.Usable; ++i)
    if (!HoldsAt(out, SettingsEntryOffset(goodCount + i),
                 std::span<const std::uint8_t>(input.data() + SettingsEntryOffset(i), SettingsEntrySize)))
      return Fault() << "copied entry " << i << " differs";
  TNameList listed;
  if (!entries.LoadNames(dest, listed).Ok || listed.Count() != static_cast<int>(total))
    return "destination does not list its entries";
  entries.Close();

  // The input as a destination: an append lands at its real count.
  const TRawEntry copied = [&] {
    TRawEntry e;
    e.Name = FreshNameField("copied in");
    std::copy_n(good.begin() + SettingsEntryOffset(0) + SettingsNameSize, SettingsRecordSize, e.Record.begin());
    return e;
  }();
  if (!fuzz_support::WriteFile(dest, input)) return "could not write the scratch destination";
  TSettingsResult w = WriteEntry(dest, -1, copied.Name, copied.Record);
  if (!w.Ok || w.Index != h.Usable) return Fault() << "append into the input went to " << w.Index << ": " << w.Message;
  if (std::string f = CheckKeptCopy(dest, input, ExpectDamaged(input, h)); !f.empty())
    return "append into the input: " + f;
  const Bytes grown = fuzz_support::ReadFile(dest);
  if (fuzz_support::WordAt(grown, 0) != h.Usable + 1) return "count after appending into the input wrong";
  if (!HoldsAt(grown, SettingsEntryOffset(h.Usable), copied.Name) ||
      !HoldsAt(grown, SettingsEntryOffset(h.Usable) + SettingsNameSize, copied.Record))
    return "entry appended into the input not found";
  if (!std::equal(input.begin() + std::min<std::size_t>(input.size(), SettingsHeaderSize),
                  input.begin() +
                      static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(input.size(), SettingsEntryOffset(h.Usable))),
                  grown.begin() + std::min<std::size_t>(input.size(), SettingsHeaderSize)))
    return "appending into the input changed its entries";

  std::filesystem::remove(source);
  std::filesystem::remove(dest);
  return CheckMergeWindowSteps(input, h, scratch);
}

}  // namespace fuzz_drivers
