// Fuzz driver for the merge tool's file work: the bytes are a source file whose names are
// listed (LoadNames), each listed entry is read (ReadEntry) and must be the stored bytes,
// and is copied (WriteEntry append) into a copy of a good destination file, which must
// end up holding exactly those entries after its own. The bytes also serve once as a
// destination: one entry appended into a copy of them lands at their real count. See
// FuzzSupport.h for how the drivers are used.
#pragma once

#include <span>
#include <string>

#include "dialogs/NameList.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SettingsDriver.h"
#include "settings/SettingsEntries.h"
#include "settings/SettingsFile.h"

namespace fuzz_drivers {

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
  if (out.size() != SettingsEntryOffset(total) || fuzz_support::WordAt(out, 0) != total) return "destination size or count wrong";
  if (!std::equal(good.begin() + 2, good.end(), out.begin() + 2)) return "destination's version or own entries changed";
  for (std::uint16_t i = 0; i < h.Usable; ++i)
    if (!HoldsAt(out, SettingsEntryOffset(goodCount + i),
                 std::span<const std::uint8_t>(input.data() + SettingsEntryOffset(i), SettingsEntrySize)))
      return Fault() << "copied entry " << i << " differs";
  TNameList listed;
  if (!entries.LoadNames(dest, listed).Ok || listed.Count() != static_cast<int>(total)) return "destination does not list its entries";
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
  const Bytes grown = fuzz_support::ReadFile(dest);
  if (fuzz_support::WordAt(grown, 0) != h.Usable + 1) return "count after appending into the input wrong";
  if (!HoldsAt(grown, SettingsEntryOffset(h.Usable), copied.Name) ||
      !HoldsAt(grown, SettingsEntryOffset(h.Usable) + SettingsNameSize, copied.Record))
    return "entry appended into the input not found";
  if (!std::equal(input.begin() + std::min<std::size_t>(input.size(), SettingsHeaderSize),
                  input.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(input.size(), SettingsEntryOffset(h.Usable))),
                  grown.begin() + std::min<std::size_t>(input.size(), SettingsHeaderSize)))
    return "appending into the input changed its entries";

  std::filesystem::remove(source);
  std::filesystem::remove(dest);
  return {};
}

}  // namespace fuzz_drivers
