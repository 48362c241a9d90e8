// The transfer elements of the control objects, byte for byte as the records that hold
// them lay them out (little-endian, 2-byte packing). Elements sit at any even place of a
// record, so the objects copy them in and out with memcpy instead of casting.
#pragma once

#include <cstdint>
#include <cstring>

#pragma pack(push, 2)
// A scroll bar: range and thumb.
struct TScrollBarData {
  std::int16_t LowValue;
  std::int16_t HighValue;
  std::int16_t Position;
};

// A list box: the handle of the name list to show (NameListFromHandle) and the selection.
struct TListBoxData {
  std::uint32_t Strings;
  std::int16_t Selection;
};

// A drag list box: the list box's element and the selected text.
struct TDragListData {
  std::uint32_t Strings;
  std::int16_t Selection;
  char Name[32];
};
#pragma pack(pop)

static_assert(sizeof(TScrollBarData) == 6);
static_assert(sizeof(TListBoxData) == 6);
static_assert(sizeof(TDragListData) == 38);

template <class Element>
Element LoadElement(const void* data) {
  Element e;
  std::memcpy(&e, data, sizeof e);
  return e;
}

template <class Element>
void StoreElement(void* data, const Element& e) {
  std::memcpy(data, &e, sizeof e);
}
